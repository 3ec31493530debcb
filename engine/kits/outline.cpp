/*
 * Switching on saves each renderer's emission and overwrites it with the scaled colour; switching
 * off, or disabling the component, writes the saved values back.
 */
#include "engine/kits/outline.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace airside {

void Outline::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  if (on) Apply();
  else Restore();
}

void Outline::SetColor(Color c) {
  color_ = c;
  if (on_) Apply();
}

void Outline::Apply() {
  std::vector<MeshRenderer*> renderers;
  if (includeChildren) gameObject()->GetComponentsInChildren<MeshRenderer>(renderers, true);
  else if (auto* r = GetComponent<MeshRenderer>()) renderers.push_back(r);
  for (MeshRenderer* r : renderers) {
    bool known = false;
    // SetColor applies again while the glow is on. Saving a renderer twice would record the glow
    // itself as the emission to restore.
    for (auto& s : saved_) known |= s.renderer.Get() == r;
    Material* m = r->material();
    if (!m) continue;
    if (!known) saved_.push_back({Ref<MeshRenderer>(r), m->emissionColor});
    m->emissionColor = Color(color_.r * intensity, color_.g * intensity, color_.b * intensity, 1);
  }
}

void Outline::Restore() {
  for (auto& s : saved_)
    if (MeshRenderer* r = s.renderer.Get())
      if (Material* m = r->material()) m->emissionColor = s.emission;
  saved_.clear();
}

void Outline::OnDisable() {
  if (on_) {
    Restore();
    on_ = false;
  }
}

}  // namespace airside
