/*
 * Sets the gate startZ ahead of the plane on each enable, then moves it in at a steady speed and
 * switches it off behind the camera.
 */
#include "game/games/flight/air_dodge/end_marker.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/sub_game.h"

namespace airside::game {

void EndMarker::OnEnable() {
  planeZ_ = plane ? plane->position().z : 0;
  vec3 p = transform()->position();
  transform()->SetPosition({p.x, p.y, planeZ_ + startZ});
}

void EndMarker::Update() {
  const SubGame* sub = SubGame::current();
  vec3 p = transform()->position();
  bool passed = p.z <= planeZ_;
  if (!passed && (!sub || sub->state != SubGame::State::play)) return;
  // With the defaults this is 120 / 6 = 20 units a second, and the same speed carries it on past
  // the plane.
  transform()->SetPosition({p.x, p.y, p.z - startZ / arriveAfter * Time::deltaTime()});
  Camera* eye = Camera::main();
  if (passed && eye && p.z < eye->transform()->position().z - 2) gameObject()->SetActive(false);
}

}  // namespace airside::game
