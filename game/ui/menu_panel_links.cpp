/*
 * Carries the level flow's requests to the scene's panels, so the flow need not name their types.
 * InstallMenuPanelLinks hands over one MenuPanelLinks object, which looks the manager up at each
 * call and keeps no state of its own. The show methods go through Switch and so close the open
 * panels first; the toggle and the layout only look panels up and leave them open or closed as
 * they were.
 */
#include "game/ui/menu_panel_links.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "game/core/panel_links.h"
#include "game/ui/end_game_panel.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/main_menu_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/rewarded_offer_panel.h"

// The level panels join the game flow here: each call switches through the panel manager and then calls the
// panel. A panel missing from the scene is skipped (the switch has still closed the open panels).
namespace airside::game {

namespace {

// Null means either no manager or no panel of that type, so a caller needs just one test.
template <class T> T* Switch() {
  MenuManager* menu = MenuManager::Instance();
  return menu ? menu->SwitchPanel<T>() : nullptr;
}

class MenuPanelLinks : public LevelPanels {
 public:
  SingletonBase* PanelManager() override { return MenuManager::Instance(); }

  void InitPanelManager() override {
    if (MenuManager* menu = MenuManager::Instance()) menu->Init();
  }

  void CloseAllPanels() override {
    if (MenuManager* menu = MenuManager::Instance()) menu->CloseAllPanels();
  }

  void ShowInGamePanel(int level) override {
    if (InGamePanel* hud = Switch<InGamePanel>()) hud->Set(level);
  }

  void ShowEndGameWin(int level) override {
    if (EndGamePanel* end = Switch<EndGamePanel>()) end->Win(level);
  }

  void ShowEndGameOver() override {
    if (EndGamePanel* end = Switch<EndGamePanel>()) end->GameOver();
  }

  // False tells the caller that no countdown began: onRunOut is then neither kept nor called,
  // though the open panels may already have been closed.
  bool StartSecondChance(std::function<void()> onRunOut) override {
    RewardedOfferPanel* offer = Switch<RewardedOfferPanel>();
    if (!offer) return false;
    offer->StartCoundown(std::move(onRunOut));
    return true;
  }

  void SetVibrationToggle(bool vibrationOn) override {
    MenuManager* menu = MenuManager::Instance();
    MainMenuPanel* panel = menu ? menu->GetPanel<MainMenuPanel>() : nullptr;
    if (panel && panel->vibrationButton)
      panel->vibrationButton->Set(vibrationOn, Mirel::UI::CustomToggleButton::kOnIcon,
                                  Mirel::UI::CustomToggleButton::kOffIcon);
  }

  // Writes fixed values instead of scaling the current ones, so a second call leaves the same
  // layout: 0.85 stays 0.85.
  void ApplyTallScreenLayout() override {
    MenuManager* menu = MenuManager::Instance();
    if (!menu) return;
    if (EndGamePanel* end = menu->GetPanel<EndGamePanel>())
      for (const Ref<GameObject>& holder : {end->doubleCoinHolder, end->radial_doubleCoinHolder})
        if (GameObject* go = holder.Get()) go->transform()->SetLocalScale(vec3(0.85f));
    if (InGamePanel* hud = menu->GetPanel<InGamePanel>())
      if (GameObject* store = hud->store.Get())
        if (Camera* camera = store->GetComponentInChildren<Camera>(true)) camera->fieldOfView = 25;
  }

  void InitRoomDevelopment() override {}
};

}  // namespace

void InstallMenuPanelLinks() { panel_links::Install(std::make_unique<MenuPanelLinks>()); }

}  // namespace airside::game
