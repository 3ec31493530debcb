#pragma once
// The three-reel slot machine reached from the HUD. One turn a day is free; after it the machine turns for a
// rewarded video while the rest time counts down. A turn draws its symbol first, then every reel spins
// (longer for a larger length factor) and stops with that symbol in the middle row; a coin symbol pays
// coins through the wallet, the chest opens a closed room item.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/flow/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/meta/jackpot_rules.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class JackpotPanel;

// One reel: an instance of every symbol template in a column that moves down one row per step.
class JackpotSlotController : public Component {
 public:
  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kRewardDelay = 0.5f;

  Ref<JackpotPanel> panel;
  Ref<ui::RectTransform> itemHolder;  // named "slot_1_content", "slot_2_content" or "slot_3_content"
  int index = 1;                      // the reel's spin length factor

  std::vector<Ref<ui::RectTransform>> myImages;    // in template order
  std::vector<Ref<ui::RectTransform>> tempImages;  // in reel order, bottom row first
  Ref<ui::RectTransform> img;
  float stepAmount = 0;
  int counter = 0, local_counter = 0;
  int localShiftValue = 0;

  void ResetJackpot();
  void JackpotInit();
  void CreateImages();
  void TurnIt();
  static bool CheckList(int num, const std::vector<int>& nums);

  bool Spinning() const { return spinning_; }
  int StepsTaken() const { return steps_; }
  // The template index of the symbol resting in the middle row (height 0), or -1.
  int MiddleSymbol() const;
  // Symbols fade out beyond the rows next to the middle one: the reel's window.
  void Update() override;
  // Waits a moment after the last reel stops, then shows the chest's room item.
  Routine ShowRewardImageLater();

 private:
  void Step();
  void OnImageMoved(size_t image);
  void Stop();
  std::vector<Ref<ui::CanvasGroup>> fades_;
  bool spinning_ = false;
  int steps_ = 0;
};

class JackpotPanel : public Mirel::UI::UIPanel {
 public:
  // The full timestamp of the last free turn (decimal seconds), beside the stored time-of-day text.
  static constexpr const char* kFreeTurnStampKey = "jackpot_free_turn_at";
  static constexpr const char* kSpinTween = "SlotMachine_spin";

  Ref<GameObject> turnButton, watchToTurnButton, currentButton;
  bool switchButton = false;
  Ref<ui::Text> restTimeText;
  Ref<GameObject> restTimeHolder;  // the rest time and its caption
  Ref<GameObject> jackpotScene, holder, rewardRay, watchAndGetReward, closeButton;
  Ref<Transform> coinSpawnPos;
  std::vector<std::string> imagesPref;  // the symbol template names
  std::vector<Ref<JackpotSlotController>> slots;
  int randomItem = 0;
  int turnCount = 1;
  std::array<int, jackpot::kReels> localShiftValues{0, 1, 2};
  int completedSlotCounter = 0;
  std::string usingDate;
  // What the last turn paid: coins, or the room item opened.
  int lastCoins = 0;
  std::optional<int> lastItem;

  void Open() override;
  void Close() override;
  void OnCloseButtonPress();
  void TurnIt();
  void TurnItWithReward();
  void LogEventsOnTurnItWithReward();
  void TurnJackPot();
  void SwitchButton(std::string_view which);
  static std::optional<jackpot::TimeOfDay> TimeSplitter(std::string_view lastDate);
  // The rest time of the free turn now; none while the free turn has never been used.
  std::optional<jackpot::RestTime> RestTimeCalculator();
  void ShowRewardImage();
  void ResetPanel();
  void FixedUpdate() override;

  bool Spinning() const;
  // The free turn can be taken now (never used, or its rest time is over).
  bool FreeTurnAvailable();
  // From a reel that came to rest.
  void OnSlotStopped(JackpotSlotController& reel);

 private:
  bool StartTurn();
  void CheckButtons();
  void ApplyOutcome(JackpotSlotController& lastReel);
  bool loggedBadStamp_ = false, loggedBadText_ = false;
};

}  // namespace airside::game
