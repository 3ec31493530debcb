#pragma once
// An on-screen pointer image for recordings: follows the pointer, shows a pressed sprite while held and
// replays a highlight ("cursor_highlight" tween) where each press lands.
#include "engine/core/component.h"
#include "engine/render/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace airside::game {

class Cursor : public Component {
 public:
  static constexpr const char* kHighlightTweenId = "cursor_highlight";

  Ref<ui::Image> cursorImage;
  TextureId defaultCursorSprite = 0;
  TextureId pressedCursorSprite = 0;
  Ref<Transform> highlightTransform;
  Ref<ui::Canvas> canvas;

  void Start() override;
  void Update() override;
};

}  // namespace airside::game
