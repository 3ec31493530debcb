/*
 * Collects the children a layout acts on and turns positions measured y-down from the box's
 * top-left into anchored ones; the collected list is a member, so the next call overwrites it.
 */
#include "engine/ui/layout_group.h"

namespace airside::ui {

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren(RectTransform& self) {
  children_.clear();
  for (Transform* t : self.transform()->children()) {
    if (!t->gameObject()->activeInHierarchy()) continue;
    if (RectTransform* rt = t->gameObject()->GetComponent<RectTransform>()) children_.push_back(rt);
  }
  return children_;
}

void LayoutGroup::Place(RectTransform& child, vec2 topLeft, vec2 size) {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // Pivot 0.5, size 100 x 40 and topLeft (10, 20) give (60, -40).
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -topLeft.y - (1 - child.pivot.y) * size.y};
}

vec2 LayoutGroup::AlignmentFractions() const {
  int column = int(childAlignment) % 3, row = int(childAlignment) / 3;
  return {float(column) * 0.5f, float(row) * 0.5f};
}

}  // namespace airside::ui
