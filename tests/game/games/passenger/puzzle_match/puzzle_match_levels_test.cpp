// Every shipped board level reads, deals, and is won by the strategy's own move choice within its limit on
// many seeds (a timed level counted at a slow player's pace per move); the mistaken line loses them. The
// configuration and the level list ship readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/content/resources.h"
#include "engine/core/engine.h"
#include "engine/kits/match3/match3_config.h"
#include "engine/kits/match3/match3_scene_controller.h"
#include "game/data/content_readers.h"
#include "game/data/match3_level_list.h"
#include "game/games/passenger/puzzle_match/puzzle_match_manager.h"
#include "game/games/passenger/puzzle_match/puzzle_match_strategy.h"

using namespace airside;
using namespace airside::game;
using namespace airside::match3;

namespace {

// Seconds a move takes on screen with the bot's pauses, rounded up generously; the careless line dawdles
// (100 frames more per move) and is counted at its quickest.
constexpr float kSecondsPerMove = 2.0f;
constexpr float kCarelessSecondsPerMove = 2.0f;
constexpr int kSeeds = 12;

struct Outcome {
  bool won = false;
  int moves = 0;
};

Outcome PlayOut(const LevelDescription& level, uint64_t seed, bool mistake, const BoosterRules& rules) {
  Board board;
  Outcome out;
  if (!board.Load(level, seed, rules)) return out;
  RandomSource random(seed);
  while (board.playing() && out.moves < 500) {
    auto move = ChoosePuzzleMove(board, mistake, random);
    if (!move) break;
    board.Swap(move->first, move->second);
    ++out.moves;
    board.AdvanceTime(mistake ? kCarelessSecondsPerMove : kSecondsPerMove);
  }
  out.won = board.state() == BoardState::Won;
  return out;
}

class ShippedBoardsTest : public ::testing::Test {
 protected:
  ShippedBoardsTest() {
    Mirel::Data::RegisterContentReaders();
    RegisterMatch3Readers();
  }
  Engine engine;
};

TEST_F(ShippedBoardsTest, ConfigurationAndListRead) {
  auto config = Resources::Load<GameConfiguration>(GameConfiguration::kResource);
  ASSERT_TRUE(config);
  ASSERT_EQ(config->tiles.size(), 6u);
  std::set<int> shapes;
  for (const TileLook& t : config->tiles) shapes.insert(int(t.shape));
  EXPECT_EQ(shapes.size(), 6u) << "every tile colour has its own shape";
  auto list = Resources::Load<Mirel::Data::Match3LevelList>(PuzzleMatchManager::kLevelListPath);
  ASSERT_TRUE(list);
  EXPECT_GE(list->list.size(), 30u);
}

TEST_F(ShippedBoardsTest, EveryListedLevelIsWonByTheStrategyAndLostByItsMistakes) {
  auto config = Resources::Load<GameConfiguration>(GameConfiguration::kResource);
  auto list = Resources::Load<Mirel::Data::Match3LevelList>(PuzzleMatchManager::kLevelListPath);
  ASSERT_TRUE(config && list);
  std::set<GoalType> goals;
  bool timed = false, moved = false, ice = false, crates = false, holes = false;
  for (int number : list->list) {
    auto level = Match3SceneController::LoadLevelResource(number);
    ASSERT_TRUE(level) << number;
    for (const Goal& g : level->goals) goals.insert(g.type);
    (level->moves > 0 ? moved : timed) = true;
    for (const std::string& row : level->layout) {
      ice = ice || row.find_first_of("iI") != std::string::npos;
      crates = crates || row.find_first_of("cC") != std::string::npos;
      holes = holes || row.find('.') != std::string::npos;
    }
    int most = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      Outcome o = PlayOut(*level, seed, false, config->boosters);
      EXPECT_TRUE(o.won) << "level " << number << " seed " << seed << " after " << o.moves << " moves";
      most = std::max(most, o.moves);
      Outcome lost = PlayOut(*level, seed, true, config->boosters);
      EXPECT_FALSE(lost.won) << "level " << number << " seed " << seed << " won by the mistaken line";
    }
    int limit = level->moves > 0 ? level->moves : int(level->seconds / kSecondsPerMove);
    std::printf("level %2d: at most %2d of %2d moves\n", number, most, limit);
  }
  EXPECT_EQ(goals.size(), 3u);
  EXPECT_TRUE(timed && moved && ice && crates && holes);
}

}  // namespace
