// Layout groups place the active children of their element.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/linear_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace airside::ui::testing {
namespace {

using LayoutGroupTest = UiFixture;

// Children are created with their own small sizes and positions, and the group overrides these
// during the step, so the screen rectangles are read only afterwards. The second half calls
// GridSize directly to check the column and row counts without placing anything.
TEST_F(LayoutGroupTest, GridFillsRowsOfActiveChildrenAlignedInThePaddedBox) {
  // 1000 x 1000 centred: from (40, 460) to (1040, 1460) on the screen.
  RectTransform* board = Element("Board", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
  GridLayoutGroup* grid = board->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 200};
  grid->spacing = {20, 20};
  grid->padding = {10, 10, 10, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->childAlignment = TextAnchor::UpperCenter;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Element("Cell", board, {0.5f, 0.5f}, {0, 0}, {10, 10}));
  cells[1]->gameObject()->SetActive(false);  // skipped: the others close up
  engine.Step(1 / 60.f);

  const int order[] = {0, 2, 3, 4};
  for (int k = 0; k < 4; ++k) {
    Rect r = cells[size_t(order[k])]->screenRect();
    // The 180 is 10 of padding plus (980 - 640) / 2 = 170. The fourth active child starts row 1 at
    // the same left edge: the block is centred as a whole, not row by row.
    int col = k % 3, row = k / 3;
    // Block of 3 cells is 640 wide: centred in the 980 wide padded box it starts 180 in.
    EXPECT_NEAR(r.x, 40 + 180 + col * 220, 0.01f) << k;
    EXPECT_NEAR(r.y + r.height, 1460 - 10 - row * 220, 0.01f) << k;
    EXPECT_NEAR(r.width, 200, 0.01f);
  }

  int columns = 0, rows = 0;
  grid->constraint = GridLayoutGroup::Constraint::Flexible;
  grid->padding = {};
  // Four columns need 4 * 200 + 3 * 20 = 860, five would need 1080, so four fit in 1000 and nine
  // cells take three rows.
  grid->GridSize(9, {1000, 1000}, columns, rows);
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(rows, 3);
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 2;
  // Five cells over two fixed rows round up to three columns.
  grid->GridSize(5, {1000, 1000}, columns, rows);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(rows, 2);
}

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenAndCanControlTheirWidth) {
  RectTransform* list = Element("List", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 1000});
  VerticalLayoutGroup* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  v->childAlignment = TextAnchor::MiddleCenter;
  v->childControlWidth = true;
  RectTransform* a = Element("A", list, {0.5f, 0.5f}, {0, 0}, {100, 100});
  RectTransform* b = Element("B", list, {0.5f, 0.5f}, {0, 0}, {100, 200});
  engine.Step(1 / 60.f);
  // 310 tall in all, centred in 1000: the first starts 345 below the top (1460).
  Rect ra = a->screenRect(), rb = b->screenRect();
  // The height is 100 + 10 + 200 = 310, and (1000 - 310) / 2 = 345.
  EXPECT_NEAR(ra.y + ra.height, 1460 - 345, 0.01f);
  EXPECT_NEAR(rb.y + rb.height, 1460 - 345 - 110, 0.01f);
  // Only the width is controlled, so B keeps its own height.
  EXPECT_NEAR(rb.height, 200, 0.01f);
  EXPECT_NEAR(ra.width, 600, 0.01f);
  EXPECT_NEAR(ra.x, 240, 0.01f);
}

}  // namespace
}  // namespace airside::ui::testing
