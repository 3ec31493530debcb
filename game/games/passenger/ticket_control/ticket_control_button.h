#pragma once
// One key of the desk keypad: a digit, or "Enter". Pressed through its collider; the cap dips and comes
// back, and the digit lands on the display (or the number is checked) when the cap is down.
#include <string>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"

namespace airside::game {

class TicketControlButton : public Component {
 public:
  static constexpr const char* kEnter = "Enter";
  static constexpr size_t kDigits = 4;

  Ref<TextMesh> buttonTxt;
  Ref<Transform> buttonHolder;
  Ref<Transform> pressPoint;
  Ref<Transform> stayPoint;
  // "Enter" only: set while a typed number is being checked.
  bool isPressed = false;

  bool IsEnter() const { return buttonTxt && buttonTxt->text() == kEnter; }
  void OnMouseDown() override;

 private:
  void Dip(std::function<void()> whenDown);
};

}  // namespace airside::game
