/*
 * Drives the card through a win or a loss. Win pays the base coins, sets up the offers and starts
 * the box filling; when that fill ends, its callback decides which buttons follow. The two video
 * buttons hand RewardThrough a logging method and a reward method. coinAmount and multiplied carry
 * amounts from one step to the next, and the pointer tween is reached by its id, so starting,
 * reading and closing can each act on it without holding a handle.
 */
#include "game/ui/reward_through.h"
#include "game/ui/end_game_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/remote_manager.h"
#include "game/core/sub_game.h"
#include "game/meta/level_rewards.h"
#include "game/meta/wallet.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/analytics.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/money_holder_panel.h"
#include "game/ui/panel_lookup.h"
#include "game/ui/room_items.h"
#include "game/ui/set_shown.h"
#include "game/ui/ui_motion.h"

namespace airside::game {

using MirelSdk::Advertisements;
using MirelSdk::Analytics;
using MirelSdk::MirelAttributionEnums;

namespace {

const RemoteManager* Remote() { return RemoteManager::Instance(); }
// Zero, which is also the answer without a RemoteManager, means no level gets the dial and the
// flat multiplier is used.
int Radial() { return Remote() ? Remote()->remote_radial_on_off : 0; }
void SetImageColor(const Ref<GameObject>& object, Color c) {
  if (GameObject* go = object.Get())
    if (auto* image = go->GetComponent<ui::Image>()) image->color = c;
}
MoneyHolderPanel* Money() {
  MenuManager* menu = MenuManager::Instance();
  return menu ? menu->GetPanel<MoneyHolderPanel>() : nullptr;
}
void AddGold(int amount) { Wallet::Current().AwardCoins(amount); }

}  // namespace

// Falls back to level 1 without a DataManager, so the ways out of the card still have a level to
// load.
int EndGamePanel::StoredLevel() const {
  DataManager* data = DataManager::Instance();
  return data ? data->GetLevel() : 1;
}

// The level just won sets the dial, the item offer and the box fill. The base coins are paid here,
// before any video is watched, so a player who skips the video keeps them.
void EndGamePanel::Win(int level) {
  // However the win below ends, the card is fitted to what it shows.
  struct Arrange {
    EndGamePanel& panel;
    ~Arrange() {
      if (panel.arrangeCard) panel.arrangeCard(panel);
    }
  } arrange{*this};
  // Comes first because the chest panel, the item offer and a full box each hide the promotion
  // again later.
  if (Remote() && Remote()->remote_xpromo_on_off == 1) ShowCrossPromo();
  if (displayUI) displayUI->Set("Level " + std::to_string(level) + " Complete");
  for (const Ref<GameObject>& o : {itemReadyTextObject, gotItemTextObject, rewardRay, watchAndGetReward}) SetShown(o, false);
  SetShown(nextButton, false);
  SetShown(retryButton, false);
  SetShown(homeButton, false);
  SetShown(boxPercentageText, true);
  // The box offer of an earlier win must not show before this win's box has filled.
  SetShown(collectButton, false);
  SetShown(continueButton, false);

  // Without a video to watch there is nothing to multiply: no dial swinging with nothing to press.
  const bool video = Advertisements::CanShowRewarded();
  int radial = Radial();
  // With radial at 3, levels 3, 6 and 9 get the dial. The zero test must stay ahead of the
  // remainder, which would otherwise divide by zero.
  bool dial = video && radial != 0 && level % radial == 0;
  SetShown(radial_doubleCoinHolder, dial);
  SetShown(doubleCoinHolder, !dial);
  if (dial) StartPointer();

  // A reveal still pending from an earlier win would show the buttons before this win's wait is
  // over.
  CancelInvoke("ShowNextButton");
  Ref<EndGamePanel> self(this);
  Invoke("ShowNextButton", kNextButtonDelay, [self] {
    if (!self) return;
    SetShown(self->nextButton, true);
    SetShown(self->homeButton, true);
  });

  GenerateCoin();
  // ShowRewardImage leaves this image with an all-zero colour after giving an item; a new win has
  // to set it back.
  SetImageColor(boxPanel, Color::Black());
  SetShown(doubleCoinButton, video);

  // The rest of the win still runs after the chest panel opens, so the box and the item offer are
  // set up as usual.
  if (Wallet::Current().Keys() == Wallet::kMaxKeys) {
    OpenPanelByTypeName("MultipleChestPanel");
    HideCrossPromo();
  }

  RoomItems* room = RoomItems::Find();
  int owned = DataManager::Instance() ? int(DataManager::Instance()->GetOpenedRoomItems().size()) : 0;
  int places = room ? room->ItemPlaceCount() : 0;
  // With an item for each place there is nothing left to offer or to fill towards. Without a
  // RoomItems object places is 0, so the win ends here as well, and the item offer below is
  // skipped too.
  if (owned >= places) {
    SetShown(boxPanel, false);
    return;
  }

  int offer = Remote() ? Remote()->remote_offer_interval : 0;
  if (offer != 0 && level % offer == 0) {
    OpenPanelByTypeName("ItemOfferPanel");
    HideCrossPromo();
  }

  int every = Remote() ? Remote()->remote_watchandget_interval : 0;
  if (every <= 0) {
    // The box completes on every multiple of the interval; without a positive one there is nothing to fill.
    Log::Warning("watchandget_interval is " + std::to_string(every) + ": the item box is not shown");
    SetShown(boxPanel, false);
    return;
  }
  SetShown(boxPanel, true);
  // The box starts at the share earned by earlier levels, and the next line adds this level's
  // share. With an interval of 4, level 6 goes from 0.25 to 0.5 and level 8 from 0.75 to 1; level
  // 9 starts again from 0.
  if (boxFillImage) boxFillImage->fillAmount = float((level - 1) % every) / float(every);
  IncreaseBoxFillAmount(1.0f / float(every));
}

void EndGamePanel::StartPointer() {
  Transform* t = radial_pointer ? radial_pointer->transform() : nullptr;
  if (!t) return;
  // A pointer tween left paused by the previous dial level must not fight the new one.
  Tweens::Kill(kPointerTween);
  float seconds = Remote() ? Remote()->remote_pin_move_duration : 0;
  // Written as a negation so that NaN gets the fallback too, along with zero and negative
  // durations.
  if (!(seconds > 0)) {
    Log::Warning("pin_move_duration is " + std::to_string(seconds) + ": the pointer swings in 1.5 s");
    seconds = 1.5f;
  }
  // Brings the pointer to one end of its swing almost at once. The 0.2 s delay of the next tween
  // lets this one finish before the endless swing towards the other end begins. Both carry the
  // same id, so one Kill or Pause reaches both.
  Tweens::LocalRotate(t, {0, 0, kPointerSwing}, 0.01f).SetEase(Ease::Linear).SetId(kPointerTween);
  Tweens::LocalRotate(t, {0, 0, -kPointerSwing}, seconds)
      .SetDelay(0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo)
      .SetId(kPointerTween);
}

// Each call draws and pays again, so it belongs once in a win. coinAmount is kept as the base for
// the multiplier, and both texts are set because either holder may be the one on show.
void EndGamePanel::GenerateCoin() {
  coinAmount = level_rewards::DrawWinCoins();
  std::string text = std::to_string(coinAmount);
  if (coinText) coinText->text = text;
  if (coinTextRadial) coinTextRadial->text = text;
  AddGold(coinAmount);
}

// Rounds down: 0.999 reads %99, while 0.999995 becomes 99.9995 + 0.001 and reads %100.
// IncreaseBoxFillAmount compares against the exact text "%100", so a change of format must be made
// there as well.
std::string EndGamePanel::PercentageText(float fill) {
  // A completed box must read 100 even when the float sum lands a hair below 1.
  int percent = std::clamp(int(std::floor(fill * 100.0f + 1e-3f)), 0, 100);
  return "%" + std::to_string(percent);
}

// Two one-second tweens run side by side, one moving the image and one counting the text. The
// second also decides, when it completes, between the collect offer and the plain continue button.
void EndGamePanel::IncreaseBoxFillAmount(float amount) {
  float from = boxFillImage ? boxFillImage->fillAmount : 0;
  float to = from + amount;
  if (boxFillImage) motion::Fill(boxFillImage.Get(), to, 1.0f);
  Ref<EndGamePanel> self(this);
  Tweens::Value(from, to, 1.0f, [self](float v) {
    if (self && self->boxPercentageText) self->boxPercentageText->text = PercentageText(v);
  }).SetTarget(this).OnComplete([self, to] {
    EndGamePanel* p = self.Get();
    if (!p) return;
    // Taken from the target fill, not from the last tweened value, so the outcome does not depend
    // on where the animation's final frame fell.
    std::string text = PercentageText(to);
    if (p->boxPercentageText) p->boxPercentageText->text = text;
    if (text == "%100") {
      SetShown(p->itemReadyTextObject, true);
      SetShown(p->collectButton, true);
      // Continue is held back for kContinueButtonDelay after the collect offer appears; an older
      // pending reveal would cut that wait short.
      p->CancelInvoke("ShowContinueButton");
      p->Invoke("ShowContinueButton", kContinueButtonDelay, [self] {
        if (self) SetShown(self->continueButton, true);
      });
      SetShown(p->doubleCoinHolder, false);
      SetShown(p->radial_doubleCoinHolder, false);
      // The multiplier button serves both holders and so sits beside them: it goes away with them.
      SetShown(p->doubleCoinButton, false);
      // Win fitted the card when it returned, while the box was still filling. The coin offer has
      // now gone, so the card has to be fitted again.
      if (p->arrangeCard) p->arrangeCard(*p);
      HideCrossPromo();
    } else {
      SetShown(p->collectButton, false);
      SetShown(p->continueButton, true);
    }
  });
}

// fmod keeps the sign of its input, so negative results are lifted into 0..360 before the upper
// half is folded down: 320 gives -40, -190 gives 170 and 180 stays 180.
float EndGamePanel::SignedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

void EndGamePanel::OnDoubleCoinButtonPressed() {
  multiplied = 1;
  if (Radial() != 0) {
    // The pointer stops before its angle is read, so the amount matches the place where the player
    // sees it rest.
    Tweens::Pause(kPointerTween);
    float z = radial_pointer ? radial_pointer->transform()->localEulerAngles().z : 0;
    // Euler angles read back in 0..360 with float noise: round to a hundredth so 40 stays 40.
    float a = std::round(SignedAngle(z) * 100.0f) / 100.0f;
    multiplied = level_rewards::MultipliedFor(a, coinAmount);
  } else {
    multiplied = level_rewards::FlatMultiplied(coinAmount);
  }
  // multiplied must be set before this call, because DoubleCoinReward pays whatever it holds.
  RewardThrough(this, &EndGamePanel::LogEventsForDoubleMoney, &EndGamePanel::DoubleCoinReward);
}

void EndGamePanel::LogEventsForDoubleMoney() {
  Analytics::LogAnalyticsEvent("rw_monetization");
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_monetization);
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_double_money);
}

void EndGamePanel::DoubleCoinReward() {
  std::string text = std::to_string(multiplied);
  if (coinText) coinText->text = text;
  if (coinTextRadial) coinTextRadial->text = text;
  // Hiding the button keeps the same win from being multiplied twice.
  SetShown(doubleCoinButton, false);
  AddGold(multiplied);
}

void EndGamePanel::OnCollectButtonPressed() {
  RewardThrough(this, &EndGamePanel::LogEventsOnCollectButtonPressed, &EndGamePanel::WatchAndGetReward);
}

void EndGamePanel::LogEventsOnCollectButtonPressed() {
  Analytics::LogAnalyticsEvent("rw_monetization");
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_monetization);
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_watch_and_get);
}

// Gives no item itself. It clears the offer and restarts a tween by its id, which must already
// exist; choosing and recording the item is the work of ShowRewardImage.
void EndGamePanel::WatchAndGetReward() {
  Analytics::LogAttributionEvent(MirelAttributionEnums::item_unlocked);
  SetShown(boxPercentageText, false);
  SetShown(collectButton, false);
  Tweens::Restart(kRewardAnimTween);
}

void EndGamePanel::ShowRewardImage() {
  RoomItems* room = RoomItems::Find();
  std::vector<RoomItem> closed = room ? room->GetClosedItemList() : std::vector<RoomItem>{};
  // An absent room also gives an empty list, so this return is what lets room be used without a
  // check further down.
  if (closed.empty()) {
    Log::Warning("No room item left to give: the box reward is skipped");
    return;
  }
  const RoomItem& item = closed[size_t(Random::Range(0, int(closed.size())))];
  SetShown(itemReadyTextObject, false);
  SetShown(gotItemTextObject, true);
  SetShown(rewardRay, true);
  SetShown(watchAndGetReward, true);
  if (GameObject* go = watchAndGetReward.Get())
    if (auto* image = go->GetComponent<ui::Image>()) image->sprite = item.image;
  if (DataManager* data = DataManager::Instance()) data->AddToOpenedRoomItems(std::to_string(item.index));
  SetImageColor(boxPanel, Color(0, 0, 0, 0));
  room->OpenBoughtItems();
  if (boxFillImage) boxFillImage->fillAmount = 0;
  if (Remote() && Remote()->remote_xpromo_on_off == 1) ShowCrossPromo();
}

void EndGamePanel::GameOver() {
  // A reveal left over from a win would otherwise bring up the next button on a lost level.
  CancelInvoke("ShowNextButton");
  if (displayUI) displayUI->Set("You've Failed!!");
  for (const Ref<GameObject>& o : {doubleCoinHolder, radial_doubleCoinHolder, boxPanel, itemReadyTextObject,
                                   gotItemTextObject, watchAndGetReward})
    SetShown(o, false);
  // The multiplier button sits beside the two holders it serves; an unused one from a win must not stay.
  SetShown(doubleCoinButton, false);
  SetShown(nextButton, false);
  SetShown(retryButton, true);
  SetShown(homeButton, true);
  if (arrangeCard) arrangeCard(*this);
  ShowCrossPromo();
}

void EndGamePanel::Close() {
  UIPanel::Close();
  HideCrossPromo();
  // The swing loops without end, so it would go on turning behind a closed panel. It is only
  // paused; StartPointer kills it before the next dial.
  Tweens::Pause(kPointerTween);
}

void EndGamePanel::OnNextButtonPressed() {
  if (SubGame* sub = SubGame::current()) sub->Haptic(HapticTypes::MediumImpact);
  LeaveToStoredLevel();
}

void EndGamePanel::OnRetryButtonPressed() { LeaveToStoredLevel(); }

// The HUD receives the number returned by the load, so its label and the level started cannot
// differ.
void EndGamePanel::OnHomeButtonPressed() {
  int level = LeaveToStoredLevel();
  if (MenuManager* menu = MenuManager::Instance())
    if (InGamePanel* hud = menu->SwitchPanel<InGamePanel>()) hud->Set(level);
}

int EndGamePanel::LeaveToStoredLevel() {
  // Every way out of the card takes the same road: an interstitial when the pacing allows one, then the
  // stored level (the next after a win, the same after a loss).
  Advertisements::ShowInterstitial();
  int level = StoredLevel();
  if (GameManager* gm = GameManager::Instance()) gm->SetSubGame(level);
  return level;
}

}  // namespace airside::game
