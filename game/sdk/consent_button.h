#pragma once
// A two-state toggle: shows its "on" or "off" object and swaps the background colour; the shadow is the
// background darkened by 20%.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace airside {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace airside

namespace Mirel::UI {

class ConsentButton : public airside::Component {
 public:
  bool state = false;
  airside::Ref<airside::GameObject> on;
  airside::Ref<airside::GameObject> off;
  airside::Ref<airside::ui::Image> background;
  airside::Ref<airside::ui::Image> shadow;
  airside::Color onColor = airside::Color::FromHex(0x4CAF50);
  airside::Color offColor = airside::Color::FromHex(0xBDBDBD);

  void OnEnable() override;
  void OnDisable() override;
  void Set(bool s);
  bool GetState() const { return state; }
  void Press();

 private:
  int listener_ = 0;
};

}  // namespace Mirel::UI
