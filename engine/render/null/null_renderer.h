#pragma once
// The headless back end: counts what a GPU back end would issue (one draw per command and per non-empty
// interface batch) and draws nothing.
#include "engine/render/renderer.h"

namespace airside {

class NullRenderer final : public Renderer {
 public:
  void Render(RenderFrame& frame) override;
};

}  // namespace airside
