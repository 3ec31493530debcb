/*
 * Finds panels by the name of their run-time class, so a caller needs no header for it. The lookup
 * walks the manager's list in order and compares whole names, so a subclass does not answer to its
 * base's name.
 */
#include "game/ui/panel_lookup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <string>
#include <typeindex>

namespace airside::game {

namespace {

// Demangling allocates; the names of the few panel classes are kept once per process.
const std::string& ShortName(const std::type_info& type) {
  static std::map<std::type_index, std::string> names;
  auto it = names.find(type);
  if (it != names.end()) return it->second;
  int status = 0;
  char* full = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && full) ? full : type.name();
  std::free(full);
  // "airside::game::MoneyHolderPanel" has its last "::" at 13, so the short name starts at 15.
  size_t cut = name.rfind("::");
  if (cut != std::string::npos) name = name.substr(cut + 2);
  // Map nodes do not move and none is erased, so the views PanelTypeName returns stay valid as
  // names are added.
  return names.emplace(type, name).first->second;
}

}  // namespace

std::string_view PanelTypeName(const Mirel::UI::UIPanel& panel) { return ShortName(typeid(panel)); }

Mirel::UI::UIPanel* GetPanelByTypeName(std::string_view typeName) {
  MenuManager* menu = MenuManager::Instance();
  if (!menu) return nullptr;
  for (const auto& ref : menu->panels)
    if (Mirel::UI::UIPanel* panel = ref.Get(); panel && PanelTypeName(*panel) == typeName) return panel;
  return nullptr;
}

Mirel::UI::UIPanel* OpenPanelByTypeName(std::string_view typeName) {
  Mirel::UI::UIPanel* panel = GetPanelByTypeName(typeName);
  if (panel) panel->Open();
  return panel;
}

}  // namespace airside::game
