/*
 * Offers a second chance for a rewarded video while a bar runs down. The countdown ends in one of
 * three ways: the bar empties and the stored callback runs, or a button goes through Accept or
 * Refuse, which stop the countdown and drop that callback first. Accepting requests the video and
 * hides the panel, so a coroutine on the panel manager watches for the result. A shared flag tells
 * it whether the finish action has run.
 */
#include "game/ui/rewarded_offer_panel.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/sub_game.h"
#include "game/sdk/advertisements.h"
#include "game/sdk/analytics.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/menu_manager.h"
#include "game/ui/ui_motion.h"

namespace airside::game {

using MirelSdk::Advertisements;
using MirelSdk::Analytics;
using MirelSdk::MirelAttributionEnums;

namespace {

constexpr float kNoVideoGrace = 2.0f;  // real seconds for a video to come up after the accept

// Watches one accepted offer's video. The offer and the level are already gone when the video ends early or
// never shows; the level is then ended as a loss so the player is not left with an empty screen.
Routine WatchSecondChanceVideo(std::shared_ptr<bool> finished, int settledBefore) {
  double start = Time::realtimeSinceStartup();
  while (true) {
    co_await NextFrame{};
    if (*finished) co_return;
    const MirelSdk::AdvertisementsState& ads = Advertisements::S();
    // A count that differs from the one before the request marks the video as settled; the flag
    // then tells whether the finish action ran.
    bool settled = ads.rewardCallBacks != settledBefore;
    // While the time scale is 0 this test cannot end the watch, but the real seconds go on
    // counting: after a 5 s pause it can pass as soon as time runs again.
    bool nothingShown = !ads.OnRewardAddFinished && Time::timeScale() > 0 &&
                        Time::realtimeSinceStartup() - start > kNoVideoGrace;
    if (settled || nothingShown) break;
  }
  // The finish action may run in the same frame as the settling: give it that frame.
  co_await NextFrame{};
  if (*finished) co_return;
  Log::Info("Second chance video not finished: the level ends as a loss");
  if (GameManager* gm = GameManager::Instance()) gm->GameOver();
}

}  // namespace

// Asks the tween system by id, so there is no separate flag to keep in step with the countdown.
bool RewardedOfferPanel::counting() const { return Tweens::IsTweening(kCountdownTween); }

void RewardedOfferPanel::StartCoundown(std::function<void()> _OnComplete) {
  HideCrossPromo();
  if (GameManager* gm = GameManager::Instance()) gm->gameState = GameManager::GameState::pause;
  if (GameObject* refuse = refuseButton.Get()) refuse->SetActive(false);
  Tweens::Restart(kAttentionTween);
  Tweens::Kill(kCountdownTween);
  onComplete_ = std::move(_OnComplete);
  if (!filler) {
    Log::Warning("Second-chance offer has no countdown bar: it runs out at once");
    auto action = std::move(onComplete_);
    onComplete_ = nullptr;
    if (action) action();
    gameObject()->SetActive(false);
    return;
  }
  filler->fillAmount = 1;
  Ref<RewardedOfferPanel> self(this);
  motion::Fill(filler.Get(), 0, kCountdown)
      .SetEase(Ease::Linear)
      .SetId(kCountdownTween)
      .OnUpdate([self] {
        RewardedOfferPanel* p = self.Get();
        if (!p || !p->filler) return;
        GameObject* refuse = p->refuseButton.Get();
        // The fill falls evenly from 1 to 0, so the refuse button appears halfway through the
        // countdown.
        if (p->filler->fillAmount < 0.5f && refuse && !refuse->activeSelf()) refuse->SetActive(true);
      })
      .OnComplete([self] {
        RewardedOfferPanel* p = self.Get();
        if (!p) return;
        // The member is emptied before the call, so the action cannot run twice and a callback
        // stored during the call is not wiped.
        auto action = std::move(p->onComplete_);
        p->onComplete_ = nullptr;
        if (action) action();
        p->gameObject()->SetActive(false);
      });
}

void RewardedOfferPanel::Accept(std::function<void()> _acceptLogic) {
  // Stopping the countdown and dropping the callback come first, so the run-out action cannot
  // follow an accepted offer.
  Tweens::Kill(kCountdownTween);
  onComplete_ = nullptr;
  if (_acceptLogic) _acceptLogic();
  gameObject()->SetActive(false);
  if (GameObject* refuse = refuseButton.Get()) refuse->SetActive(false);
}

void RewardedOfferPanel::Refuse(std::function<void()> _refuseLogic) {
  Tweens::Kill(kCountdownTween);
  onComplete_ = nullptr;
  if (_refuseLogic) _refuseLogic();
  gameObject()->SetActive(false);
  if (GameObject* refuse = refuseButton.Get()) refuse->SetActive(false);
}

void RewardedOfferPanel::OnAcceptButtonPressed() {
  Ref<RewardedOfferPanel> self(this);
  Accept([self] {
    if (self) self->AcceptHandler();
  });
}

void RewardedOfferPanel::OnRefuseButtonPressed() {
  Ref<RewardedOfferPanel> self(this);
  Refuse([self] {
    if (self) self->RefuseHandler();
  });
}

void RewardedOfferPanel::AcceptHandler() {
  auto finished = std::make_shared<bool>(false);
  // Taken before the request, so a video that settles inside the call still shows as a change.
  int settledBefore = Advertisements::S().rewardCallBacks;
  Ref<RewardedOfferPanel> self(this);
  Advertisements::Reward(
      [self] {
        if (self) self->LogEventsOnAcceptHandler();
      },
      [finished] {
        *finished = true;
        // Uses no panel handle, so the level can continue even if the panel is gone.
        if (SubGame* sub = SubGame::current()) sub->Continue();
      });
  // The watch runs on the panel manager, which stays active while this panel is hidden.
  if (MenuManager* menu = MenuManager::Instance()) menu->StartCoroutine(WatchSecondChanceVideo(finished, settledBefore));
}

void RewardedOfferPanel::LogEventsOnAcceptHandler() {
  Analytics::LogAttributionEvent(MirelAttributionEnums::rw_second_chance);
}

void RewardedOfferPanel::RefuseHandler() {
  if (SubGame* sub = SubGame::current()) sub->GameOver();
}

}  // namespace airside::game
