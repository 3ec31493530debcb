#pragma once
// Base of the interface components: a Component that knows its RectTransform.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace airside::ui {

class UIBehaviour : public Component {
 public:
  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
};

}  // namespace airside::ui
