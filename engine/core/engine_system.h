#pragma once
// A module of the engine (physics, tweens, rendering...) hooked into the frame. Systems are created on first
// use through Engine::System<T>() and run in ascending order() within each phase.

namespace airside {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int order() const { return 0; }
  virtual void OnFrameBegin() {}             // after the input poll
  virtual void OnFixedStep(float dt) {}      // after the components' FixedUpdate
  virtual void OnAfterRoutines() {}          // after routines and delayed calls: tweens
  virtual void OnLateFrame() {}              // after LateUpdate: camera brain
  virtual void OnRender() {}
  virtual void OnEndFrame() {}               // after end-of-frame destruction
  virtual void OnSceneUnloaded() {}
};

}  // namespace airside
