#pragma once
// The level-end panel. A win awards 10..25 coins, offers a rewarded video that multiplies them (on some
// levels through a swinging pointer over a multiplier dial), fills a box towards a free room item, and may
// open the chest panel or an item offer; a loss offers a retry. Next, retry and home start the stored level.
#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/custom_action_button.h"
#include "game/ui/display_ui.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class EndGamePanel : public Mirel::UI::UIPanel {
 public:
  static constexpr const char* kPointerTween = "pointer";
  static constexpr const char* kRewardAnimTween = "watch_and_get_reward_anim";
  static constexpr float kNextButtonDelay = 2.0f;
  static constexpr float kContinueButtonDelay = 2.0f;
  static constexpr float kPointerSwing = 85.0f;

  Ref<Mirel::UI::DisplayUI> displayUI;
  Ref<Mirel::UI::CustomActionButton> retryButton;
  Ref<Mirel::UI::CustomActionButton> nextButton;
  Ref<Mirel::UI::CustomActionButton> homeButton;  // shown with next (after its wait) or with retry
  Ref<GameObject> doubleCoinHolder;
  Ref<GameObject> radial_doubleCoinHolder;
  Ref<GameObject> radial_pointer;
  Ref<GameObject> doubleCoinButton;
  Ref<GameObject> collectButton;
  Ref<GameObject> continueButton;
  Ref<GameObject> boxPanel;
  Ref<GameObject> watchAndGetReward;
  Ref<GameObject> rewardRay;
  Ref<GameObject> new_item_indicator;
  Ref<GameObject> itemReadyTextObject;
  Ref<GameObject> gotItemTextObject;
  Ref<ui::Image> boxFillImage;
  Ref<ui::Text> boxPercentageText;
  Ref<ui::Text> coinTextRadial;
  Ref<ui::Text> coinText;
  int coinAmount = 0;
  int multiplied = 0;
  // Fits the card around what it shows now (the offer, the box, both or neither); installed by the layout.
  std::function<void(EndGamePanel&)> arrangeCard;

  void Win(int level);
  void GameOver();
  void Close() override;

  void OnNextButtonPressed();
  void OnRetryButtonPressed();
  void OnHomeButtonPressed();
  void OnDoubleCoinButtonPressed();
  void OnCollectButtonPressed();
  void ShowRewardImage();

  void GenerateCoin();
  void IncreaseBoxFillAmount(float amount);
  void LogEventsForDoubleMoney();
  void DoubleCoinReward();
  void LogEventsOnCollectButtonPressed();
  void WatchAndGetReward();

  // The pointer's angle about the view axis in (-180, 180].
  static float SignedAngle(float degrees);
  // "%" followed by the whole percentage of a fill, clamped to 0..100.
  static std::string PercentageText(float fill);

 private:
  void StartPointer();
  int StoredLevel() const;
  // What next, retry and home share; returns the level loaded.
  int LeaveToStoredLevel();
};

}  // namespace airside::game
