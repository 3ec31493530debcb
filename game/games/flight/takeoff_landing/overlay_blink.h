#pragma once
// The cockpit warning overlay's blink: its renderers pulse in alpha, from the start whenever restarted.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace airside::game {

class OverlayBlink : public Component {
 public:
  float period = 0.7f;
  float minAlpha = 0.25f;
  float maxAlpha = 0.85f;
  std::vector<Ref<MeshRenderer>> renderers;

  void OnEnable() override { Restart(); }
  void Restart();
  void Update() override;
  float elapsed() const { return elapsed_; }

 private:
  void Apply();
  float elapsed_ = 0;
};

}  // namespace airside::game
