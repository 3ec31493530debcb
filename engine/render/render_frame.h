#pragma once
// One frame as the back ends see it: camera passes, each a list of draw commands already culled, sorted
// and batched (opaque by mesh and surface kind, transparent back to front), then the interface list. The
// colours of a mesh object travel with its instance, so objects of one mesh and one kind of surface (texture,
// lit or not) draw in one instanced call whatever their materials' colours.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/ui_draw_list.h"

namespace airside {

class Mesh;

struct InstanceData {
  mat4 model{1};
  vec4 normal0{1, 0, 0, 0};  // rows of the normal matrix (inverse transpose of the model's 3x3)
  vec4 normal1{0, 1, 0, 0};
  vec4 normal2{0, 0, 1, 0};
  vec4 color{1};             // the material's main colour
  vec4 emission{0, 0, 0, 0};  // the material's emission (rgb)
};

// Geometry built on the CPU each frame (particles, lines, text), already in world space.
struct DynamicVertex {
  vec3 position;
  vec3 normal;
  vec4 color;
  vec2 uv;
};

struct DrawCommand {
  enum class Kind : uint8_t { MeshInstances, Dynamic };
  Kind kind = Kind::MeshInstances;
  const Mesh* mesh = nullptr;          // MeshInstances: the mesh drawn (a primitive's detail level for its size)
  uint32_t first = 0, count = 0;       // instances (MeshInstances) or vertices as triangles (Dynamic)
  Color color = Color::White();        // Dynamic; mesh instances carry their own
  Color emission = Color::Black();     // Dynamic
  TextureId texture = 0;
  bool alphaTexture = false;           // red channel is coverage (font atlas)
  bool lit = true;
  bool transparent = false;
};

struct CameraPass {
  mat4 view{1}, projection{1};
  vec3 eye{0};
  Color clearColor = Color::Black();
  Rect viewport;            // logical pixels of the target (the screen or a render texture)
  TextureId target = 0;     // 0: the screen
  int targetWidth = 0, targetHeight = 0;
  uint32_t firstCommand = 0, commandCount = 0;
};

struct FrameLighting {
  vec3 lightDirection{0, -1, 0};  // the way the light travels
  Color lightColor = Color::White();
  float lightIntensity = 1;
  Color ambient{0.4f, 0.4f, 0.4f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0, fogEnd = 300;
};

struct RenderStats {
  int cameras = 0;
  int visibleRenderers = 0;
  int culledRenderers = 0;
  int meshBatches = 0;     // opaque batches: one mesh, one kind of surface
  int drawCalls = 0;       // what the back end issued, interface included
  int uiDrawCalls = 0;
  long triangles = 0;
};

struct RenderFrame {
  FrameLighting lighting;
  std::vector<CameraPass> passes;
  std::vector<DrawCommand> commands;
  std::vector<InstanceData> instances;
  std::vector<DynamicVertex> dynamicVertices;
  const UiDrawList* ui = nullptr;
  int screenWidth = 0, screenHeight = 0;  // logical pixels
  RenderStats stats;

  void Clear() {
    passes.clear();
    commands.clear();
    instances.clear();
    dynamicVertices.clear();
    ui = nullptr;
    stats = {};
  }
};

}  // namespace airside
