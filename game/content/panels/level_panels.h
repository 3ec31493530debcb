#pragma once
// The panels that frame a level (HUD, coin counter, level-end panel, second-chance offer, settings, menu),
// laid out in code and handed to the panel manager in their fixed order.
namespace airside::game {

class MenuManager;
class InGamePanel;
class EndGamePanel;
class MoneyHolderPanel;
class RewardedOfferPanel;
class SettingsPanel;
class MainMenuPanel;
class RoomDevelopmentPanel;
class ItemOfferPanel;
class MultipleChestPanel;
class SingleChestPanel;
class JackpotPanel;

class RewardManager;

void BuildLevelPanels(MenuManager& menu);
// The window's development keys: Space switches to the multiple-chest panel, Q to the single chest.
void ConnectRewardShortcuts(RewardManager& rewards, MenuManager& menu);

// One builder per panel; each makes its own canvas.
InGamePanel* BuildInGamePanel();
MoneyHolderPanel* BuildMoneyHolderPanel();
EndGamePanel* BuildEndGamePanel();
RewardedOfferPanel* BuildRewardedOfferPanel();
SettingsPanel* BuildSettingsPanel();
MainMenuPanel* BuildMainMenuPanel();
// The meta game's panels (room store, item offer, chests).
RoomDevelopmentPanel* BuildRoomDevelopmentPanel();
ItemOfferPanel* BuildItemOfferPanel();
MultipleChestPanel* BuildMultipleChestPanel();
SingleChestPanel* BuildSingleChestPanel();
// The slot machine, with its symbol templates.
JackpotPanel* BuildJackpotPanel();

}  // namespace airside::game
