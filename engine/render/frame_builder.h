#pragma once
// Turns the enabled renderers into a RenderFrame: per camera (by depth, render-texture cameras first) it
// culls by layer and view frustum, draws each round primitive at the detail its size on screen needs, groups
// opaque meshes into one command per mesh and kind of surface (texture, lit), and sorts transparent things
// back to front. Shared by every back end.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/render_frame.h"

namespace airside {

class Camera;
class Material;
class MeshRenderer;
class RenderSystem;

class FrameBuilder {
 public:
  void Build(RenderSystem& system, RenderFrame& frame);

 private:
  struct Item {
    const Mesh* mesh;
    TextureId texture;
    bool lit;
    uint32_t renderer;  // index into the per-frame instance cache
    float depth;
    // Draws in one instanced call with `other`.
    bool Joins(const Item& other) const { return mesh == other.mesh && texture == other.texture && lit == other.lit; }
  };
  // Per mesh renderer, this frame.
  struct RendererFrame {
    InstanceData instance;
    const Material* material = nullptr;
    const MeshLibrary::DetailLevels* detail = nullptr;  // a round primitive's coarser meshes
    float roundRadius = 0;                              // world radius of its round part
    bool usable = false;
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
  // Adds a command of CPU-built geometry, or extends the last one when it draws the same way.
  void PushDynamic(RenderFrame& frame, const DrawCommand& cmd);
  // The mesh drawn for renderer `index` by this pass (its detail level when it is a round primitive).
  const Mesh* MeshFor(const MeshRenderer& r, uint32_t index, const CameraPass& pass, const mat4& viewProjection) const;

  std::vector<RendererFrame> renderers_;
  uint32_t passFirstCommand_ = 0;
  std::vector<Item> opaque_;
  std::vector<std::pair<float, DrawCommand>> opaqueBatches_;  // nearest depth, command
  std::vector<Item> transparentItems_;
  std::vector<Transparent> transparent_;
  std::vector<Camera*> cameras_;
  std::vector<vec3> linePoints_;
};

}  // namespace airside
