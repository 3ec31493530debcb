#pragma once
// A rendering back end: draws a prepared RenderFrame. GlRenderer draws with OpenGL; NullRenderer (headless)
// does the same bookkeeping without a GPU, so counts and logic match in both modes.
#include "engine/render/render_frame.h"

namespace airside {

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the frame and fills frame.stats.drawCalls / uiDrawCalls / triangles.
  virtual void Render(RenderFrame& frame) = 0;
  virtual bool isGpu() const { return false; }
};

}  // namespace airside
