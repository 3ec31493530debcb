/*
 * Colours a cabin seat through its renderers' materials, and reads the colour back from the first
 * live renderer, or white without one.
 */
#include "game/games/passenger/replace_passenger/seat_controller.h"

namespace airside::game {

void SeatController::SetColor(Color c) {
  for (const Ref<MeshRenderer>& r : renderers)
    if (MeshRenderer* renderer = r.Get()) renderer->material()->color = c;
}

Color SeatController::color() const {
  for (const Ref<MeshRenderer>& r : renderers)
    if (MeshRenderer* renderer = r.Get()) return renderer->material()->color;
  return Color::White();
}

}  // namespace airside::game
