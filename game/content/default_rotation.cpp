#include "game/content/default_rotation.h"

#include "game/content/basic_sub_game_templates.h"
#include "game/content/games/takeoff_landing_templates.h"
#include "game/content/games/ticket_control_templates.h"
#include "game/data/content_readers.h"

namespace airside::game {

const std::vector<SubGameEntry>& DefaultRotation() {
  static const std::vector<SubGameEntry> rotation = {
      {"TicketControlGame", RegisterTicketControlTemplates},
      {"TakeoffLandingGame", RegisterTakeoffLandingTemplates},
  };
  return rotation;
}

Mirel::Data::SubGamesList DefaultSubGamesList() {
  Mirel::Data::SubGamesList list;
  for (const SubGameEntry& entry : DefaultRotation()) list.all.push_back(entry.templateName);
  return list;
}

void RegisterGameContent() {
  Mirel::Data::RegisterContentReaders();
  for (const SubGameEntry& entry : DefaultRotation()) entry.registerTemplates();
  // The behaviour-less sub-games stay registered for tests and trials, outside the rotation.
  RegisterBalanceGameTemplates();
  RegisterChopGameTemplates();
  RegisterFightGameTemplates();
}

}  // namespace airside::game
