#pragma once
// The game scene booted straight into one mini-game with the autoplayer at its controls, for benchmarks that
// measure frames of play.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/bot/auto_player.h"
#include "game/content/game_scenes.h"
#include "game/core/sub_game.h"

namespace bench {

// True while `subGame` is the current sub-game and in play.
inline bool Playing(const std::string& subGame) {
  airside::game::SubGame* sub = airside::game::SubGame::current();
  return sub && sub->gameObject()->name == subGame && sub->state == airside::game::SubGame::State::play;
}

// Points the engine at a data folder, goes straight to `subGame` (whatever its place in the rotation), starts
// the bot and steps until the game is in play; false when it never got there.
inline bool StartPlaying(airside::Engine& engine, const std::string& dataDir, const std::string& subGame) {
  engine.settings["data.dir"] = dataDir;
  engine.settings["offline"] = "1";
  engine.settings["game.sequence"] = subGame;
  airside::game::RegisterGameScenes();
  airside::SceneManager::LoadScene(0);
  airside::game::AutoPlayer::Start(1000, 7, [](const std::string&) {});
  return engine.StepUntil([&] { return Playing(subGame); }, 60 * 120);
}

}  // namespace bench
