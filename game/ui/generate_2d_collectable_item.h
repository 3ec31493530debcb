#pragma once
// A burst of interface coin icons: each icon springs out from this element, spins, then flies to a corner
// of the screen (moveToUi) or shrinks away where it is. Icons are made from the `item` template under
// `newMoneyHolder` and destroyed by their own animation.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace airside::game {

class Generate2dCollectableItem : public Component {
 public:
  std::string item;  // template name of the coin icon
  float interval = 0.1f;
  float maxDistance = 5;
  float moveDuration = 1;
  bool moveToUi = false;
  Ref<Component> canvas;
  Ref<ui::RectTransform> newMoneyHolder;
  vec2 screenEndPosition{0};
  float delay = 0;
  float collectDuration = 1;
  float xEndPosition = 0.9f;
  float yEndPosition = 0.95f;

  void OnEnable() override;
  void GenerateItems(int amount);
  void GenerateItem();

  int liveIcons() const;
};

}  // namespace airside::game
