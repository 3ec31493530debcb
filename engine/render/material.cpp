/*
 * Maps colour property names onto material fields. Both main names reach the same field, emission
 * has its own, and other names go to a list that is searched in order, where setting a name again
 * overwrites its entry.
 */
#include "engine/render/material.h"

namespace airside {

static bool IsMain(std::string_view p) { return p == "_Color" || p == "_BaseColor"; }

void Material::SetColor(std::string_view property, Color c) {
  if (IsMain(property)) {
    color = c;
    return;
  }
  if (property == "_EmissionColor") {
    emissionColor = c;
    return;
  }
  for (auto& [name, value] : extraColors_)
    if (name == property) {
      value = c;
      return;
    }
  extraColors_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
  if (IsMain(property)) return color;
  if (property == "_EmissionColor") return emissionColor;
  for (auto& [name, value] : extraColors_)
    if (name == property) return value;
  // Black is also a colour that can be stored; HasProperty tells it from a name never set.
  return Color::Black();
}

bool Material::HasProperty(std::string_view property) const {
  if (IsMain(property) || property == "_EmissionColor") return true;
  for (auto& entry : extraColors_)
    if (entry.first == property) return true;
  return false;
}

}  // namespace airside
