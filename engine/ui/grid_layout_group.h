#pragma once
// GridLayoutGroup: active children in cells of one size, filled row by row (or column by column),
// the whole grid aligned inside the padded box.
#include "engine/ui/layout_group.h"

namespace airside::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };

  vec2 cellSize{100, 100};
  vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Axis startAxis = Axis::Horizontal;

  void SetLayout(RectTransform& self) override;
  // Columns and rows used for n children in a box of the given width and height.
  void GridSize(int n, vec2 box, int& columns, int& rows) const;
};

}  // namespace airside::ui
