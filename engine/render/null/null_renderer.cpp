/*
 * Adds a frame's draw calls and triangles to its statistics, first for the scene commands and then
 * for the interface batches, if any. The counters are added to, not reset here.
 */
#include "engine/render/null/null_renderer.h"

#include "engine/render/mesh.h"

namespace airside {

void NullRenderer::Render(RenderFrame& frame) {
  for (const DrawCommand& c : frame.commands) {
    if (c.count == 0) continue;
    ++frame.stats.drawCalls;
    // For mesh instances the count is the number of copies: 100 cubes of 12 triangles give 1200.
    // Otherwise three count as one triangle.
    if (c.kind == DrawCommand::Kind::MeshInstances)
      frame.stats.triangles += long(c.mesh->triangleCount()) * c.count;
    else
      frame.stats.triangles += c.count / 3;
  }
  if (frame.ui)
    for (const UiBatch& b : frame.ui->batches)
      if (b.indexCount) {
        ++frame.stats.drawCalls;
        ++frame.stats.uiDrawCalls;
        frame.stats.triangles += b.indexCount / 3;
      }
}

}  // namespace airside
