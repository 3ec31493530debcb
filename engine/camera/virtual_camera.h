#pragma once
// VirtualCamera: a placed view the camera brain can blend the rendering camera to. The live one is the
// enabled virtual camera with the highest priority; on a tie the one activated last wins. Activate and
// deactivate it like any object (SetActive / SetEnabled).
#include <cstdint>

#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_pose.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace airside {

class VirtualCamera : public Component {
 public:
  int priority = 10;
  LensSettings lens;
  CameraNoise noise;
  // Optional targets: Follow places the camera at the target plus followOffset (world space); LookAt turns it
  // towards the target. Both write this object's transform, so game code reads where the camera really is.
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  vec3 followOffset{0, 0, -10};

  // The pose this camera asks for now, noise included.
  CameraPose State() const;
  // Order of the last activation; larger is more recent.
  uint64_t activationSequence() const { return activationSequence_; }
  // Whether a brain currently shows this camera (alone or as the target of a blend).
  bool IsLive() const;

  // Called once per frame by the camera system before the brains: targets, then the noise clock.
  void UpdateCameraState(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t activationSequence_ = 0;
  float noiseTime_ = 0;
};

}  // namespace airside
