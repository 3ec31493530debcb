/*
 * Measures the whole row or column first, then places each child at a running cursor, because
 * alignment needs the total length. One code path serves both directions by indexing vectors with
 * main and cross.
 */
#include "engine/ui/linear_layout_group.h"

#include <algorithm>

namespace airside::ui {

void LinearLayoutGroup::SetLayout(RectTransform& self) {
  const auto& kids = LayoutChildren(self);
  if (kids.empty()) return;
  Rect box = self.cachedRect();
  vec2 avail{box.width - padding.left - padding.right, box.height - padding.top - padding.bottom};
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const float n = float(kids.size());
  // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each.
  const float shared = std::max(0.0f, (avail[main] - spacing * (n - 1)) / n);

  float total = 0;
  for (RectTransform* k : kids) total += controlMain ? shared : k->SizeIn(box)[main];
  total += spacing * (n - 1);

  vec2 f = AlignmentFractions();
  vec2 start{padding.left, padding.top};
  // Negative when the block is longer than the box: a centred one overhangs both ends equally.
  start[main] += (avail[main] - total) * f[main];
  float cursor = 0;
  for (RectTransform* k : kids) {
    vec2 size = k->SizeIn(box);
    if (controlMain) size[main] = shared;
    if (controlCross) size[cross] = avail[cross];
    vec2 topLeft = start;
    topLeft[main] += cursor;
    topLeft[cross] += (avail[cross] - size[cross]) * f[cross];
    Place(*k, topLeft, size);
    cursor += size[main] + spacing;
  }
}

}  // namespace airside::ui
