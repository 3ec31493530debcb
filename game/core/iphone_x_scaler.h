#pragma once
// Decides once, before any level loads, whether the screen is tall (height / width above 1.9) and, if so,
// marks it on the camera manager and shrinks the interface parts that would not fit.
#include "engine/camera/camera.h"
#include "engine/core/component.h"

namespace airside::ui {
class Canvas;
}

namespace airside::game {

class IPhoneXScaler : public Component {
 public:
  int cameraHeight = 0;
  int cameraWidth = 0;
  float cameraRatio = 0;
  float iPhoneXRatio = 0;
  Ref<ui::Canvas> mainCanvasScaler;
  Ref<Camera> currentCamera;

  static constexpr double kTallRatio = 1.9;
  // Strictly above 1.9 counts as tall.
  static bool IsTall(int pixelHeight, int pixelWidth);

  void Start() override;
};

}  // namespace airside::game
