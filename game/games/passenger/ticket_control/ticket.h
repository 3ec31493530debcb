#pragma once
// The boarding pass on the desk: three printed lines, brought forward to be read and sent back shrunk.
#include "engine/core/component.h"
#include "engine/render/text_mesh.h"

namespace airside::game {

class Ticket : public Component {
 public:
  Ref<TextMesh> ticketNo;
  Ref<TextMesh> passengerClass;
  Ref<TextMesh> seatNo;

  // Shows the front traveller's data and comes forward; once full size, "Enter" is released.
  void MoveTicketToFinalPoint();
  void MoveTicketToStartPoint();
  // Full size at the reading point: what a player can read (the tween towards it has finished).
  bool AtReadingPoint() const;
};

}  // namespace airside::game
