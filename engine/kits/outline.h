#pragma once
// Outline highlight: while on, the object's renderers glow in the outline colour (emission added on their
// own material copies); off restores what they had. Content switches it from game code.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class MeshRenderer;

class Outline : public Component {
 public:
  float intensity = 0.6f;
  bool includeChildren = true;

  bool isOn() const { return on_; }
  void SetOn(bool on);
  Color color() const { return color_; }
  void SetColor(Color c);

  void OnDisable() override;

 private:
  void Apply();
  void Restore();
  struct Saved {
    Ref<MeshRenderer> renderer;
    Color emission;
  };
  std::vector<Saved> saved_;
  Color color_{1, 0.85f, 0.2f, 1};
  bool on_ = false;
};

}  // namespace airside
