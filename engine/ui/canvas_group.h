#pragma once
// CanvasGroup: fades a whole subtree (alpha multiplies down the tree) and switches its interaction.
// A group that is invisible (alpha 0) or does not block raycasts lets the pointer through.
#include "engine/core/component.h"

namespace airside::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace airside::ui
