#pragma once
// The nine-chest panel, opened by the level-end panel when three keys are banked: the bank is emptied into
// three keys to spend, each opening one chest of the player's choice. The best reward (a closed room item,
// or a large coin prize once every item is owned) is shown beforehand and sits in one of the chests. When
// the keys are spent a rewarded video gives three more, with the refuse button 3 s later; after the ninth
// chest only the next button remains.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/flow/routine.h"
#include "game/meta/chest_run.h"
#include "game/ui/room_items.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

// On each chest button.
class ChestButton : public Component {
 public:
  Ref<ui::Image> itemImage;
  Ref<ui::Text> displayName;
  Ref<GameObject> moneyHolder;
  Ref<ui::Text> moneyText;
  Ref<GameObject> closedLook;  // the closed chest, hidden once it is open
  bool opened = false;
};

class MultipleChestPanel : public Mirel::UI::UIPanel {
 public:
  static constexpr const char* kRefuseTimerTween = "rewardedrefusetimer";
  static constexpr float kWatchAdDelay = 0.35f;
  static constexpr float kRefuseDelay = 3.0f;
  static constexpr float kLeaveDelay = 0.2f;

  Ref<GameObject> chestLayoutGroup;
  Ref<GameObject> keys;
  Ref<GameObject> watchAdButton;
  Ref<GameObject> refuseButton;
  Ref<GameObject> nextButton;
  // Builds one chest button under the layout group (the layout's chest template).
  std::function<ChestButton*(Transform* parent)> chestButtonTemplate;
  Ref<GameObject> money;
  Ref<ui::Image> bestRewardImage;

  std::optional<RoomItem> bestItem;
  MultipleChestRun run;  // keys left, chests opened, the opening that gives the best reward
  int keysChildCount = 0;

  void Open() override;
  void OpenMultipleChestRewardPanel();
  void ChestButtonPressed(ChestButton* button);
  void WachAdButtonFunction();
  void LogEventsOnWatchAdButtonPressed();
  void RewardMoreKeys();
  void OnRefuseButtonPressed();

  std::vector<ChestButton*> Chests() const;

 private:
  Routine Leave();
  void ShowKeyIcons();
  bool leaving_ = false;
};

}  // namespace airside::game
