#include "game/core/iphone_x_scaler.h"

#include "game/core/camera_manager.h"
#include "game/core/panel_links.h"

namespace airside::game {

bool IPhoneXScaler::IsTall(int pixelHeight, int pixelWidth) {
  if (pixelWidth <= 0) return false;
  // The ratio is taken in single precision first, as the stored ratio is, then compared in double.
  float ratio = float(pixelHeight) / float(pixelWidth);
  return double(ratio) > kTallRatio;
}

void IPhoneXScaler::Start() {
  if (!currentCamera) currentCamera = Camera::main();
  Camera* camera = currentCamera.Get();
  if (!camera) return;
  cameraHeight = camera->pixelHeight();
  cameraWidth = camera->pixelWidth();
  cameraRatio = camera->aspect();
  iPhoneXRatio = cameraWidth > 0 ? float(cameraHeight) / float(cameraWidth) : 0;
  if (!IsTall(cameraHeight, cameraWidth)) return;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->isIphoneX = true;
  panel_links::ApplyTallScreenLayout();
}

}  // namespace airside::game
