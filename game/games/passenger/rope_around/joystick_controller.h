#pragma once
// The on-screen joystick: the knob follows the finger inside a ring round the area's starting point, the
// area drifts after a knob pulled past its radius, and the character walks towards the knob at a speed set
// by how far the knob is from the area. Positions are in screen pixels.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/media/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace airside::game {

class JoystickController : public Component {
 public:
  float maxSpeed = 0.06f;
  float rotateDuration = 0.15f;
  Ref<GameObject> joystickController;  // the knob
  Ref<GameObject> player;
  Ref<GameObject> playerRotate;
  vec3 initialPosition{0};
  vec3 currentMousePosition{0};
  vec3 distanceVector{0};
  vec3 direction{0};
  float controllerToJoystickAreaDistance = 0;
  float controllerToInitialPositionDistance = 0;
  float currentSpeed = 0;
  bool mouseUp = true;
  Ref<Animator> anim;
  Ref<Rigidbody> rb;
  float speedThreshold = 0;
  float controllerMaxRadius = 0;
  float joystickAreaMaxRadius = 0;
  float easeDuration = 0.15f;
  Ref<ui::Image> areaImage;
  Ref<ui::Image> controllerImage;
  bool stopController = false;
  // Layer mask of what the character cannot walk through (barrels, obstacles).
  uint32_t solidMask = 0;
  float bodyRadius = 0.35f;

  void Start() override;
  void Update() override;
  void StartStopController(bool start);

  // Screen position of the area and of the knob (their pivots), and placing them there.
  vec3 AreaPosition() const;
  vec3 KnobPosition() const;
  void SetAreaPosition(vec3 screen);
  void SetKnobPosition(vec3 screen);

 private:
  float Scale() const;
  ui::RectTransform* Area() const { return GetComponent<ui::RectTransform>(); }
  ui::RectTransform* Knob() const;
  void KeepClearOfSolids();
  bool started_ = false;
};

}  // namespace airside::game
