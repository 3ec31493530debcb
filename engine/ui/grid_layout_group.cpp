/*
 * Places the children in equal cells. GridSize settles the column and row counts from the
 * constraint, then SetLayout aligns the whole block within the padding and turns each child's
 * index into a cell. Offsets run from the left and top padding.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace airside::ui {

void GridLayoutGroup::GridSize(int n, vec2 box, int& columns, int& rows) const {
  columns = rows = 0;
  if (n <= 0) return;
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = std::min(count, n);
      // Rounds up, so 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
      rows = (n + count - 1) / count;
      return;
    case Constraint::FixedRowCount:
      rows = std::min(count, n);
      columns = (n + count - 1) / count;
      return;
    case Constraint::Flexible: {
      float inner = box.x - padding.left - padding.right;
      // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 wide with cells
      // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing a
      // column that fits exactly.
      int fit = int(std::floor((inner + spacing.x + 0.001f) / std::max(1e-3f, cellSize.x + spacing.x)));
      fit = std::max(1, fit);
      if (startAxis == Axis::Horizontal) {
        columns = std::min(fit, n);
        rows = (n + columns - 1) / columns;
      } else {
        float innerY = box.y - padding.top - padding.bottom;
        int fitY = std::max(1, int(std::floor((innerY + spacing.y + 0.001f) / std::max(1e-3f, cellSize.y + spacing.y))));
        rows = std::min(fitY, n);
        columns = (n + rows - 1) / rows;
      }
      return;
    }
  }
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
  const auto& kids = LayoutChildren(self);
  int n = int(kids.size()), columns = 0, rows = 0;
  Rect box = self.cachedRect();
  GridSize(n, {box.width, box.height}, columns, rows);
  // With no children both counts are 0, and the divisions below would fail.
  if (n == 0) return;
  vec2 block{float(columns) * cellSize.x + float(columns - 1) * spacing.x,
             float(rows) * cellSize.y + float(rows - 1) * spacing.y};
  vec2 avail{box.width - padding.left - padding.right, box.height - padding.top - padding.bottom};
  vec2 f = AlignmentFractions();
  vec2 start{padding.left + (avail.x - block.x) * f.x, padding.top + (avail.y - block.y) * f.y};
  for (int i = 0; i < n; ++i) {
    bool byColumn = startAxis == Axis::Vertical;
    // With 3 columns filled by rows, child 4 lands in column 1, row 1.
    int col = byColumn ? i / rows : i % columns;
    int row = byColumn ? i % rows : i / columns;
    Place(*kids[size_t(i)], start + vec2(float(col) * (cellSize.x + spacing.x), float(row) * (cellSize.y + spacing.y)),
          cellSize);
  }
}

}  // namespace airside::ui
