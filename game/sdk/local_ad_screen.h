#pragma once
// The window's face of the local test mediation: while one of its full-screen ads is up, a screen with
// the format, a countdown and a close button. Headless runs, tests and the bot never build it.
#include "engine/core/component.h"

namespace airside::ui {
class Text;
class Button;
}  // namespace airside::ui

namespace MirelSdk {

class LocalAdScreen : public airside::Component {
 public:
  airside::Ref<airside::GameObject> screen;
  airside::Ref<airside::ui::Text> title;
  airside::Ref<airside::ui::Text> countdown;
  airside::Ref<airside::ui::Button> closeButton;

  // Builds the screen under the given interface parent (a RectTransform's object).
  void Build(airside::Transform* canvas);
  void Update() override;
};

}  // namespace MirelSdk
