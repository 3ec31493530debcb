#pragma once
// Chooses which virtual camera the rendering camera blends to: the current sub-game's game camera, or the
// end, store or menu view. isIphoneX marks tall screens (decided once by IPhoneXScaler).
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "game/core/singleton.h"

namespace airside::game {

class CameraManager : public Singleton<CameraManager> {
 public:
  Ref<Camera> mainCamera;
  Ref<VirtualCamera> gameCamera;
  Ref<VirtualCamera> endCamera;
  Ref<VirtualCamera> storeCamera;
  Ref<VirtualCamera> menuCamera;
  bool isIphoneX = false;

  // The previous game camera goes off before the new one comes on, so exactly one game camera is live.
  void ChangeGameCameraWithSubGameCamera(VirtualCamera* _subGameCamera);
  void CloseAllCameras();
  void SwitchToGameCamera();
  void SwitchToStoreCamera();
  void SwitchToEndCamera();
  void SwitchToMenuCamera();
};

}  // namespace airside::game
