#include "game/games/passenger/hostess/passenger_order_control.h"

#include "engine/core/transform.h"

namespace airside::game {

namespace {
// The target's frame and the neck's frame differ by a turn of the axes: the target's roll is the neck's
// pitch (a nod) and the target's heading is the neck's yaw (a shake).
const quat kTargetToNeck = math::AngleAxis(120, glm::normalize(vec3(1, 1, 1)));
}  // namespace

void HeadTargetRig::Start() {
  if (Transform* t = target.Get()) t->SetRotation(math::Euler(kNeutral));
}

void HeadTargetRig::LateUpdate() {
  Transform* n = neck.Get();
  Transform* t = target.Get();
  if (!n || !t) return;
  quat turn = glm::inverse(math::Euler(kNeutral)) * t->rotation();
  n->SetLocalRotation(kTargetToNeck * turn * glm::inverse(kTargetToNeck));
}

}  // namespace airside::game
