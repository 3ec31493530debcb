#pragma once
// The haptics on/off switch. Its look (icon picture and colour) shows the stored setting; a press flips the
// setting, saves it at once and updates the haptics handler so the next haptic already follows it.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "game/ui/custom_button_base.h"

namespace Mirel::UI {

class CustomToggleButton : public CustomButtonBase {
 public:
  static constexpr const char* kOnIcon = "vibrate_on";
  static constexpr const char* kOffIcon = "vibrate_off";

  airside::Ref<airside::ui::Image> icon;
  airside::Color onColor = airside::Color::White();
  airside::Color offColor{0.6f, 0.6f, 0.6f, 1};

  void OnButtonPressed() override;
  void Set(bool _state, const std::string& _onIconName, const std::string& _offIconName);
};

}  // namespace Mirel::UI
