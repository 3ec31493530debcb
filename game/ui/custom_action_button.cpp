/*
 * The base press runs first, starting the pop before the action fires, directly or through the
 * timer.
 */
#include "game/ui/custom_action_button.h"

namespace Mirel::UI {

void CustomActionButton::OnButtonPressed() {
  CustomButtonBase::OnButtonPressed();
  if (delayed) {
    Invoke("DelayedAction", kDelay, [this] { DelayedAction(); });
    return;
  }
  action.Invoke();
}

void CustomActionButton::DelayedAction() { action.Invoke(); }

}  // namespace Mirel::UI
