#pragma once
// Light: the scene's directional light (the sun). It shines along its transform's forward axis. Without an
// enabled Light a soft default sun is used, so primitives never lose their shape.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {

class Light : public Component {
 public:
  enum class Type { Directional };
  Type type = Type::Directional;
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace airside
