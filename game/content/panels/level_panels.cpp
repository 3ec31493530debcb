/*
 * Builds the panels of a level, gives them to the MenuManager and connects two reward shortcuts to
 * it. Pictures are registered first, then the builders run in order, and at the end the panels are
 * closed.
 */
#include "game/content/panels/level_panels.h"

#include "game/content/panels/ui_icons.h"
#include "game/content/room/room_scene.h"
#include "game/meta/reward_manager.h"
#include "game/ui/end_game_panel.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/item_offer_panel.h"
#include "game/ui/jackpot_panel.h"
#include "game/ui/multiple_chest_panel.h"
#include "game/ui/room_development_panel.h"
#include "game/ui/single_chest_panel.h"
#include "game/ui/main_menu_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/money_holder_panel.h"
#include "game/ui/rewarded_offer_panel.h"
#include "game/ui/settings_panel.h"

namespace airside::game {

// The icons come before the builders because those ask for pictures by name, such as "key" or
// "chest". The push order is the order of menu.panels, so a new panel in the middle shifts the
// indices after it.
void BuildLevelPanels(MenuManager& menu) {
  RegisterUiIcons();
  RegisterRoomIcons();
  menu.panels.push_back(BuildInGamePanel());
  menu.panels.push_back(BuildEndGamePanel());
  menu.panels.push_back(BuildRewardedOfferPanel());
  menu.panels.push_back(BuildSettingsPanel());
  menu.panels.push_back(BuildMainMenuPanel());
  menu.panels.push_back(BuildMoneyHolderPanel());
  menu.panels.push_back(BuildRoomDevelopmentPanel());
  menu.panels.push_back(BuildItemOfferPanel());
  menu.panels.push_back(BuildMultipleChestPanel());
  menu.panels.push_back(BuildSingleChestPanel());
  menu.panels.push_back(BuildJackpotPanel());
  // Everything starts hidden but the coin counter, which reopens itself. Closed quietly: the start-up's
  // own CloseAllPanels is the one that logs.
  for (const auto& p : menu.panels)
    if (Mirel::UI::UIPanel* panel = p.Get()) panel->Close();
}

// The callbacks outlive this call, so they hold a Ref and do nothing once it no longer points to a
// menu.
void ConnectRewardShortcuts(RewardManager& rewards, MenuManager& menu) {
  Ref<MenuManager> menuRef(&menu);
  rewards.onMultipleChestShortcut = [menuRef] {
    if (menuRef) menuRef->SwitchPanel<MultipleChestPanel>();
  };
  rewards.onSingleChestShortcut = [menuRef] {
    if (menuRef) menuRef->SwitchPanel<SingleChestPanel>();
  };
}

}  // namespace airside::game
