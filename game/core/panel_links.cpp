/*
 * Forwards each call of the game flow to the LevelPanels object owned by the current engine's
 * Slot. Panels() yields null when the engine, the slot or the panels are missing, and each
 * forwarder checks for that before calling.
 */
#include "game/core/panel_links.h"

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"

namespace airside::game::panel_links {

namespace {

struct Slot : EngineSystem {
  std::unique_ptr<LevelPanels> panels;
};

LevelPanels* Panels() {
  Engine* e = Engine::CurrentOrNull();
  Slot* slot = e ? e->FindSystem<Slot>() : nullptr;
  return slot ? slot->panels.get() : nullptr;
}

}  // namespace

// Needs a live engine and takes ownership; any panels installed before are destroyed here.
void Install(std::unique_ptr<LevelPanels> panels) { Engine::Current().System<Slot>().panels = std::move(panels); }

// On null the loader logs an error and skips the menu wait.
SingletonBase* PanelManager() {
  LevelPanels* p = Panels();
  return p ? p->PanelManager() : nullptr;
}

void InitPanelManager() {
  if (LevelPanels* p = Panels()) p->InitPanelManager();
}

void CloseAllPanels() {
  if (LevelPanels* p = Panels()) p->CloseAllPanels();
}

void ShowInGamePanel(int level) {
  if (LevelPanels* p = Panels()) p->ShowInGamePanel(level);
}

void ShowEndGameWin(int level) {
  if (LevelPanels* p = Panels()) p->ShowEndGameWin(level);
}

void ShowEndGameOver() {
  if (LevelPanels* p = Panels()) p->ShowEndGameOver();
}

// Without panels the callback is dropped uncalled, and false tells GameManager::CheckSecondChance
// to end the level itself.
bool StartSecondChance(std::function<void()> onRunOut) {
  LevelPanels* p = Panels();
  return p && p->StartSecondChance(std::move(onRunOut));
}

void SetVibrationToggle(bool vibrationOn) {
  if (LevelPanels* p = Panels()) p->SetVibrationToggle(vibrationOn);
}

void ApplyTallScreenLayout() {
  if (LevelPanels* p = Panels()) p->ApplyTallScreenLayout();
}

void InitRoomDevelopment() {
  if (LevelPanels* p = Panels()) p->InitRoomDevelopment();
}

}  // namespace airside::game::panel_links
