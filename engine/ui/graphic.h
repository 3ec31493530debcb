#pragma once
// Graphic: an interface element that draws (Image, Text) and, with raycastTarget, catches the pointer.
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace airside::ui {

class UiMeshBuilder;

class Graphic : public UIBehaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplied onto the colour at draw time; buttons use it for their pressed and disabled looks.
  Color tint = Color::White();

  // Appends this element's triangles; rect is the element's box in its own space, alpha the group alpha.
  virtual void Populate(UiMeshBuilder& mesh, const Rect& rect, float alpha) = 0;

 protected:
  vec4 DrawColor(Color c, float alpha) const {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
  }
};

}  // namespace airside::ui
