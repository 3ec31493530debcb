#pragma once
// A full-view overlay that flashes in and fades out each time it is enabled (the red fail flash).
#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace airside::game {

class ScreenFlash : public Component {
 public:
  Ref<MeshRenderer> overlay;
  float startAlpha = 0.6f;
  float duration = 0.8f;

  void OnEnable() override;
};

}  // namespace airside::game
