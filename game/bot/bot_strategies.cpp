/*
 * Holds one table from sub-game name to strategy factory as a system of the current engine, so a
 * lookup sees what was registered on that same engine. Registration therefore has to run before
 * Create is asked for a name.
 */
#include "game/bot/bot_strategy.h"

#include "engine/core/engine.h"
#include "game/bot/strategies/takeoff_landing_strategy.h"
#include "game/bot/strategies/ticket_control_strategy.h"

namespace airside::game {

void BotStrategies::Register(const std::string& subGameName, Factory factory) {
  // A second registration under the same name replaces the first.
  Engine::Current().System<BotStrategies>().factories_[subGameName] = std::move(factory);
}

std::unique_ptr<BotStrategy> BotStrategies::Create(const std::string& subGameName) {
  BotStrategies& self = Engine::Current().System<BotStrategies>();
  auto it = self.factories_.find(subGameName);
  // An unknown name and an empty factory both give null, so the caller has to test the result.
  return it == self.factories_.end() || !it->second ? nullptr : it->second();
}

bool BotStrategies::Has(const std::string& subGameName) {
  BotStrategies& self = Engine::Current().System<BotStrategies>();
  return self.factories_.count(subGameName) > 0;
}

void RegisterBotStrategies() {
  // One registration per mini-game, e.g. BotStrategies::Register("TicketControl", MakeTicketControlBot);
  BotStrategies::Register("TicketControlGame", MakeTicketControlStrategy);
  BotStrategies::Register("TakeoffLandingGame", MakeTakeoffLandingStrategy);
}

}  // namespace airside::game
