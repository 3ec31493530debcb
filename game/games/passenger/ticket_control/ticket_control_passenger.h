#pragma once
// One traveller of the gate queue: the data printed on their boarding pass and their place in the queue.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/media/animator.h"

namespace airside::game {

class TicketControlPassenger : public Component {
 public:
  std::string ticketNo;
  std::string passengerClass;
  std::string seatNo;
  int currentNode = 0;
  bool hasPassed = false;
  // The body's animator first; arm animators follow so the arms swing and wave with it.
  std::vector<Ref<Animator>> animators;

  // The pass is filled in as soon as the traveller exists, before the queue places them.
  void Awake() override;

  static std::string CreateTicketNo();
  // A capital letter A..E and a number 10..99, e.g. "C42".
  static std::string CreateSeatNo();
  static std::string CreatePassengerClass();

  // One step up the queue, or through the gate for those already at the desk.
  void Move();

  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
};

}  // namespace airside::game
