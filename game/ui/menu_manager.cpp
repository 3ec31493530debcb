/*
 * Hands the panels to the level flow from the non-duplicate manager only, and closes them by
 * index, skipping entries that hold no panel.
 */
#include "game/ui/menu_manager.h"

#include "engine/core/log.h"
#include "game/ui/menu_panel_links.h"

namespace airside::game {

void MenuManager::Awake() {
  Singleton<MenuManager>::Awake();
  if (!isDuplicate) InstallMenuPanelLinks();
}

void MenuManager::CloseAllPanels() {
  for (size_t i = 0; i < panels.size(); ++i) {
    Mirel::UI::UIPanel* panel = panels[i].Get();
    if (!panel) continue;
    airside::Log::Info("CLOSING PANEL: " + panel->gameObject()->name);
    panel->Close();
  }
}

}  // namespace airside::game
