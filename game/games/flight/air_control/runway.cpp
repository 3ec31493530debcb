/*
 * Tracks which aircraft hold the strip and derives the outline's visibility from that list each
 * frame, so code that changes the list needn't touch the outline.
 */
#include "game/games/flight/air_control/runway.h"

#include <algorithm>

#include "engine/content/templates.h"
#include "engine/physics/collider.h"

namespace airside::game {

void Runway::Update() {
  // A destroyed aircraft (crashed, or flown out of the airspace) no longer holds the runway.
  std::erase_if(planesThatAreLockedToMe, [](const Ref<GameObject>& p) { return !p; });
  if (GameObject* outline = indicatorOutline.Get()) {
    bool locked = !planesThatAreLockedToMe.empty();
    // Calls SetActive only when the state changes.
    if (outline->activeSelf() != locked) outline->SetActive(locked);
  }
}

void Runway::OnTriggerEnter(Collider* other) {
  if (other && other->CompareTag("Obstacle")) other->gameObject()->SetActive(false);
}

// The effect is a child of the runway, so its offset and scale are relative to it.
void Runway::OutlineStuff() {
  GameObject* fx = Templates::Instantiate(connectFX, transform());
  if (!fx) return;
  fx->transform()->SetLocalPosition({-20, 0, -15});
  fx->transform()->SetLocalScale(vec3(20));
}

void Runway::Unlock(GameObject* plane) {
  std::erase_if(planesThatAreLockedToMe, [plane](const Ref<GameObject>& p) { return !p || p.Get() == plane; });
}

// Asks about this one aircraft, not whether the runway is held at all.
bool Runway::IsLocked(const GameObject* plane) const {
  return std::any_of(planesThatAreLockedToMe.begin(), planesThatAreLockedToMe.end(),
                     [plane](const Ref<GameObject>& p) { return p.Get() == plane; });
}

}  // namespace airside::game
