// The lottery light over a grid of tiles: its total time and growing waits, never the same tile twice in a
// row, the first draw never on tile 0, and the grids with one tile or none.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ui/grid_lottery.h"

namespace airside::game {
namespace {

// One run as seen from outside. lit and changedAt are filled in step and can be compared index by
// index as long as each change lights exactly one tile.
struct LotteryRun {
  std::vector<int> lit;         // the tile lit at each change
  std::vector<float> changedAt;  // seconds since start
  // Stays negative until the end is seen, so the loop stores only the first frame at which the
  // lottery has stopped.
  float endedAt = -1;
  bool warnedNoTiles = false;
};

// Plays one whole lottery in an engine of its own. The seed is set before the component exists, so
// a given seed gives the same draws each time.
LotteryRun RunLottery(int tiles, uint64_t seed) {
  Engine engine;
  engine.random.Seed(seed);
  LogCapture log;
  auto idle = Material::Create(Color::White(), "Idle");
  auto lit = Material::Create(Color::FromHex(0xFFC83D), "Lit");
  GameObject* grid = GameObject::Create("Grid");
  auto* lottery = grid->AddComponent<GridLottery>();
  lottery->highlightMaterial = lit;
  for (int i = 0; i < tiles; ++i) {
    auto* tile = GameObject::Create("Tile" + std::to_string(i))->AddComponent<MeshRenderer>();
    tile->SetSharedMaterial(idle);
    lottery->slots.push_back(tile);
  }
  LotteryRun run;
  float t = 0;
  int steps = 0;
  // 480 frames are 8 seconds, which leaves slack after a 5 second run and bounds the loop if the
  // lottery never ends.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    engine.Step(1 / 60.f);
    t += 1 / 60.f;
    if (lottery->StepsDone() != steps) {
      steps = lottery->StepsDone();
      int litTiles = 0;
      for (int i = 0; i < tiles; ++i)
        if (lottery->slots[size_t(i)]->sharedMaterial() == lit) litTiles += 1, run.lit.push_back(i);
      EXPECT_EQ(litTiles, 1) << "one tile lit at a time";
      run.changedAt.push_back(t);
    }
    // The steps check keeps a lottery that has not started yet from counting as one that has
    // ended.
    if (steps > 0 && !lottery->Running() && run.endedAt < 0) run.endedAt = t;
  }
  run.warnedNoTiles = log.Contains("has no tiles");
  return run;
}

TEST(GridLottery, LightsTwentyFiveTilesOverFiveSecondsWithGrowingWaitsAndNoRepeats) {
  // The waits grow as 1, 2, ... 25 parts, 325 parts in all, so one part of 5 seconds is 5 / 325 =
  // 0.01538.
  EXPECT_NEAR(GridLottery::IntervalFrac(25, 5), 0.01538f, 1e-4f);
  EXPECT_NEAR(GridLottery::IntervalFrac(25, 5) * 25, 0.3846f, 1e-3f);
  EXPECT_EQ(GridLottery::IntervalFrac(0, 5), 0);
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    LotteryRun run = RunLottery(9, seed);
    // Asserted, not just expected, because front() and changedAt[1] below need those entries.
    ASSERT_EQ(run.lit.size(), 25u) << "seed " << seed;
    EXPECT_NE(run.lit.front(), 0) << "seed " << seed;
    for (size_t i = 1; i < run.lit.size(); ++i) EXPECT_NE(run.lit[i], run.lit[i - 1]) << "seed " << seed << " step " << i;
    // Frame steps round each wait up by at most a frame.
    EXPECT_GE(run.endedAt, 5.0f) << "seed " << seed;
    // 25 waits may each gain up to a frame, and one more frame is spare.
    EXPECT_LE(run.endedAt, 5.0f + 26 / 60.f) << "seed " << seed;
    float first = run.changedAt[1] - run.changedAt[0];
    float last = run.endedAt - run.changedAt.back();
    EXPECT_LT(first, 0.04f);
    EXPECT_NEAR(last, 0.385f, 1.5f / 60);
  }
}

TEST(GridLottery, NeighbourRuleAndSmallGridsStaySafe) {
  struct Case {
    int drawn, previous, count, expected;
  };
  // A repeat moves to the next tile, as 4 gives 5. The last tile has no next, so 8 of 9 gives 7. A
  // lone tile may repeat, and no tiles give -1.
  for (Case c : {Case{3, 1, 9, 3}, Case{4, 4, 9, 5}, Case{8, 8, 9, 7}, Case{0, 0, 2, 1}, Case{1, 1, 2, 0},
                 Case{0, 0, 1, 0}, Case{0, 0, 0, -1}}) {
    EXPECT_EQ(GridLottery::PickSlot(c.drawn, c.previous, c.count), c.expected)
        << c.drawn << " after " << c.previous << " of " << c.count;
  }
  LotteryRun one = RunLottery(1, 5);
  // With one tile both rules give way: tile 0 is drawn first and then 24 times more.
  EXPECT_EQ(one.lit, std::vector<int>(25, 0));
  LotteryRun none = RunLottery(0, 5);
  EXPECT_TRUE(none.lit.empty());
  EXPECT_TRUE(none.warnedNoTiles);
}

}  // namespace
}  // namespace airside::game
