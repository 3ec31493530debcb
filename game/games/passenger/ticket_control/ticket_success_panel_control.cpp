/*
 * Writes and reads the colour of the image component on a mark's object. Both ways share one
 * lookup, so an index out of range, an empty slot or an object without an image end alike: a write
 * logs a warning, a read gives the clear colour.
 */
#include "game/games/passenger/ticket_control/ticket_success_panel_control.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace airside::game {

namespace {
ui::Image* MarkImage(const std::vector<Ref<Transform>>& images, int index) {
  // The negative test comes first because the cast to size_t would turn -1 into a huge index.
  if (index < 0 || index >= int(images.size()) || !images[size_t(index)]) return nullptr;
  return images[size_t(index)]->gameObject()->GetComponent<ui::Image>();
}
}  // namespace

void TicketSuccessPanelControl::SetMark(int index, Color color) {
  ui::Image* image = MarkImage(images, index);
  if (!image) {
    Log::Warning("Ticket indicator " + gameObject()->name + " has no mark " + std::to_string(index));
    return;
  }
  image->color = color;
}

Color TicketSuccessPanelControl::MarkColor(int index) const {
  ui::Image* image = MarkImage(images, index);
  return image ? image->color : Color::Clear();
}

}  // namespace airside::game
