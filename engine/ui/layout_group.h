#pragma once
// LayoutGroup: places the active children of its element (those with a RectTransform) during the canvas
// pass, before the children themselves are laid out.
#include <vector>

#include "engine/render/text_layout.h"
#include "engine/ui/ui_behaviour.h"

namespace airside::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UIBehaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Positions the children inside `self`'s current box.
  virtual void SetLayout(RectTransform& self) = 0;

 protected:
  // Active children with a RectTransform, in sibling order (reused between calls).
  const std::vector<RectTransform*>& LayoutChildren(RectTransform& self);
  // Puts a child's top-left corner at `topLeft` (from the parent box's top-left, y down) with the given size.
  static void Place(RectTransform& child, vec2 topLeft, vec2 size);
  // Fractions (0, 0.5, 1) of free space before the block on each axis for the alignment.
  vec2 AlignmentFractions() const;

 private:
  std::vector<RectTransform*> children_;
};

}  // namespace airside::ui
