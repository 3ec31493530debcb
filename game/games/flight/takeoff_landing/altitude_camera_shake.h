#pragma once
// Shakes the cockpit camera harder the higher the plane climbs above minAltitude, with haptics that come
// faster; above maxAltitude the level is lost.
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"

namespace airside::game {

class AltitudeCameraShake : public Component {
 public:
  float hapticInterval = 0.5f;
  float shakeFrequency = 1;
  float shakeAmplitude = 1.2f;
  float minAltitude = 750;
  float maxAltitude = 1000;
  Ref<VirtualCamera> virtualCamera;
  float nextHapticTime = 0;
  float minToMaxDistance = 0;
  bool canRun = false;

  void Start() override;
  void Update() override;
  // A one-off success haptic (kept for content that wants a bump).
  void ShakeCamera();

 private:
  CameraNoise* Noise() const { return virtualCamera ? &virtualCamera->noise : nullptr; }
};

}  // namespace airside::game
