#pragma once
// A two-state toggle: shows its "on" or "off" object and swaps the background colour; the shadow is the
// background darkened by 20%. A press pops the button like every game button, then flips the state.
#include "engine/core/math.h"
#include "game/ui/custom_button_base.h"

namespace airside {
class GameObject;
namespace ui {
class Image;
}  // namespace ui
}  // namespace airside

namespace Mirel::UI {

class ConsentButton : public CustomButtonBase {
 public:
  bool state = false;
  airside::Ref<airside::GameObject> on;
  airside::Ref<airside::GameObject> off;
  airside::Ref<airside::ui::Image> background;
  airside::Ref<airside::ui::Image> shadow;
  airside::Color onColor = airside::Color::FromHex(0x4CAF50);
  airside::Color offColor = airside::Color::FromHex(0xBDBDBD);

  void OnButtonPressed() override;
  void Set(bool s);
  bool GetState() const { return state; }
};

}  // namespace Mirel::UI
