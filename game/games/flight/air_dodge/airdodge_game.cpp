/*
 * Runs one flight from the waiting screen to its win or loss. SpawnLevel prepares the scene while
 * the state stays at pause, and the first accepted press in Update sets play, starts the level's
 * spawners and begins the clock. That clock is the progress bar's tween: its completion calls Win.
 * A hit pauses it through CheckContinue, and Continue resumes it.
 */
#include "game/games/flight/air_dodge/airdodge_game.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/data_manager.h"
#include "game/games/flight/air_dodge/airdodge_controller.h"
#include "game/games/flight/air_dodge/airdodge_game_panel.h"
#include "game/games/flight/air_dodge/airdodge_level.h"
#include "game/games/flight/air_dodge/loop_spawner.h"
#include "game/sdk/analytics.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/menu_manager.h"

namespace airside::game {

// With a minimum of 10, level 3 lasts 13 s, level 12 is clamped to 17 s, and a negative level
// gives 10 s.
float AirdodgeGame::LevelDurationFor(float minimum, int level) {
  return minimum + std::floor(float(std::clamp(level, 0, 7)));
}

void AirdodgeGame::KillFlightTweens() {
  Tweens::Kill(AirdodgeController::kTweenId);
  Tweens::Kill(kProgressId);
  Tweens::Kill(LoopSpawner::kTweenId);
}

void AirdodgeGame::OnInit(int _subGameLevel, int _subGameCount) {
  SubGame::OnInit(_subGameLevel, _subGameCount);
  // Set after the base call so that pause is the state that stands; Update waits for it before
  // accepting the starting press.
  state = State::pause;
}

void AirdodgeGame::SpawnLevel() {
  SubGame::SpawnLevel();
  isStarted = false;
  SetFogSettings(true, 100, 150);
  // Read after the base SpawnLevel, so that it refers to the level just spawned.
  airdodgeLevel = AirdodgeLevel::current();
  if (AirdodgeLevel* level = airdodgeLevel.Get(); level && level->birds) level->birds->SetActive(false);
  // Steering still waits for the play state, so the plane doesn't follow the finger before the
  // start.
  if (AirdodgeController* controller = airdodgeController.Get()) controller->canRun = true;
  DataManager* data = DataManager::Instance();
  if (AirdodgeGamePanel* panel = airdodgeGamePanel.Get()) {
    panel->SetLevelDisplays(data ? data->GetLevel() : spawnIndex);
    panel->Open();
  }
  if (winFx) winFx->SetActive(false);
  if (endObject) endObject->SetActive(false);
  if (context.tallScreen && subGameCamera) subGameCamera->transform()->SetLocalPosition({0, 1, -12.5f});
}

namespace {

// True only if the topmost graphic under the pointer is the play button or one of its children,
// and the button is active in the hierarchy.
bool PressOnStartButton() {
  MenuManager* menu = MenuManager::Instance();
  InGamePanel* hud = menu ? menu->GetPanel<InGamePanel>() : nullptr;
  GameObject* play = hud && hud->playButton ? hud->playButton->gameObject() : nullptr;
  if (!play || !play->activeInHierarchy()) return false;
  // Only where nothing lies over it: a panel opened above the HUD (the slot machine's lever stands where the
  // start button does) keeps its presses.
  auto* canvases = Engine::Current().FindSystem<ui::CanvasSystem>();
  ui::Graphic* top = canvases ? canvases->Raycast(Input::mousePosition()) : nullptr;
  return top && (top->gameObject() == play || top->transform()->IsChildOf(play->transform()));
}

}  // namespace

void AirdodgeGame::Update() {
  SubGame::Update();
  // isStarted keeps a press during a later pause from starting the same flight again.
  if (!Input::GetMouseButtonDown(0) || state != State::pause || isStarted) return;
  // A press on the interface is meant for it (the HUD's store or settings button), by mouse or finger alike:
  // starting the flight under it would take the HUD's buttons away before their release. The start button
  // is the one piece of interface whose press starts the flight.
  if (ui::EventSystem::IsPointerOverGameObject() && !PressOnStartButton()) return;
  state = State::play;
  if (AirdodgeLevel* level = airdodgeLevel.Get()) level->InitLevel();
  // Must precede StartFillBar and the Invoke, which both read levelDuration. For a 13 s level the
  // end marker is released after 7 s.
  levelDuration = LevelDurationFor(minLevelDuration, spawnIndex);
  isStarted = true;
  StartFillBar();
  if (tutorial) tutorial->SetActive(false);
  Invoke("StartWinSequence", levelDuration - kEndMarkerLead, [this] { StartWinSequence(); });
}

void AirdodgeGame::StartFillBar() {
  AirdodgeGamePanel* panel = airdodgeGamePanel.Get();
  ui::Image* bar = panel ? panel->fillBar.Get() : nullptr;
  if (!bar) return;
  // The callback holds a Ref rather than this, so a game destroyed before the bar fills is not
  // called.
  Ref<AirdodgeGame> self(this);
  ui::UiTweens::FillAmount(bar, 1, levelDuration).SetEase(Ease::Linear).SetId(kProgressId).OnComplete([self] {
    if (self) self->Win();
  });
}

void AirdodgeGame::StartWinSequence() {
  if (GameObject* marker = endObject.Get()) {
    // Switching off first makes activation happen afresh even if the marker was already on.
    marker->SetActive(false);
    marker->SetActive(true);
  }
}

// Continue reverses both steps: canRun at once, the colliders only after the immunity delay.
void AirdodgeGame::OnEnd() {
  SubGame::OnEnd();
  if (AirdodgeController* controller = airdodgeController.Get()) {
    controller->canRun = false;
    controller->DisableColliders();
  }
}

void AirdodgeGame::Win() {
  SubGame::Win();
  // Has to run before WinMove, whose tweens use the same id as the steering and would be killed
  // with it. GameOver keeps the same order for FailMove.
  KillFlightTweens();
  if (AirdodgeController* controller = airdodgeController.Get()) controller->WinMove();
  if (winFx) winFx->SetActive(true);
}

void AirdodgeGame::GameOver() {
  SubGame::GameOver();
  KillFlightTweens();
  if (AirdodgeController* controller = airdodgeController.Get()) controller->FailMove();
}

void AirdodgeGame::CheckContinue() {
  SubGame::CheckContinue();
  MirelSdk::Analytics::LogAttributionEvent(kDiedEvent);
  // Holds the clock, so the level can't be won while the second chance is pending.
  Tweens::Pause(kProgressId);
}

void AirdodgeGame::Continue() {
  SubGame::Continue();
  Tweens::Play(kProgressId);
  if (AirdodgeController* controller = airdodgeController.Get()) {
    controller->canRun = true;
    controller->EnableColliers();
  }
}

void AirdodgeGame::ClearPreviousLevel() {
  // Stops the tweens before the base clears the level, while their targets still exist.
  KillFlightTweens();
  SubGame::ClearPreviousLevel();
}

}  // namespace airside::game
