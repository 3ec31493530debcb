#pragma once
// Keeps the enabled virtual cameras and camera brains of the current engine, and runs the brains after
// LateUpdate so the renderer sees the blended pose of this frame.
#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"

namespace airside {

class VirtualCamera;
class CameraBrain;

class VirtualCameraSystem : public EngineSystem {
 public:
  static VirtualCameraSystem& Current();

  int order() const override { return 100; }  // after other late-frame work that may move targets
  void OnLateFrame() override;

  void Register(VirtualCamera* camera);
  void Unregister(VirtualCamera* camera);
  void Register(CameraBrain* brain);
  void Unregister(CameraBrain* brain);

  // Enabled camera with the highest priority (latest activation on ties), or null.
  VirtualCamera* HighestPriority() const;
  const std::vector<Ref<VirtualCamera>>& cameras() const { return cameras_; }
  const std::vector<Ref<CameraBrain>>& brains() const { return brains_; }
  uint64_t NextActivation() { return ++activations_; }

 private:
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<CameraBrain>> brains_;
  uint64_t activations_ = 0;
};

}  // namespace airside
