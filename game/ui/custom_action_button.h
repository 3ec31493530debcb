#pragma once
// A button that runs the action bound to it (the panels' On...ButtonPressed operations), at once or, when
// delayed, 0.15 s after the press so the pop is seen first.
#include "engine/ui/ui_event.h"
#include "game/ui/custom_button_base.h"

namespace Mirel::UI {

class CustomActionButton : public CustomButtonBase {
 public:
  static constexpr float kDelay = 0.15f;

  airside::ui::UiEvent action;

  void OnButtonPressed() override;
  void DelayedAction();
};

}  // namespace Mirel::UI
