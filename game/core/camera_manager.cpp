/*
 * Selects a view by activating the game object of one virtual camera. Each switch first turns all
 * four off, so the previous view needs no tracking, and an unset camera is skipped.
 */
#include "game/core/camera_manager.h"

#include "engine/core/game_object.h"

namespace airside::game {

namespace {
void SetCameraActive(const Ref<VirtualCamera>& camera, bool active) {
  if (camera) camera->gameObject()->SetActive(active);
}
}  // namespace

// Leaves the end, store and menu cameras as they are; a null argument leaves no game camera on.
void CameraManager::ChangeGameCameraWithSubGameCamera(VirtualCamera* _subGameCamera) {
  SetCameraActive(gameCamera, false);
  gameCamera = _subGameCamera;
  SetCameraActive(gameCamera, true);
}

void CameraManager::CloseAllCameras() {
  for (auto* camera : {&gameCamera, &endCamera, &storeCamera, &menuCamera}) SetCameraActive(*camera, false);
}

void CameraManager::SwitchToGameCamera() {
  CloseAllCameras();
  SetCameraActive(gameCamera, true);
}
void CameraManager::SwitchToStoreCamera() {
  CloseAllCameras();
  SetCameraActive(storeCamera, true);
}
void CameraManager::SwitchToEndCamera() {
  CloseAllCameras();
  SetCameraActive(endCamera, true);
}
void CameraManager::SwitchToMenuCamera() {
  CloseAllCameras();
  SetCameraActive(menuCamera, true);
}

}  // namespace airside::game
