/*
 * Each step asks the camera system for the live virtual camera, starts or advances a blend when
 * that choice changes, and writes the resulting pose to this object's transform and Camera. The
 * last pose written is kept as the starting point of the next blend.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera_system.h"
#include "engine/core/game_object.h"

namespace airside {

static float EaseInOut(float t) {
  t = math::Clamp01(t);
  return t * t * (3 - 2 * t);
}

float CameraBrain::BlendWeight() const {
  // Also guards the division below. A quarter of the way through, the eased weight is 0.156.
  if (!blending_ || blendDuration_ <= 0) return 1;
  return EaseInOut(blendElapsed_ / blendDuration_);
}

void CameraBrain::OnEnable() { VirtualCameraSystem::Current().Register(this); }
void CameraBrain::OnDisable() {
  VirtualCameraSystem::Current().Unregister(this);
  blending_ = false;
}

void CameraBrain::ManualUpdate(float deltaTime) {
  VirtualCamera* live = VirtualCameraSystem::Current().HighestPriority();
  if (!live) {
    // Nothing to show: the camera stays where it was, and the next camera blends in from here.
    active_.Reset();
    blending_ = false;
    return;
  }
  if (!(active_ == live)) {
    active_ = live;
    // The very first pose has nothing to blend from, so it cuts.
    if (hasOutput_ && defaultBlendTime > 0) {
      blendFrom_ = output_;  // mid-blend too: start from what is on screen, never jump
      blending_ = true;
      // Time isn't advanced on this step, so the first blended frame repeats the old pose exactly.
      blendElapsed_ = 0;
      blendDuration_ = defaultBlendTime;
    } else {
      blending_ = false;
    }
  } else if (blending_) {
    blendElapsed_ += deltaTime;
    if (blendElapsed_ >= blendDuration_) blending_ = false;
  }
  // Read every step, so a blend follows a target that is still moving.
  CameraPose target = live->State();
  Apply(blending_ ? CameraPose::Lerp(blendFrom_, target, BlendWeight()) : target);
}

void CameraBrain::Apply(const CameraPose& pose) {
  output_ = pose;
  hasOutput_ = true;
  transform()->SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* cam = GetComponent<Camera>()) {
    cam->fieldOfView = pose.lens.fieldOfView;
    cam->orthographicSize = pose.lens.orthographicSize;
  }
}

}  // namespace airside
