/*
 * Resets the chest screen on opening, draws a product on the watch button, and goes to the main
 * menu through Leave, which claim and refuse share.
 */
#include "game/ui/reward_through.h"
#include "game/ui/single_chest_panel.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/meta/reward_manager.h"
#include "game/ui/main_menu_panel.h"
#include "game/ui/menu_manager.h"
#include "game/ui/panel_haptic.h"
#include "game/ui/set_shown.h"

namespace airside::game {

void SingleChestPanel::Open() {
  UIPanel::Open();
  SetShown(watchRewardedButton, true);
  SetShown(chestPanel, true);
  SetShown(chest, true);
  SetShown(refuseButton, false);
  SetShown(claimButton, false);
  SetShown(rewardHolder, false);
  // Stops the timer of an earlier opening, which could otherwise show the refuse button before
  // this opening's 3 seconds are up.
  Tweens::Kill(kRefuseTimerTween);
  Ref<SingleChestPanel> self(this);
  Tweens::DelayedCall(3.0f, [self] {
    if (self) SetShown(self->refuseButton, true);
  }, true).SetId(kRefuseTimerTween);
}

void SingleChestPanel::OnWatchRewardButtonPressed() {
  RewardManager* rewards = RewardManager::Instance();
  // Without a reward manager, or with an empty draw, the chest still unlocks and claim still
  // appears.
  std::optional<Product> drawn = rewards ? rewards->GetRewardFromARandomPool() : std::nullopt;
  Log::Info("Single chest drew " + (drawn ? drawn->ID : std::string("nothing")));
  SetShown(watchRewardedButton, false);
  if (chestAnimator) chestAnimator->SetTrigger("unlock");
  if (GameObject* c = chest.Get()) Tweens::PunchScale(c->transform(), vec3(0.25f), 0.5f);
  SetShown(claimButton, true);
}

void SingleChestPanel::OnClaimButtonPressed() {
  PanelHaptic(HapticTypes::MediumImpact);
  OnRefuseButtonPressed();
}

void SingleChestPanel::OnRefuseButtonPressed() {
  // A press on an inactive panel does nothing, so Leave starts only where its coroutine can run.
  if (gameObject()->activeInHierarchy()) StartCoroutine(Leave());
}

Routine SingleChestPanel::Leave() {
  SetShown(chest, false);
  co_await WaitForSecondsRealtime{0.2f};
  if (MenuManager* menu = MenuManager::Instance()) menu->SwitchPanel<MainMenuPanel>();
}

}  // namespace airside::game
