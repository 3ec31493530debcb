#pragma once
// Base of every tappable control: hooks the interface button's click to the component's press operation and
// plays a short pop (scale x1.1 and back) on every press. `delayed` lets the pop be seen before the action.
// One action per press: until its pop has finished a button takes no other press (a quick second tap would
// otherwise load a second level, start play twice or end a level twice). Its look stays as it is meanwhile.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace Mirel::UI {

class CustomButtonBase : public airside::Component {
 public:
  static constexpr float kPopUp = 0.1f;
  static constexpr float kPopDown = 0.12f;

  airside::Ref<airside::ui::Button> button;
  bool delayed = false;

  void OnEnable() override;
  void OnDisable() override;
  virtual void OnButtonPressed();

  void OnClickButtonAnimation(airside::Transform* t, float defaultScale);
  // Pressed and its pop still running: a tap now does nothing.
  bool pressing() const;

 private:
  // Unscaled time at which the pop of the last press ends: a clock, not the pop's completion callback, so a
  // pop killed by another animation on the same object cannot leave the button locked.
  float lockedUntil_ = -1;
  airside::Tween pop_;
  float restScale_ = -1;  // the scale before the first pop, so quick repeated presses do not grow the button
};

}  // namespace Mirel::UI
