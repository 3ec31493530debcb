#pragma once
// Plays a mini-game loaded in the mini-game fixture with one bot strategy: the strategy sees every frame and
// touches the screen through the real input path, as the autoplayer lets it.
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "game/games/common/bot_strategy.h"
#include "game/games/common/bot_touch.h"
#include "game/core/sub_game.h"

namespace airside::test {

struct StrategyRun {
  // "bot.mistakes" is the chance that the strategy plays its wrong line this level.
  explicit StrategyRun(float mistakes) { Settings::Set("bot.mistakes", std::to_string(mistakes)); }
  ~StrategyRun() { Settings::Remove("bot.mistakes"); }

  // Steps frames until `done` holds or the frames run out; false on running out.
  template <class Done>
  bool Play(Engine& engine, std::unique_ptr<game::BotStrategy> strategy, game::SubGame& subGame, Done done,
            int maxFrames) {
    strategy->Begin(subGame, touch, random);
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      strategy->Tick(subGame, touch, random);
      engine.Step(1 / 60.f);
    }
    return done();
  }

  game::BotTouch touch;
  RandomSource random{7};
};

}  // namespace airside::test
