/*
 * Runs one round of rope laying. SpawnLevel picks a layout of the yard and hands the rope and this
 * game to its barrels and obstacles, which report back through currentGoalAmount and isOnObstacle.
 * Barrels call CheckGoalAmounts to refresh the finish marker, and the finish calls CheckWin when
 * the player enters it. CheckWin tests the goal again for itself, swaps the player for the
 * cheering figure and schedules Win.
 */
#include "game/games/passenger/rope_around/rope_around_game.h"

#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/games/passenger/rope_around/joystick_controller.h"
#include "game/games/passenger/rope_around/rope_around_level.h"

namespace airside::game {

RopeAroundGame* RopeAroundGame::current() { return ComponentAs<RopeAroundGame>(SubGame::current()); }

// With a rotation of 3, level 7 gives ceil(7 / 3) - 1 = 2, and level 10 gives 3, which loops to 0
// over 3 layouts. The double modulo keeps negative numbers in range too: level 0 gives -1, which
// becomes 2.
int RopeAroundGame::LayoutIndexFor(int level, int rotationSize, bool standAlone, int layouts) {
  if (layouts <= 0) return 0;
  int n = level;
  if (!standAlone) n = int(std::ceil(double(level) / double(std::max(rotationSize, 1)))) - 1;
  return ((n % layouts) + layouts) % layouts;
}

void RopeAroundGame::SpawnLevel() {
  SubGame::SpawnLevel();
  SetFogSettings(false, 0, 0);
  if (context.tallScreen && subGameCamera) {
    // Tall screens are narrower: step back along the view so the yard's sides stay in sight.
    Transform* t = subGameCamera->transform();
    t->SetPosition(t->position() - t->forward() * kTallScreenStepBack);
  }
  isOnObstacle = false;
  hasWon = false;
  currentGoalAmount = 0;
  currentLevel = RopeAroundLevel::current();
  RopeAroundLevel* level = currentLevel.Get();
  if (!level) {
    airside::Log::Error("Rope around: the level has no yard component; nothing to play");
    return;
  }
  finish = level->finish;
  // Switch every layout off first, so that only the chosen one is active afterwards.
  for (auto& layout : level->layouts)
    if (layout) layout->gameObject()->SetActive(false);
  layoutIndex = LayoutIndexFor(spawnIndex, context.rotationSize, playOnAwake, int(level->layouts.size()));
  if (rope) rope->SetMaterialColor(runtimeLevel.colors.player);
  if (level->groundMeshRenderer) level->groundMeshRenderer->material()->color = runtimeLevel.colors.ground;
  RopeAroundLevelLayout* layout =
      layoutIndex < int(level->layouts.size()) ? level->layouts[size_t(layoutIndex)].Get() : nullptr;
  if (!layout) {
    airside::Log::Error("Rope around: the yard has no layout " + std::to_string(layoutIndex));
    return;
  }
  layout->gameObject()->SetActive(true);
  finalGoalAmount = int(layout->barrels.size());
  // Pieces leave the template without these references, and RopeAroundPiece::FixedUpdate does
  // nothing until its rope is set.
  for (auto& b : layout->barrels)
    if (b) {
      b->rope = rope;
      b->ropeAroundGame = this;
    }
  for (auto& o : layout->obstacles)
    if (o) {
      o->rope = rope;
      o->ropeAroundGame = this;
    }
  if (joystickController) joystickController->StartStopController(true);
}

void RopeAroundGame::Update() {
  SubGame::Update();
  if (Input::GetMouseButton(0) && !ui::EventSystem::IsPointerOverGameObject() && state == State::pause)
    state = State::play;
}

void RopeAroundGame::OnEnd() {
  SubGame::OnEnd();
  if (joystickController) joystickController->StartStopController(false);
  if (joystickObject) joystickObject->SetActive(false);
}

void RopeAroundGame::CheckGoalAmounts() {
  RopeAroundLevel* level = currentLevel.Get();
  if (level && level->finishIndicator) level->finishIndicator->SetActive(FinishOpen());
}

void RopeAroundGame::CheckWin() {
  if (hasWon || !FinishOpen()) return;
  Invoke("Win", kWinDelay, [this] { Win(); });
  // Latches the win: entering the finish again during the 2.5 seconds before Win cannot schedule
  // it twice.
  hasWon = true;
  RopeAroundLevel* level = currentLevel.Get();
  // Move the rope's end from the player to the finish before the player is switched off below.
  if (rope && finish) rope->Tie(finish->transform(), vec3(0));
  if (!level) return;
  if (level->winFx) level->winFx->SetActive(true);
  if (player) player->SetActive(false);
  if (level->winPlayer) {
    level->winPlayer->SetActive(true);
    if (auto* animator = level->winPlayer->GetComponentInChildren<Animator>()) animator->SetTrigger("win1");
  }
  if (level->finishIndicator) level->finishIndicator->SetActive(false);
}

}  // namespace airside::game
