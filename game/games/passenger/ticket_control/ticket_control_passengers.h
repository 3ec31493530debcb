#pragma once
// The travellers of the gate queue: friendly capsule people, one template per look.
#include <string>
#include <vector>

namespace airside::game {

// Template names in draw order; the last one is never drawn for the queue.
const std::vector<std::string>& TicketControlPassengerLooks();
void RegisterTicketControlPassengers();

}  // namespace airside::game
