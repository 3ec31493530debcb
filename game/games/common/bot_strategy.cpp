/*
 * The factories live in a system of the current engine, so a registration belongs to the engine
 * that was current when it was made, and Create runs the stored factory afresh on each call.
 */
#include "game/games/common/bot_strategy.h"

#include "engine/core/engine.h"
#include "engine/core/settings.h"

namespace airside::game {

void BotStrategies::Register(const std::string& subGameName, Factory factory) {
  Engine::Current().System<BotStrategies>().factories_[subGameName] = std::move(factory);
}

std::unique_ptr<BotStrategy> BotStrategies::Create(const std::string& subGameName) {
  BotStrategies& self = Engine::Current().System<BotStrategies>();
  auto it = self.factories_.find(subGameName);
  // Calling an empty std::function throws, so an empty factory gives null, as an unknown name
  // does.
  return it == self.factories_.end() || !it->second ? nullptr : it->second();
}

bool BotStrategies::Has(const std::string& subGameName) {
  BotStrategies& self = Engine::Current().System<BotStrategies>();
  return self.factories_.count(subGameName) > 0;
}

bool LevelPlayedWrongly(RandomSource& random) { return random.Value() < Settings::GetFloat("bot.mistakes", 0); }

}  // namespace airside::game
