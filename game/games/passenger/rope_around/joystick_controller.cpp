/*
 * Turns a held touch into walking. Start measures the joystick's radii from the area's width, and
 * Update does nothing until it has run. Each update first measures distances from where knob and
 * finger were left, then handles press, hold and release in that order. A hold moves the area and
 * the knob, derives speed and direction, moves the player and pushes it out of solids. The
 * measured distances therefore trail the finger by one update.
 */
#include "game/games/passenger/rope_around/joystick_controller.h"

#include "engine/input/input.h"
#include "engine/kits/shape_contact.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

namespace airside::game {

float JoystickController::Scale() const {
  auto* canvas = GetComponentInParent<ui::Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

ui::RectTransform* JoystickController::Knob() const {
  return joystickController ? joystickController->GetComponent<ui::RectTransform>() : nullptr;
}

// The area and the knob are anchored at the canvas's bottom-left corner, so anchored positions are screen
// pixels divided by the canvas scale.
vec3 JoystickController::AreaPosition() const {
  ui::RectTransform* a = Area();
  return a ? vec3(a->anchoredPosition * Scale(), 0) : vec3(0);
}
vec3 JoystickController::KnobPosition() const {
  ui::RectTransform* k = Knob();
  return k ? vec3(k->anchoredPosition * Scale(), 0) : vec3(0);
}
void JoystickController::SetAreaPosition(vec3 p) {
  if (ui::RectTransform* a = Area()) a->anchoredPosition = vec2(p) / Scale();
}
void JoystickController::SetKnobPosition(vec3 p) {
  if (ui::RectTransform* k = Knob()) k->anchoredPosition = vec2(p) / Scale();
}

void JoystickController::Start() {
  if (player) rb = player->GetComponent<Rigidbody>();
  // For an area 300 pixels wide on screen, full speed is reached at 60 pixels and the knob travels
  // up to 90 from its start. The sizes are read once, so a later change of canvas scale does not
  // alter these limits.
  float w = Area() ? Area()->sizeDelta.x * Scale() : 0;
  speedThreshold = 0.1f * maxSpeed;
  controllerMaxRadius = 0.2f * w;
  joystickAreaMaxRadius = 0.3f * w;
  initialPosition = AreaPosition();
  currentMousePosition = initialPosition;
  areaImage = GetComponent<ui::Image>();
  controllerImage = joystickController ? joystickController->GetComponent<ui::Image>() : nullptr;
  anim = playerRotate ? playerRotate->GetComponent<Animator>() : nullptr;
  started_ = true;
}

void JoystickController::StartStopController(bool start) {
  if (start) {
    stopController = false;
    return;
  }
  // Stopping marks the touch as ended. Update then returns before its touch handling, so knob and
  // area stay where they are.
  if (rb) rb->SetVelocity(vec3(0));
  mouseUp = true;
  stopController = true;
}

void JoystickController::Update() {
  if (stopController || !started_) return;
  ui::RectTransform* area = Area();
  ui::RectTransform* knob = Knob();
  if (!area || !knob) return;
  if (player) {
    controllerToJoystickAreaDistance = glm::distance(KnobPosition(), AreaPosition());
    controllerToInitialPositionDistance = glm::distance(currentMousePosition, initialPosition);
    if (Input::GetMouseButtonDown(0)) {
      SetKnobPosition(AreaPosition());
      Tweens::Scale(area->transform(), vec3(1.1f), easeDuration).SetEase(Ease::OutElastic);
      Tweens::Scale(knob->transform(), vec3(1), 1.25f * easeDuration).SetEase(Ease::OutElastic);
      if (areaImage) ui::UiTweens::Fade(areaImage.Get(), 1.1f, easeDuration);
      if (controllerImage) ui::UiTweens::Fade(controllerImage.Get(), 1, easeDuration);
      if (anim) anim->SetTrigger("walk");
      mouseUp = false;
    }
    if (Input::GetMouseButton(0)) {
      currentMousePosition = vec3(Input::mousePosition(), 0);
      if (controllerToJoystickAreaDistance > controllerMaxRadius) {
        vec3 a = AreaPosition(), k = KnobPosition();
        // The area closes a tenth of the excess per update: with a radius of 60 and the knob 80
        // away it moves 2 pixels. The min below keeps it from passing the knob.
        float step = (controllerToJoystickAreaDistance - controllerMaxRadius) * 0.1f;
        vec3 towards = k - a;
        float len = glm::length(towards);
        if (len > 0) SetAreaPosition(a + towards * (std::min(step, len) / len));
      }
      if (controllerToInitialPositionDistance < joystickAreaMaxRadius) {
        SetKnobPosition(currentMousePosition);
      } else {
        // The knob is held on a ring round the starting point, not round the drifting area. A
        // finger 200 pixels to the right with a reach of 90 leaves the knob 90 to the right.
        vec3 d = currentMousePosition - initialPosition;
        float len = glm::length(d);
        SetKnobPosition(len > 0 ? initialPosition + d / len * joystickAreaMaxRadius : initialPosition);
      }
      distanceVector = currentMousePosition - AreaPosition();
      // Speed grows in proportion to the knob's distance: 30 of 60 pixels gives half of maxSpeed.
      // A radius of zero gives no speed instead of a division by zero.
      currentSpeed = controllerMaxRadius > 0
                         ? glm::clamp(controllerToJoystickAreaDistance / controllerMaxRadius * maxSpeed, 0.f, maxSpeed)
                         : 0;
      // A dead zone: with a radius of 60, the first 6 pixels turn and move nothing.
      if (currentSpeed > speedThreshold) {
        // Up on the screen becomes forward along world z.
        direction = {distanceVector.x, 0, distanceVector.y};
        float len = glm::length(direction);
        if (len > 0) {
          if (playerRotate)
            Tweens::LocalRotateQuaternion(playerRotate->transform(), math::LookRotation(direction, vec3(0, 1, 0)),
                                          rotateDuration);
          player->transform()->Translate(direction / len * currentSpeed);
          KeepClearOfSolids();
        }
      }
    }
  }
  // The second condition covers a player that disappears during a touch. Setting mouseUp below
  // makes that case run once, not on every update.
  if (Input::GetMouseButtonUp(0) || (!player && !mouseUp)) {
    ui::UiTweens::AnchorPos(knob, vec2(initialPosition) / Scale(), 0.25f);
    ui::UiTweens::AnchorPos(area, vec2(initialPosition) / Scale(), 0.25f);
    Tweens::Scale(area->transform(), vec3(1), easeDuration).SetEase(Ease::InQuint);
    Tweens::Scale(knob->transform(), vec3(1), easeDuration).SetEase(Ease::InQuint);
    if (anim) anim->SetTrigger("idle");
    mouseUp = true;
  }
}

// The character walks round barrels and obstacles, never through them.
void JoystickController::KeepClearOfSolids() {
  if (!solidMask || !player) return;
  Transform* t = player->transform();
  vec3 p = t->position();
  // The test runs at a fixed height of 0.5, whatever the character's own height, which is put back
  // at the end.
  vec3 probe{p.x, 0.5f, p.z};
  for (Collider* c : Physics::OverlapSphere(probe, bodyRadius, solidMask, QueryTriggerInteraction::Ignore)) {
    vec3 out;
    // Each push starts from the result of the one before, so touching two solids adds both
    // corrections. Only x and z are taken, so a push cannot lift the character.
    if (PushOut(CaptureShape(*c), probe, bodyRadius, out)) probe = {out.x, probe.y, out.z};
  }
  t->SetPosition({probe.x, p.y, probe.z});
}

}  // namespace airside::game
