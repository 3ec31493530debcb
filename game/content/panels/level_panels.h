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

void BuildLevelPanels(MenuManager& menu);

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

}  // namespace airside::game
