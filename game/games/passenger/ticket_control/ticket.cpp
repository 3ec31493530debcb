/*
 * Tweens the pass between its start marker and the reading point over half a second, and does
 * nothing when there is no current level or the marker is unset.
 */
#include "game/games/passenger/ticket_control/ticket.h"

#include "engine/tween/tweens.h"
#include "game/games/passenger/ticket_control/ticket_control_button.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"

namespace airside::game {

void Ticket::MoveTicketToFinalPoint() {
  TicketControlLevel* level = TicketControlLevel::current();
  if (!level || !level->ticketFinalPos) return;
  level->SetTicketTexts();
  Tweens::Move(transform(), level->ticketFinalPos->position(), 0.5f);
  // The level is held by a Ref and tested again in the callback, because half a second passes
  // before Enter is released.
  Ref<TicketControlLevel> owner(level);
  Tweens::Scale(transform(), vec3(1), 0.5f).OnComplete([owner] {
    if (owner && owner->enterButton) owner->enterButton->isPressed = false;
  });
}

void Ticket::MoveTicketToStartPoint() {
  TicketControlLevel* level = TicketControlLevel::current();
  if (!level || !level->ticketStartPos) return;
  Tweens::Move(transform(), level->ticketStartPos->position(), 0.5f);
  Tweens::Scale(transform(), vec3(0.1f), 0.5f);
}

bool Ticket::AtReadingPoint() const { return transform()->localScale().x >= 0.99f; }

}  // namespace airside::game
