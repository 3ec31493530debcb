#include "game/core/cursor.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"

namespace airside::game {

void Cursor::Start() {
  if (highlightTransform && canvas) highlightTransform->SetParent(canvas->transform());
}

void Cursor::Update() {
  vec2 pointer = Input::mousePosition();
  // Interface space is screen pixels, so the pointer position is the element's world position.
  transform()->SetPosition(vec3(pointer, 0));
  if (Input::GetMouseButtonDown(0)) {
    if (cursorImage) cursorImage->sprite = pressedCursorSprite;
    if (highlightTransform) highlightTransform->SetPosition(vec3(pointer, 0));
    Tweens::Restart(kHighlightTweenId);
  } else if (Input::GetMouseButtonUp(0)) {
    if (cursorImage) cursorImage->sprite = defaultCursorSprite;
  }
}

}  // namespace airside::game
