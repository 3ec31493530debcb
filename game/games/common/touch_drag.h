#pragma once
// Pick, drag on a surface, release and fly: the touch pattern of the cabin's drag-and-drop games. A ray from
// the main camera through the finger picks an object on the pickable layers; while the finger is held the
// object rides on the drag surfaces under it; on release it flies to where it belongs (its slot or back home)
// and the game hears when it has landed. Each game keeps its own rules about what may be picked and where a
// release leads; this holds the shared mechanics once.
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/tween/tween.h"

namespace airside {
class Transform;
}

namespace airside::game::touch {

// How far a touch ray reaches into the scene.
constexpr float kReach = 500;

inline uint32_t LayerBit(int layer) { return 1u << uint32_t(layer); }

// The phases of the primary pointer this frame.
struct Phases {
  bool down = false;
  bool held = false;
  bool up = false;
};
Phases Poll();

// Whether the pointer is over an interface element that catches it this frame.
bool OverInterface();

// Casts the touch ray (camera through the pointer, its direction nudged by `offset`) against the layers of
// `layerMask`. On a miss `hit` is cleared and false is returned.
bool CastTouchRay(RaycastHit& hit, uint32_t layerMask, vec3 offset = vec3(0));

// Where a dragged object rides: the hit point plus a small lift off the surface.
void FollowHit(Transform* object, const RaycastHit& hit, vec3 lift);

// Flies the object to a world position; `landed` runs on arrival (not when the object died on the way).
Tween FlyTo(Transform* object, vec3 worldTarget, float seconds, std::function<void()> landed = {});
// The same towards a position in the parent's space.
Tween FlyToLocal(Transform* object, vec3 localTarget, float seconds, std::function<void()> landed = {});

}  // namespace airside::game::touch
