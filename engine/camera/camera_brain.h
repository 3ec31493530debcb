#pragma once
// CameraBrain: sits on the rendering camera and drives it from the live virtual camera. A change of live
// camera blends position, rotation and lens from the camera's pose at that moment to the new camera over
// defaultBlendTime seconds (ease in-out); a blend time of 0 cuts. Runs after LateUpdate.
#include "engine/camera/camera_pose.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"

namespace airside {

class CameraBrain : public Component {
 public:
  float defaultBlendTime = 2;   // seconds
  bool ignoreTimeScale = false; // true: blends keep running while the time scale is 0

  bool IsBlending() const { return blending_; }
  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  // Eased progress of the current blend (1 when not blending).
  float BlendWeight() const;
  // The pose written to the camera this frame.
  const CameraPose& CurrentPose() const { return output_; }

  // One step of the brain; the camera system calls it each frame after LateUpdate.
  void ManualUpdate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(const CameraPose& pose);

  Ref<VirtualCamera> active_;
  CameraPose blendFrom_;
  CameraPose output_;
  bool hasOutput_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
};

}  // namespace airside
