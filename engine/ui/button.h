#pragma once
// Button: runs onClick when pressed and released on it while interactable (its own flag and every
// canvas group above it). Pressed: tinted and slightly smaller; disabled: greyed out. The look is set on
// the target graphic (the Graphic on the same object unless one is given).
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace airside::ui {

class Button : public UIBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  UiEvent onClick;
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;

  // Own flag and every canvas group up to the first that ignores its parents.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_ && hovered_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void LateUpdate() override;  // keeps the look in step with the state
  void OnDisable() override;

 private:
  void ApplyLook();
  Graphic* Target() const;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace airside::ui
