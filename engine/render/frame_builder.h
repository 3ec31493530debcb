#pragma once
// Turns the enabled renderers into a RenderFrame: per camera (by depth, render-texture cameras first) it
// culls by layer and view frustum, groups opaque meshes into one command per mesh-and-material batch, and
// sorts transparent things back to front. Shared by every back end.
#include <cstdint>
#include <vector>

#include "engine/render/render_frame.h"

namespace airside {

class Camera;
class RenderSystem;

class FrameBuilder {
 public:
  void Build(RenderSystem& system, RenderFrame& frame);

 private:
  struct Item {
    const Mesh* mesh;
    const Material* material;
    uint32_t renderer;  // index into the per-frame instance cache
    float depth;
  };
  struct Transparent {
    float depth;
    uint32_t kind;   // 0 mesh item, 1 particles, 2 line, 3 text
    uint32_t index;
  };
  void BuildPass(RenderSystem& system, RenderFrame& frame, Camera* camera, CameraPass pass);
  void EmitParticles(RenderSystem& system, RenderFrame& frame, uint32_t index, const CameraPass& pass);
  void EmitLine(RenderFrame& frame, uint32_t index, RenderSystem& system, const CameraPass& pass);
  void EmitText(RenderFrame& frame, uint32_t index, RenderSystem& system);

  std::vector<InstanceData> rendererInstances_;  // one per mesh renderer, this frame
  std::vector<uint8_t> rendererUsable_;
  std::vector<Item> opaque_;
  std::vector<Item> transparentItems_;
  std::vector<Transparent> transparent_;
  std::vector<Camera*> cameras_;
  std::vector<vec3> linePoints_;
};

}  // namespace airside
