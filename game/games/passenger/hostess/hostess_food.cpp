/*
 * Notes the dish's world position at the start and follows, through trigger enter and exit,
 * whether it touches the tray volume; HostessGame::MouseUp uses both to choose where the dish
 * flies.
 */
#include "game/games/passenger/hostess/hostess_food.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace airside::game {

void HostessFood::Start() { startPos = transform()->position(); }

void HostessFood::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject()->CompareTag(kTrayVolumeTag)) putable = true;
}

void HostessFood::OnTriggerExit(Collider* other) {
  if (other && other->gameObject()->CompareTag(kTrayVolumeTag)) putable = false;
}

}  // namespace airside::game
