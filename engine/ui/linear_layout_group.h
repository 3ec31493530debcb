#pragma once
// Horizontal and vertical layout groups: active children one after the other with spacing, the row or
// column aligned inside the padded box. Children keep their size unless the group controls it: on the
// main axis the free length is shared evenly, on the cross axis the child fills it.
#include "engine/ui/layout_group.h"

namespace airside::ui {

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;

  void SetLayout(RectTransform& self) override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace airside::ui
