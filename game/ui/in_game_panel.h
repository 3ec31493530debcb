#pragma once
// The HUD shown while a level is loaded: the start button, the collected keys, and the store, settings,
// jackpot and skip-level buttons. It has three looks: level loaded (start button, settings, and the store and
// jackpot buttons when their panels are in the menu's list, the jackpot also only when switched on remotely), level being played (those hidden; the test group and, when switched on, the skip
// button shown) and closed.
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/flow/routine.h"
#include "game/ui/custom_action_button.h"
#include "game/ui/display_ui.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class InGamePanel : public Mirel::UI::UIPanel {
 public:
  static constexpr float kCrossPromoDelay = 2.0f;
  static constexpr float kKeyShowDelay = 1.5f;
  // The panels the store and jackpot buttons open, by class name. A button shows only while its panel is in
  // the menu's list: one that opens nothing would hide the level and pause the game with no way back.
  static constexpr std::string_view kStorePanel = "RoomDevelopmentPanel";
  static constexpr std::string_view kJackpotPanel = "JackpotPanel";
  static bool HasPanel(std::string_view typeName);

  Ref<Mirel::UI::DisplayUI> levelDisplay;
  Ref<Mirel::UI::DisplayUI> subGameInfoText;
  Ref<Mirel::UI::CustomActionButton> playButton;
  Ref<Mirel::UI::CustomActionButton> storeButton;
  Ref<GameObject> test_buttons_holder;
  Ref<GameObject> new_item_indicator;
  Ref<GameObject> settingsButton;
  Ref<GameObject> jackpotButton;
  Ref<GameObject> skipLvlButton;
  std::vector<Ref<GameObject>> keys;
  Ref<GameObject> keyGetAnimationObject;
  Ref<GameObject> store;
  bool loaderPassed = false;

  void Open() override;
  void Update() override;

  Routine DeleyedCrossPromoOpen();
  void Set(int level);
  void OnStartButtonPressed();
  void Awake() override;
  void OnDestroy() override;
  // Lights the banked keys (see ShowBankedKeys).
  void OpenKeys();
  // Lights the first `banked` key slots and dims the rest.
  void ShowBankedKeys(int banked);
  void DisplayCurrentKeys(int index);
  void ResetKeys();
  void OnSettingsButtonPressed();
  void OnStoreButtonPressed();
  void OnJackpotButtonPressed();
  void OnSkipButtonPressed();
  void LogEventsOnSkipButtonPressed();
  void SkipLevelReward();

 private:
  int walletListener_ = 0;
};

}  // namespace airside::game
