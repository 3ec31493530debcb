/*
 * Lets the base class handle the press, then opens the stored address, at once or kDelay seconds
 * later; an address that is not opened is logged.
 */
#include "game/ui/custom_url_button.h"

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"

namespace Mirel::UI {

void CustomURLButton::OnButtonPressed() {
  CustomButtonBase::OnButtonPressed();
  if (delayed) {
    Invoke("DelayedAction", kDelay, [this] { DelayedAction(); });
    return;
  }
  DelayedAction();
}

void CustomURLButton::DelayedAction() {
  if (!airside::UrlOpener::OpenURL(url))
    airside::Log::Warning("URL button '" + gameObject()->name + "': not a web address, not opened: '" + url + "'");
}

}  // namespace Mirel::UI
