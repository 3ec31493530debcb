#pragma once
// How the autoplayer plays one mini-game: a strategy per sub-game, found by the sub-game object's name. A
// strategy only touches the screen (through BotTouch), the way a player would; it lives in its game's folder
// and the rotation registers it from the game's module.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/core/random.h"

namespace airside::game {

class SubGame;
class BotTouch;

class BotStrategy {
 public:
  virtual ~BotStrategy() = default;
  // Once, when the start button has been pressed and the level is being played.
  virtual void Begin(SubGame& subGame, BotTouch& touch, RandomSource& random) {}
  // Every frame while the level is played.
  virtual void Tick(SubGame& subGame, BotTouch& touch, RandomSource& random) = 0;
};

// Whether the bot plays this level wrongly (to exercise the loss paths): drawn once per level, at `Begin`,
// against the setting "bot.mistakes" (a probability, 0 by default).
bool LevelPlayedWrongly(RandomSource& random);

class BotStrategies : public EngineSystem {
 public:
  using Factory = std::function<std::unique_ptr<BotStrategy>()>;

  // Registering a name again replaces its strategy.
  static void Register(const std::string& subGameName, Factory factory);
  // A fresh strategy for the sub-game, or null when none is registered.
  static std::unique_ptr<BotStrategy> Create(const std::string& subGameName);
  static bool Has(const std::string& subGameName);

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace airside::game
