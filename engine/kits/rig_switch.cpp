/*
 * Turns the head towards its target after the frame's updates, blending from the current rotation
 * by a weight capped at 1.
 */
#include "engine/kits/rig_switch.h"

#include "engine/core/game_object.h"

namespace airside {

void RigSwitch::LateUpdate() {
  if (!rigEnabled || weight <= 0) return;
  Transform* h = head.Get();
  Transform* t = target.Get();
  if (!h || !t) return;
  vec3 d = t->position() - h->position();
  if (glm::length(d) < 1e-5f) return;
  quat look = math::LookRotation(d, math::Up);
  h->SetRotation(glm::slerp(h->rotation(), look, glm::clamp(weight, 0.0f, 1.0f)));
}

}  // namespace airside
