/*
 * Takes one foam spot through two one-way steps, driven by trigger contacts with the spray and
 * cleaner tags. Foaming is reported to the level at once, while a wipe is reported only when its
 * shrink tween ends, through DeactivateObject. A flag per step keeps repeated contacts from
 * counting again.
 */
#include "game/games/passenger/window_cleaning/window_game_foam_manager.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/passenger/window_cleaning/window_game.h"
#include "game/games/passenger/window_cleaning/window_game_level.h"

namespace airside::game {

void WindowGameFoamManager::Start() {
  if (foamObject) foamObject->SetActive(false);
}

void WindowGameFoamManager::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (other->CompareTag(kSprayTag) && !isSprayCompleted) Foam();
  else if (other->CompareTag(kCleanerTag) && !isCleanCompleted) Wipe();
}

void WindowGameFoamManager::Foam() {
  // Set first: the count below may end the phase, and a spot counts once.
  isSprayCompleted = true;
  SubGame* game = SubGame::current();
  if (game) game->Haptic(HapticTypes::LightImpact);
  if (foamObject) foamObject->SetActive(true);
  if (WindowGameLevel* level = WindowGameLevel::current()) level->CheckFoamComplete();
  RandomSource& random = game ? game->context.Random() : Engine::Current().random;
  // The spot's present scale is read as the end value and From starts it at zero, so it grows back
  // to its own size.
  Tweens::Scale(transform(), transform()->localScale(), random.Range(0.1f, 0.3f))
      .From(vec3(0))
      .SetId(WindowGame::kTweenId);
}

void WindowGameFoamManager::Wipe() {
  isCleanCompleted = true;
  if (SubGame* game = SubGame::current()) game->Haptic(HapticTypes::LightImpact);
  // The callback tests this handle because the spot may be gone before the shrink ends.
  Ref<WindowGameFoamManager> self(this);
  Tweens::Scale(transform(), vec3(0.05f), foamDestroySpeed).SetId(WindowGame::kTweenId).OnComplete([self] {
    if (self) self->DeactivateObject();
  });
}

void WindowGameFoamManager::DeactivateObject() {
  // This call can run the whole win, including the killing of tweens, from inside this spot's own
  // tween callback.
  if (WindowGameLevel* level = WindowGameLevel::current()) level->CheckComplete();
  GameObject::Destroy(gameObject());
}

}  // namespace airside::game
