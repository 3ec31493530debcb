/*
 * Turns pointer events into clicks and a matching look. Down, up, enter and exit set the flags
 * pressed_ and hovered_, and ApplyLook derives tint and scale from them together with
 * IsInteractable(). LateUpdate reapplies the look, so a change in a canvas group above shows
 * without any pointer event.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace airside::ui {

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (Transform* t = transform(); t; t = t->parent()) {
    CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  // A press also counts as hovering, so isPressed() can hold even if no enter event came first.
  hovered_ = true;
  ApplyLook();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyLook();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyLook();
}

void Button::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyLook();
}

void Button::LateUpdate() { ApplyLook(); }

void Button::OnDisable() {
  // Both flags are cleared so that a button disabled in mid-press is not still pressed when
  // enabled again.
  pressed_ = hovered_ = false;
  if (Graphic* g = Target()) g->tint = normalColor;
  if (RectTransform* rt = rectTransform()) rt->visualScale = 1;
}

void Button::ApplyLook() {
  bool usable = IsInteractable();
  if (Graphic* g = Target()) g->tint = !usable ? disabledColor : isPressed() ? pressedColor : normalColor;
  if (RectTransform* rt = rectTransform()) rt->visualScale = usable && isPressed() ? pressedScale : 1;
}

}  // namespace airside::ui
