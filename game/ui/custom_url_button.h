#pragma once
// A button that opens a web address in the browser (only http and https addresses are opened).
#include <string>

#include "game/ui/custom_button_base.h"

namespace Mirel::UI {

class CustomURLButton : public CustomButtonBase {
 public:
  static constexpr float kDelay = 0.2f;

  std::string url;

  void OnButtonPressed() override;
  void DelayedAction();
};

}  // namespace Mirel::UI
