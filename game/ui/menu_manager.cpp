#include "game/ui/menu_manager.h"

#include "engine/core/log.h"

namespace airside::game {

void MenuManager::CloseAllPanels() {
  for (size_t i = 0; i < panels.size(); ++i) {
    Mirel::UI::UIPanel* panel = panels[i].Get();
    if (!panel) continue;
    airside::Log::Info("CLOSING PANEL: " + panel->gameObject()->name);
    panel->Close();
  }
}

}  // namespace airside::game
