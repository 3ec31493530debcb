/*
 * Turns reports from the foam spots into the level's two turning points. CheckFoamComplete counts
 * sprayed spots and swaps the bottle for the cleaner; CheckComplete counts wiped ones, plays the
 * win scene and calls the sub-game's Win. Both targets use the child count taken once in Start, so
 * wiped spots that destroy themselves do not lower them.
 */
#include "game/games/passenger/window_cleaning/window_game_level.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/passenger/window_cleaning/window_game.h"
#include "game/games/passenger/window_cleaning/window_game_spray_manager.h"

namespace airside::game {

WindowGameLevel* WindowGameLevel::current() {
  return ComponentAs<WindowGameLevel>(Mirel::Runtime::Level::current());
}

void WindowGameLevel::Start() {
  currentFoamHolderChildCount = foamHolder ? foamHolder->childCount() : 0;
  if (currentFoamHolderChildCount == 0) Log::Error("Window cleaning level " + gameObject()->name + " has no foam spots");
}

void WindowGameLevel::CheckFoamComplete() {
  ++foamCount;
  // With 12 spots the target is 9.6, so the tenth foamed spot ends the phase.
  if (sprayPhaseOver_ || float(foamCount) < kSprayShare * float(currentFoamHolderChildCount)) return;
  // Once: a spot foamed after the phase ended does not replay the change-over.
  sprayPhaseOver_ = true;
  SubGame* game = SubGame::current();
  if (game) game->Haptic(HapticTypes::Success);
  Log::Info("spraycomplete");
  if (windowDirt)
    for (int i = 0; i < windowDirt->transform()->childCount(); ++i)
      if (auto* sprite = windowDirt->transform()->GetChild(i)->gameObject()->GetComponent<MeshRenderer>())
        RenderTweens::Fade(sprite, 0, kDirtFade).SetId(WindowGame::kTweenId);
  if (foamHolder)
    for (int i = 0; i < foamHolder->childCount(); ++i) {
      Transform* spot = foamHolder->GetChild(i);
      // Switches on the first child even on spots the spray missed, so they can be wiped too;
      // foamCount and the spots' own flags stay as they were.
      if (spot->childCount() > 0) spot->GetChild(0)->gameObject()->SetActive(true);
    }
  if (sprayBottle) {
    if (auto* holder = sprayBottle->GetComponentInParent<WindowGameSprayManager>())
      if (Collider* spray = holder->sprayCollider.Get()) spray->SetEnabled(false);
    sprayBottle->SetActive(false);
  }
  if (cleaner) {
    // The tool grows out of nothing where the bottle was.
    cleaner->transform()->SetLocalScale(vec3(0.05f));
    cleaner->SetActive(true);
    Tweens::Scale(cleaner->transform(), vec3(kCleanerScale), 0.3f).SetId(WindowGame::kTweenId);
  }
  if (midGameParticle) midGameParticle->Play();
}

void WindowGameLevel::CheckComplete() {
  // Wipes that finish after the win are ignored, so Win is called from here only once.
  if (isCompleted) return;
  ++cleanCount;
  // With 12 spots the target is 10.8, so the eleventh finished wipe wins.
  if (float(cleanCount) < kCleanShare * float(currentFoamHolderChildCount)) return;
  Log::Info("win");
  SubGame* game = SubGame::current();
  if (game) game->Haptic(HapticTypes::Success);
  isCompleted = true;
  if (pilot01 && pilot02) {
    pilot01->SetTrigger("Win");
    pilot02->SetTrigger("Wave");
  }
  if (passenger && passenger01) {
    passenger->SetTrigger("Wave");
    // Relative, so -60 is added to the present turn about y: 90 would become 30. It has its own id
    // because Win, called below, completes this tween but drops the others.
    Tweens::LocalRotate(passenger01->transform(), {0, -60, 0}, 0.3f)
        .SetRelative()
        .SetId(WindowGame::kWheelTweenId);
  }
  // The win comes before the last spots are wiped, so the leftovers are hidden here.
  if (foamHolder)
    for (int i = 0; i < foamHolder->childCount(); ++i) foamHolder->GetChild(i)->gameObject()->SetActive(false);
  if (winParticle) winParticle->Play();
  if (game) game->Win();
}

}  // namespace airside::game
