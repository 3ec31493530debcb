/*
 * Moves a virtual camera after its targets and reports the pose it wants shown. Shake is added
 * only to the reported pose, never to the transform, so it can't build up from frame to frame.
 */
#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera_system.h"

namespace airside {

CameraPose VirtualCamera::State() const {
  const Transform* t = transform();
  CameraPose pose;
  pose.position = t->position();
  pose.rotation = t->rotation();
  pose.lens = lens;
  if (noise.amplitudeGain != 0) {
    CameraNoise::Offset o = noise.Sample(noiseTime_);
    // The offset is camera-local, so it must be turned by the unshaken rotation before that
    // rotation changes below.
    pose.position += pose.rotation * o.position;
    pose.rotation = glm::normalize(pose.rotation * math::Euler(o.eulerDegrees));
  }
  return pose;
}

bool VirtualCamera::IsLive() const {
  for (const Ref<CameraBrain>& b : VirtualCameraSystem::Current().brains())
    if (b && b->ActiveVirtualCamera() == this) return true;
  return false;
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  Transform* t = transform();
  // Follow goes first, so LookAt aims from the new position.
  if (Transform* f = Follow.Get()) t->SetPosition(f->position() + followOffset);
  if (Transform* l = LookAt.Get()) {
    vec3 to = l->position() - t->position();
    // A target at the camera's own position gives no direction; the old rotation stays.
    if (glm::dot(to, to) > 1e-10f) t->SetRotation(math::LookRotation(glm::normalize(to)));
  }
  noiseTime_ += deltaTime * noise.frequencyGain;
}

void VirtualCamera::OnEnable() {
  auto& sys = VirtualCameraSystem::Current();
  // Numbered on every enable, so re-enabling a camera makes it win ties.
  activationSequence_ = sys.NextActivation();
  sys.Register(this);
}

void VirtualCamera::OnDisable() { VirtualCameraSystem::Current().Unregister(this); }

}  // namespace airside
