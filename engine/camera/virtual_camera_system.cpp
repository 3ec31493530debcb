/*
 * Holds weak lists of virtual cameras and brains, which add and remove themselves as they are
 * enabled and disabled. Once per late frame it updates the virtual cameras, then steps the brains,
 * which call back here to find the camera to show.
 */
#include "engine/camera/virtual_camera_system.h"

#include <algorithm>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace airside {

VirtualCameraSystem& VirtualCameraSystem::Current() { return Engine::Current().System<VirtualCameraSystem>(); }

template <class T>
static void AddOnce(std::vector<Ref<T>>& list, T* item) {
  // Registering twice leaves a single entry.
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.push_back(Ref<T>(item));
}
template <class T>
static void Remove(std::vector<Ref<T>>& list, T* item) {
  Ref<T> ref(item);
  // Entries whose object is gone are swept out on the same pass.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r == ref || !r; }), list.end());
}

void VirtualCameraSystem::Register(VirtualCamera* camera) { AddOnce(cameras_, camera); }
void VirtualCameraSystem::Unregister(VirtualCamera* camera) { Remove(cameras_, camera); }
void VirtualCameraSystem::Register(CameraBrain* brain) { AddOnce(brains_, brain); }
void VirtualCameraSystem::Unregister(CameraBrain* brain) { Remove(brains_, brain); }

VirtualCamera* VirtualCameraSystem::HighestPriority() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& r : cameras_) {
    VirtualCamera* c = r.Get();
    // The list may still hold dead, inactive or soon to be destroyed cameras, so each is checked
    // before it can win.
    if (!c || !c->isActiveAndEnabled() || c->destroyPending()) continue;
    // Priority decides first; with two cameras at 10, the larger activation number wins.
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationSequence() > best->activationSequence()))
      best = c;
  }
  return best;
}

void VirtualCameraSystem::OnLateFrame() {
  float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  bool anyUnscaled = false;
  // One brain that ignores the time scale puts the noise of all virtual cameras on unscaled time.
  for (const Ref<CameraBrain>& b : brains_)
    if (b && b->ignoreTimeScale) anyUnscaled = true;
  // Noise runs on the clock of the brains that show it; scaled unless a brain ignores the time scale.
  float cameraDelta = anyUnscaled ? unscaled : scaled;
  // All cameras move before any brain reads them; the other order would show follow targets a
  // frame late. Indexing also stays valid if a list grows during the loop.
  for (size_t i = 0; i < cameras_.size(); ++i)
    if (VirtualCamera* c = cameras_[i].Get(); c && c->isActiveAndEnabled()) c->UpdateCameraState(cameraDelta);
  for (size_t i = 0; i < brains_.size(); ++i)
    if (CameraBrain* b = brains_[i].Get(); b && b->isActiveAndEnabled())
      b->ManualUpdate(b->ignoreTimeScale ? unscaled : scaled);
}

}  // namespace airside
