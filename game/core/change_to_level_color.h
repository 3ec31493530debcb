#pragma once
// Paints its mesh renderers with one colour of the current sub-game's level palette whenever it is enabled.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace Mirel::Runtime {

class ChangeToLevelColor : public airside::Component {
 public:
  enum class ColorElement { background = 0, player = 1, ground = 2, obstacle = 3, safe = 4 };

  bool changeEmission = false;
  ColorElement colorElement = ColorElement::background;
  std::vector<airside::Ref<airside::MeshRenderer>> meshRenderers;
  airside::Color chosenColor;

  void OnEnable() override { ChangeColor(); }
  // Nothing happens while no sub-game exists. Each renderer gets its own material copy.
  void ChangeColor();
};

}  // namespace Mirel::Runtime
