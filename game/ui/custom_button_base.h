#pragma once
// Base of every tappable control: hooks the interface button's click to the component's press operation and
// plays a short pop (scale x1.1 and back) on every press. `delayed` lets the pop be seen before the action.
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

 private:
  airside::Tween pop_;
  float restScale_ = -1;  // the scale before the first pop, so quick repeated presses do not grow the button
};

}  // namespace Mirel::UI
