/*
 * Runs a slot machine whose result is drawn before the reels move. StartTurn picks randomItem,
 * rebuilds each reel's column and starts it; a reel then steps itself through tween callbacks
 * until its counters run out, and reports to OnSlotStopped. The last reel to report triggers
 * ApplyOutcome, which pays coins at once or starts the delayed chest reward. Separately,
 * CheckButtons runs on every fixed step and chooses between the free and the rewarded button from
 * the stored time of the last free turn. Panel and reels share randomItem, turnCount,
 * localShiftValues and completedSlotCounter, so these must be set before a reel starts.
 */
#include "game/ui/jackpot_panel.h"

#include <cmath>

#include "engine/content/templates.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/data_manager.h"
#include "game/core/remote_manager.h"
#include "game/sdk/advertisements.h"
#include "game/meta/chest_run.h"
#include "game/meta/game_clock.h"
#include "game/meta/wallet.h"
#include "game/sdk/analytics.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/reward_through.h"
#include "game/ui/room_items.h"
#include "game/ui/set_shown.h"

namespace airside::game {

using MirelSdk::Analytics;
using MirelSdk::MirelAttributionEnums;

namespace {

float LocalY(const Ref<ui::RectTransform>& rect) { return rect ? rect->anchoredPosition.y : 0; }
// Also puts x back to 0, so the symbols stay in one straight column.
void SetLocalY(const Ref<ui::RectTransform>& rect, float y) {
  if (ui::RectTransform* r = rect.Get()) r->anchoredPosition = {0, y};
}

// The last steps of a reel take longer so that it visibly slows into its stop.
float StepSeconds(int stepsLeft) {
  // Indexed by the number of steps that follow the one being timed: the final step takes 0.5
  // seconds, the one before it 0.4 and the one before that 0.3.
  constexpr float kSlowing[] = {0.5f, 0.4f, 0.3f};
  return stepsLeft >= 0 && stepsLeft < 3 ? kSlowing[stepsLeft] : JackpotSlotController::kStepSeconds;
}

}  // namespace

// ---- one reel ----

void JackpotSlotController::ResetJackpot() {
  for (const Ref<ui::RectTransform>& image : myImages)
    if (ui::RectTransform* r = image.Get()) GameObject::Destroy(r->gameObject());
  // The three lists and the counters describe the same set of symbols and must be cleared
  // together, because myImages and fades_ are matched by index.
  myImages.clear();
  tempImages.clear();
  fades_.clear();
  counter = 0;
  local_counter = 0;
  steps_ = 0;
  spinning_ = false;
  // The panel's count of stopped reels is shared, so resetting any one reel sets it to zero for
  // all of them.
  if (JackpotPanel* p = panel.Get()) p->completedSlotCounter = 0;
}

void JackpotSlotController::JackpotInit() {
  JackpotPanel* p = panel.Get();
  ui::RectTransform* holder = itemHolder.Get();
  if (!p || !holder) {
    Log::Error("A slot machine reel has no panel or symbol holder: it stays empty");
    return;
  }
  const std::string& name = holder->gameObject()->name;
  // The holder's name decides which shift the reel takes: "slot_2_content" gets
  // localShiftValues[1]. With any other name the shift keeps its previous value.
  for (int reel = 0; reel < jackpot::kReels; ++reel)
    if (name == "slot_" + std::to_string(reel + 1) + "_content") localShiftValue = p->localShiftValues[size_t(reel)];
  CreateImages();
}

void JackpotSlotController::CreateImages() {
  JackpotPanel* p = panel.Get();
  ui::RectTransform* holder = itemHolder.Get();
  if (!p || !holder) return;
  for (const std::string& name : p->imagesPref) {
    GameObject* symbol = Templates::Instantiate(name, holder->transform());
    auto* rect = symbol ? symbol->GetComponent<ui::RectTransform>() : nullptr;
    if (!rect) {
      Log::Error("Slot machine symbol template '" + name + "' makes no interface element");
      if (symbol) GameObject::Destroy(symbol);
      // A template that fails is left out, so the reel is shorter and later symbols move down one
      // index.
      continue;
    }
    myImages.push_back(rect);
    auto* fade = symbol->GetComponent<ui::CanvasGroup>();
    // The fade is added when the template has none, so that fades_ always gets one entry per
    // symbol.
    fades_.push_back(fade ? fade : symbol->AddComponent<ui::CanvasGroup>());
  }
  if (myImages.empty()) return;
  img = myImages.front();
  float h = img->sizeDelta.y;
  // One row is the symbol's height plus a fifth as a gap: a height of 100 gives 120.
  stepAmount = h + 2 * h / 10;
  size_t n = myImages.size();
  tempImages.resize(n);
  // The shift rotates the column, so reels with different shifts start on different symbols. Row 0
  // lies below the middle and row 1 in it: with four symbols and shift 1, symbol 2 starts in the
  // middle.
  for (size_t j = 0; j < n; ++j) tempImages[j] = myImages[(j + size_t(localShiftValue)) % n];
  for (size_t i = 0; i < n; ++i) SetLocalY(tempImages[i], stepAmount * (float(i) - 1));
  // Sets the fades at once, so that symbols outside the window are not visible for a frame.
  Update();
}

void JackpotSlotController::TurnIt() {
  if (myImages.empty()) return;
  spinning_ = true;
  Step();
}

bool JackpotSlotController::CheckList(int num, const std::vector<int>& nums) {
  for (int n : nums)
    if (n == num) return true;
  return false;
}

int JackpotSlotController::MiddleSymbol() const {
  for (size_t k = 0; k < myImages.size(); ++k)
    if (myImages[k] && std::fabs(LocalY(myImages[k])) < 0.5f) return int(k);
  return -1;
}

void JackpotSlotController::Update() {
  // stepAmount is 0 until the first images are created, and it is the divisor below.
  if (stepAmount <= 0) return;
  for (size_t k = 0; k < myImages.size() && k < fades_.size(); ++k) {
    ui::CanvasGroup* fade = fades_[k].Get();
    if (!fade || !myImages[k]) continue;
    float rows = std::fabs(LocalY(myImages[k])) / stepAmount;
    // Up to one row from the middle a symbol is opaque, at 1.25 rows its alpha is 0.5, and from
    // 1.5 rows on it is invisible.
    fade->alpha = std::clamp(1 - (rows - 1) * 2, 0.0f, 1.0f);
  }
}

void JackpotSlotController::Step() {
  JackpotPanel* p = panel.Get();
  int n = int(myImages.size());
  int total = p ? jackpot::ReelStepCount(index, p->turnCount, n, p->randomItem, localShiftValue) : 0;
  // Computed before steps_ is raised, hence the - 1 for the step that is about to run.
  float seconds = StepSeconds(total - steps_ - 1);
  ++steps_;
  // The callbacks can outlive the reel, so they go through this reference and do nothing once it
  // is empty.
  Ref<JackpotSlotController> self(this);
  for (size_t k = 0; k < myImages.size(); ++k) {
    ui::RectTransform* rect = myImages[k].Get();
    if (!rect) continue;
    // Every symbol has its own tween, down by one row. Time scale is ignored, so the reel keeps
    // turning while game time is stopped.
    Tweens::To(
        Ref<ui::RectTransform>(rect), [](ui::RectTransform& r) { return r.anchoredPosition.y; },
        [](ui::RectTransform& r, float y) { r.anchoredPosition.y = y; }, rect->anchoredPosition.y - stepAmount, seconds)
        .SetEase(Ease::Flash)
        .SetIgnoreTimeScale()
        .OnComplete([self, k] {
          if (JackpotSlotController* reel = self.Get()) reel->OnImageMoved(k);
        });
  }
}

void JackpotSlotController::OnImageMoved(size_t image) {
  JackpotPanel* p = panel.Get();
  if (!p || image >= myImages.size()) return;
  int n = int(myImages.size());
  // A symbol two rows below the middle goes back to the top. With four symbols and rows of 120, it
  // jumps from -240 to 240, just above the symbol now at 120.
  if (LocalY(myImages[image]) <= -2 * stepAmount + 0.5f) SetLocalY(myImages[image], stepAmount * float(n - 2));
  // All symbols report each step, but only the last one in the list decides what follows;
  // otherwise one step would start several.
  if (image + 1 != myImages.size()) return;
  // Two counters run in turn after the first step. With four symbols, index 1, turnCount 1,
  // randomItem 2 and shift 1 there are 1 + 5 + 6 = 12 steps, so the reel ends on symbol 2, where
  // it began. Subtracting the shift cancels the rotated start, which brings all reels to the same
  // symbol.
  if (counter <= index * p->turnCount * n) {
    ++counter;
    Step();
  } else if (local_counter != n + p->randomItem + 1 - localShiftValue) {
    ++local_counter;
    Step();
  } else {
    Stop();
  }
}

void JackpotSlotController::Stop() {
  // Cleared before the panel is told, so that Spinning no longer counts this reel while the
  // outcome is applied.
  spinning_ = false;
  for (const Ref<ui::RectTransform>& image : myImages)
    if (image)
      Tweens::Shake(
          image, [](ui::RectTransform& r) { return r.anchoredPosition; },
          [](ui::RectTransform& r, vec2 p) { r.anchoredPosition = p; }, kShakeSeconds, vec3(20), 10, 50, true)
          .SetIgnoreTimeScale();
  if (JackpotPanel* p = panel.Get()) p->OnSlotStopped(*this);
}

Routine JackpotSlotController::ShowRewardImageLater() {
  co_await WaitForSecondsRealtime{kRewardDelay};
  if (JackpotPanel* p = panel.Get()) p->ShowRewardImage();
}

// ---- the machine ----

void JackpotPanel::Open() {
  UIPanel::Open();
  HideCrossPromo();
  const auto& patterns = jackpot::OffsetPatterns();
  // Must come before JackpotInit, which copies each reel's shift from here.
  localShiftValues = patterns[size_t(Random::Range(0, int(patterns.size())))];
  for (const Ref<JackpotSlotController>& reel : slots)
    if (reel) {
      reel->ResetJackpot();
      reel->JackpotInit();
    }
  SetShown(jackpotScene, true);
  SetShown(closeButton, true);
  ResetPanel();
  // CheckButtons swaps buttons only when currentButton is not the one due, so this has to agree
  // with the button shown next.
  currentButton = turnButton;
  // The free button first, then the rest time decides: a rest time that ran out while the machine was away
  // must not leave the rewarded button up.
  SwitchButton("Normal");
  SetShown(restTimeHolder, false);
  CheckButtons();
}

void JackpotPanel::Close() {
  UIPanel::Close();
  ResetPanel();
}

void JackpotPanel::OnCloseButtonPress() {
  // Destroys the symbols; the next Open builds them again.
  for (const Ref<JackpotSlotController>& reel : slots)
    if (reel) reel->ResetJackpot();
  SetShown(jackpotScene, false);
  MenuManager* menu = MenuManager::Instance();
  InGamePanel* hud = menu ? menu->GetPanel<InGamePanel>() : nullptr;
  const RemoteManager* remote = RemoteManager::Instance();
  if (remote && remote->remote_xpromo_on_off == 1 && hud && hud->loaderPassed) ShowCrossPromo();
  if (menu) menu->ClosePanel<JackpotPanel>();
  else Close();
}

bool JackpotPanel::Spinning() const {
  for (const Ref<JackpotSlotController>& reel : slots)
    if (reel && reel->Spinning()) return true;
  return false;
}

bool JackpotPanel::FreeTurnAvailable() {
  std::optional<jackpot::RestTime> rest = RestTimeCalculator();
  // No rest time means the free turn has never been used or its record cannot be read, and both
  // count as available.
  return !rest || rest->Over();
}

void JackpotPanel::TurnIt() {
  if (Spinning()) {
    Log::Info("Slot machine: a turn is already running");
    return;
  }
  if (!FreeTurnAvailable()) {
    Log::Warning("Slot machine: the free turn is still resting");
    return;
  }
  ClockReading now = GameClockNow();
  // The use is stored twice. RestTimeCalculator takes an empty text as never used, and otherwise
  // measures from the timestamp when that can be read.
  usingDate = jackpot::FormatUsedTime(now.local);
  if (DataManager* data = DataManager::Instance()) data->SetLastJackpotUsedTime(usingDate);
  PlayerPrefs::SetString(kFreeTurnStampKey, std::to_string(now.unixSeconds));
  StartTurn();
}

void JackpotPanel::TurnItWithReward() {
  if (Spinning()) {
    Log::Info("Slot machine: a turn is already running");
    return;
  }
  RewardThrough(this, &JackpotPanel::LogEventsOnTurnItWithReward, &JackpotPanel::TurnJackPot);
}

void JackpotPanel::LogEventsOnTurnItWithReward() {
  Analytics::LogAnalyticsEvent("rw_monetization");
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_monetization);
  Analytics::LogAnalyticsEvent("rw_jackpot");
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_jackpot);
}

void JackpotPanel::TurnJackPot() {
  // Checked again because the reward comes some time after the button press, and a turn may have
  // started in between.
  if (Spinning()) {
    Log::Info("Slot machine: a turn is already running");
    return;
  }
  StartTurn();
}

bool JackpotPanel::StartTurn() {
  if (imagesPref.empty() || slots.empty()) {
    Log::Error("The slot machine has no symbols or no reels: the turn does nothing");
    return false;
  }
  // Takes away the prize picture of the previous turn before a new one starts.
  ResetPanel();
  // Drawn before any reel starts, since the reels work out their step counts from it.
  randomItem = Random::Range(0, int(imagesPref.size()));
  lastCoins = 0;
  lastItem.reset();
  Tweens::Restart(kSpinTween);
  SetShown(closeButton, false);
  for (const Ref<JackpotSlotController>& reel : slots)
    if (reel) {
      // The column is rebuilt even right after Open: the step count leads to the drawn symbol only
      // from the shifted starting layout.
      reel->ResetJackpot();
      reel->JackpotInit();
      reel->TurnIt();
    }
  Log::Info("Slot machine turns for " + imagesPref[size_t(randomItem)]);
  return true;
}

void JackpotPanel::OnSlotStopped(JackpotSlotController& reel) {
  ++completedSlotCounter;
  // Only the last reel gets past this point, so the outcome is applied once per turn.
  if (completedSlotCounter != int(slots.size())) return;
  Log::Info("Turning is over!");
  SetShown(closeButton, true);
  ApplyOutcome(reel);
}

void JackpotPanel::ApplyOutcome(JackpotSlotController& lastReel) {
  if (randomItem < 0 || randomItem >= int(imagesPref.size())) return;
  jackpot::SymbolOutcome outcome = jackpot::OutcomeOf(imagesPref[size_t(randomItem)]);
  switch (outcome.prize) {
    case jackpot::Prize::Coins:
      lastCoins = jackpot::DrawCoins(outcome);
      Wallet::Current().AwardCoins(lastCoins);
      Log::Info("Slot machine paid " + std::to_string(lastCoins) + " coins");
      break;
    case jackpot::Prize::Chest:
      // The wait runs as a routine on the reel that stopped last.
      lastReel.StartCoroutine(lastReel.ShowRewardImageLater());
      break;
    case jackpot::Prize::Nothing:
      Log::Info("Slot machine symbol " + imagesPref[size_t(randomItem)] + " pays nothing");
      break;
  }
}

void JackpotPanel::ShowRewardImage() {
  RoomItems* room = RoomItems::Find();
  // Without a RoomItems the list is empty and the coin branch returns, so room is not null further
  // down.
  std::vector<RoomItem> closed = room ? room->GetClosedItemList() : std::vector<RoomItem>{};
  if (closed.empty()) {
    // Every decoration is owned already: the chest pays the chests' coin prize instead.
    lastCoins = MultipleChestRun::DrawPrizeCoins();
    Wallet::Current().AwardCoins(lastCoins);
    Log::Info("Slot machine chest: no room item left, paid " + std::to_string(lastCoins) + " coins instead");
    return;
  }
  // The reference points into the local list, which stays unchanged while the room opens its
  // items.
  const RoomItem& item = closed[size_t(Random::Range(0, int(closed.size())))];
  SetShown(holder, false);
  SetShown(rewardRay, true);
  SetShown(watchAndGetReward, true);
  if (GameObject* go = watchAndGetReward.Get())
    if (auto* image = go->GetComponent<ui::Image>()) image->sprite = item.image;
  if (DataManager* data = DataManager::Instance()) data->AddToOpenedRoomItems(std::to_string(item.index));
  room->OpenBoughtItems();
  lastItem = item.index;
  Log::Info("Slot machine chest opened room item " + std::to_string(item.index));
}

void JackpotPanel::ResetPanel() {
  SetShown(holder, true);
  SetShown(rewardRay, false);
  SetShown(watchAndGetReward, false);
}

void JackpotPanel::SwitchButton(std::string_view which) {
  // While switchButton is set, both buttons stay as they are, whatever is asked for. Names other
  // than the two below are ignored.
  if (switchButton) return;
  if (which == "Rewarded") {
    SetShown(turnButton, false);
    SetShown(watchToTurnButton, true);
  } else if (which == "Normal") {
    SetShown(turnButton, true);
    SetShown(watchToTurnButton, false);
  }
}

std::optional<jackpot::TimeOfDay> JackpotPanel::TimeSplitter(std::string_view lastDate) {
  return jackpot::TimeSplitter(lastDate);
}

std::optional<jackpot::RestTime> JackpotPanel::RestTimeCalculator() {
  DataManager* data = DataManager::Instance();
  // Static, so that the reference below still has a string to refer to when there is no
  // DataManager.
  static const std::string kNone;
  const std::string& text = data ? data->GetLastJackpotUsedTime() : kNone;  // read each step: not copied
  if (text.empty()) return std::nullopt;
  ClockReading now = GameClockNow();
  std::string stampText = PlayerPrefs::GetString(kFreeTurnStampKey);
  if (!stampText.empty()) {
    if (std::optional<std::int64_t> stamp = jackpot::ReadStamp(stampText)) return jackpot::RestTimeSince(*stamp, now.unixSeconds);
    if (!loggedBadStamp_) Log::Warning("Slot machine: unreadable free-turn timestamp '" + stampText + "', using the stored time of day");
    // This method runs on every fixed step, so the flags limit each warning to one per panel.
    loggedBadStamp_ = true;
  }
  std::optional<jackpot::TimeOfDay> last = TimeSplitter(text);
  if (!last) {
    if (!loggedBadText_) Log::Warning("Slot machine: unreadable last free turn '" + text + "', the free turn is open");
    loggedBadText_ = true;
    return std::nullopt;
  }
  // A record from before the timestamp: date it by the time of day, from now on the timestamp counts.
  std::int64_t stamp = jackpot::StampFromTimeOfDay(*last, now.unixSeconds, now.local);
  // Saving the result lets later calls take the timestamp path above, and it also replaces a
  // timestamp that could not be read.
  PlayerPrefs::SetString(kFreeTurnStampKey, std::to_string(stamp));
  return jackpot::RestTimeSince(stamp, now.unixSeconds);
}

void JackpotPanel::CheckButtons() {
  std::optional<jackpot::RestTime> rest = RestTimeCalculator();
  // Nothing to count down: the free button set up by Open stays.
  if (!rest) return;
  if (rest->Over()) {
    if (currentButton != turnButton) {
      currentButton = turnButton;
      SwitchButton("Normal");
    }
    SetShown(restTimeHolder, false);
    return;
  }
  // Only the swap depends on the change of button; the video check and the countdown text below
  // are refreshed on each call.
  if (currentButton != watchToTurnButton) {
    currentButton = watchToTurnButton;
    SwitchButton("Rewarded");
  }
  // Like every rewarded button: offered only while a video can be shown (checked each step, fill comes and goes).
  if (!switchButton) SetShown(watchToTurnButton, MirelSdk::Advertisements::CanShowRewarded());
  SetShown(restTimeHolder, true);
  if (ui::Text* t = restTimeText.Get()) t->text = rest->text;
}

void JackpotPanel::FixedUpdate() { CheckButtons(); }

}  // namespace airside::game
