/*
 * Runs the washing on top of the base sub-game. Spawning a level turns the fog off, shows the hint
 * panel and replaces the key; a press that is not over the UI starts play and hides the panel.
 * Both endings stop the running tweens before the base class handles the result.
 */
#include "game/games/passenger/window_cleaning/window_game.h"

#include "engine/camera/virtual_camera.h"
#include "engine/content/templates.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "game/core/camera_manager.h"

namespace airside::game {

void WindowGame::Awake() {
  SubGame::Awake();
  const CameraManager* cameras = CameraManager::Instance();
  if (cameras && cameras->isIphoneX && subGameCamera) subGameCamera->lens.fieldOfView = kTallFieldOfView;
}

void WindowGame::SpawnLevel() {
  SubGame::SpawnLevel();
  SetFogSettings(false, 0, 0);
  if (windowPanel) windowPanel->SetActive(true);
  // Removed before the template is tried, so the previous level's key does not outlast a failed
  // spawn.
  if (spawnedKey) GameObject::Destroy(spawnedKey.Get());
  RandomSource& random = context.Random();
  // Picked in the sub-game's local space: x from -3.25 to 3.25, y from 3 to 7.5, always at depth
  // 9.
  vec3 at{random.Range(-kKeyMaxX, kKeyMaxX), random.Range(kKeyMinY, kKeyMaxY), kKeyZ};
  GameObject* copy = Templates::Instantiate(key, transform());
  if (!copy) {
    airside::Log::Error("Window cleaning: key template '" + key + "' could not be spawned; this level has no key");
    return;
  }
  copy->transform()->SetLocalPosition(at);
  copy->transform()->SetLocalScale(vec3(kKeyScale));
  spawnedKey = copy;
}

void WindowGame::Update() {
  if (!Input::GetMouseButtonDown(0) || ui::EventSystem::IsPointerOverGameObject()) return;
  state = State::play;
  if (windowPanel) windowPanel->SetActive(false);
}

void WindowGame::KillTweens() {
  Tweens::Kill(kTweenId);
  // The passenger's turn towards the pilots is finished, not dropped, so the cheer faces them.
  Tweens::Kill(kWheelTweenId, true);
}

void WindowGame::Win() {
  KillTweens();
  SubGame::Win();
}

void WindowGame::GameOver() {
  KillTweens();
  SubGame::GameOver();
}

}  // namespace airside::game
