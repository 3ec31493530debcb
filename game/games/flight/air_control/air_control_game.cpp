#include "game/games/flight/air_control/air_control_game.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/screen.h"
#include "game/games/flight/air_control/air_control_level.h"
#include "game/games/flight/air_control/air_control_panel.h"
#include "game/sdk/analytics.h"

namespace airside::game {

void AirControlGame::SpawnLevel() {
  SubGame::SpawnLevel();
  SetFogSettings(false, 0, 0);
  // The airfield is seen straight from above: flat, so a finger on an aircraft and on the ground below it
  // are the same spot. The view keeps the field's full width on narrow (tall) screens.
  if (Camera* main = Camera::main()) main->orthographic = true;
  if (VirtualCamera* camera = subGameCamera.Get()) {
    float aspect = Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 9.f / 16.f;
    camera->lens.orthographicSize = std::max(45.f, kHalfViewWidth / aspect);
  }
  airControl = AirControlLevel::current();
  if (airControlPanel) airControlPanel->Open();
  if (AirControlLevel* level = airControl.Get()) level->CreateLevel(context.loop);
}

void AirControlGame::StopSpawnPlanes() {
  if (AirControlLevel* level = airControl.Get()) level->StopSpawnPlanes();
}

void AirControlGame::Win() {
  SubGame::Win();
  StopSpawnPlanes();
  if (GameObject* fx = winFx.Get()) fx->SetActive(true);
}

void AirControlGame::GameOver() {
  SubGame::GameOver();
  StopSpawnPlanes();
}

void AirControlGame::CheckContinue() {
  SubGame::CheckContinue();
  MirelSdk::Analytics::LogAttributionEvent(kDiedEvent);
  StopSpawnPlanes();
}

void AirControlGame::Continue() {
  SubGame::Continue();
  if (AirControlLevel* level = airControl.Get()) level->ResumeGame();
}

}  // namespace airside::game
