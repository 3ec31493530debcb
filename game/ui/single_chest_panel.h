#pragma once
// A single chest opened for a rewarded video (reached from the development shortcut only): the watch
// button draws one product, the chest unlocks and the claim button leaves, as the refuse button does 3 s
// after opening.
#include "engine/core/game_object.h"
#include "engine/flow/routine.h"
#include "engine/media/animator.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class SingleChestPanel : public Mirel::UI::UIPanel {
 public:
  static constexpr const char* kRefuseTimerTween = "rewardedrefusetimer";

  Ref<GameObject> chest, chestPanel, watchRewardedButton, refuseButton, claimButton, rewardHolder;
  Ref<Animator> chestAnimator;
  Ref<GameObject> characterSpawnPoint, rewardImage, rewardText, tempReward;

  void Open() override;
  void OnWatchRewardButtonPressed();
  void OnRefuseButtonPressed();
  void OnClaimButtonPressed();

 private:
  Routine Leave();
};

}  // namespace airside::game
