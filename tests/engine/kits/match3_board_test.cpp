// The match-three board: shapes of matches and the boosters they make, boosters and combos, cascades and
// refills, ice and crates, goals and limits, the generator over many seeds, and the level file format.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/kits/match3/match3_board.h"
#include "engine/kits/match3/match3_search.h"

using namespace airside::match3;

namespace {

// Board rows, top first: '0'-'5' a tile of that colour, 'X' colour 5, 'b' a background tile whose colours never
// line up ((x + 2y) mod 5), '.' a hole, 'c' a crate, 'C' a crate taking two hits. `ice` rows give ice layers.
Board Make(const std::vector<std::string>& rows, const std::vector<std::string>& ice = {},
           LevelDescription level = {}) {
  level.colors = 6;
  if (level.moves == 0 && level.seconds == 0) level.moves = 30;
  if (level.goals.empty()) level.goals = {{GoalType::Score, 0, 1000000}};
  if (level.stars.empty()) level.stars = {100, 200, 300};
  level.layout.clear();
  for (size_t y = 0; y < rows.size(); ++y) {
    std::string row;
    for (size_t x = 0; x < rows[y].size(); ++x) {
      char c = rows[y][x];
      int layers = y < ice.size() ? ice[y][x] - '0' : 0;
      row += c == '.' ? '.' : c == 'c' ? 'c' : c == 'C' ? 'C' : layers == 1 ? 'i' : layers == 2 ? 'I' : 'o';
    }
    level.layout.push_back(row);
  }
  Board board;
  EXPECT_TRUE(board.Load(level, 1));
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
      char c = rows[size_t(y)][size_t(x)];
      if (c == 'b') board.SetTile({x, y}, {int8_t((x + 2 * y) % 5), Booster::None});
      else if (c == 'X') board.SetTile({x, y}, {5, Booster::None});
      else if (c >= '0' && c <= '5') board.SetTile({x, y}, {int8_t(c - '0'), Booster::None});
    }
  EXPECT_FALSE(board.HasMatch()) << "the fixture itself must not start with a line";
  return board;
}

std::vector<std::string> Background(int w, int h) { return std::vector<std::string>(size_t(h), std::string(size_t(w), 'b')); }

bool Contains(const std::vector<Pos>& cells, Pos p) { return std::find(cells.begin(), cells.end(), p) != cells.end(); }

// ---- match shapes ----

struct ShapeCase {
  std::string name;
  std::vector<std::string> rows;
  Pos a, b;  // the tile at a is dragged onto b
  size_t cleared;
  Booster made;
  Pos madeAt;
};

class MatchShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MatchShapeTest, ClearsTheLineAndMakesItsBooster) {
  const ShapeCase& c = GetParam();
  Board board = Make(c.rows);
  MoveResult r = board.Swap(c.a, c.b);
  ASSERT_TRUE(r.accepted);
  ASSERT_FALSE(r.steps.empty());
  const Step& first = r.steps.front();
  EXPECT_EQ(first.cleared.size(), c.cleared);
  if (c.made == Booster::None) {
    EXPECT_TRUE(first.created.empty());
  } else {
    ASSERT_EQ(first.created.size(), 1u);
    EXPECT_EQ(first.created[0].second.booster, c.made) << BoosterName(first.created[0].second.booster);
    EXPECT_EQ(first.created[0].first, c.madeAt);
    EXPECT_EQ(first.created[0].second.color, c.made == Booster::ColorBomb ? kNoColor : 5);
  }
  EXPECT_EQ(board.movesLeft(), 29);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchShapeTest,
    ::testing::Values(
        ShapeCase{"ThreeAcross", {"bbbbbbb", "bbbXbbb", "bXXbbbb", "bbbbbbb", "bbbbbbb"}, {3, 1}, {3, 2}, 3,
                  Booster::None, {}},
        ShapeCase{"ThreeDown", {"bbbbbbb", "bbXbbbb", "bbXbbbb", "bbbXbbb", "bbbbbbb"}, {3, 3}, {2, 3}, 3,
                  Booster::None, {}},
        ShapeCase{"FourAcross", {"bbbbbbb", "bbbXbbb", "bXXbXbb", "bbbbbbb", "bbbbbbb"}, {3, 1}, {3, 2}, 4,
                  Booster::RowBlaster, {3, 2}},
        ShapeCase{"FourDown", {"bbbbbbb", "bbXbbbb", "bbXbbbb", "bbbXbbb", "bbXbbbb"}, {3, 3}, {2, 3}, 4,
                  Booster::ColumnBlaster, {2, 3}},
        ShapeCase{"FiveAcross", {"bbbbbbb", "bbbXbbb", "bXXbXXb", "bbbbbbb", "bbbbbbb"}, {3, 1}, {3, 2}, 5,
                  Booster::ColorBomb, {3, 2}},
        ShapeCase{"LShape", {"bXbbbbb", "bXbbbbb", "XbXXbbb", "bbbbbbb", "bbbbbbb"}, {0, 2}, {1, 2}, 5,
                  Booster::AreaBomb, {1, 2}},
        ShapeCase{"TShape", {"bbbbbbb", "bbXbbbb", "bXbXbbb", "bbXbbbb", "bbXbbbb"}, {2, 1}, {2, 2}, 5,
                  Booster::AreaBomb, {2, 2}},
        // A line of five crossed by a line down: the colour bomb wins over the area bomb.
        ShapeCase{"FiveCrossingADownLine", {"bbbXbbb", "bXXbXXb", "bbbXbbb", "bbbXbbb", "bbbbbbb"}, {3, 0}, {3, 1}, 7,
                  Booster::ColorBomb, {3, 1}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(MatchTest, OneSwapCanMakeTwoLinesAtOnce) {
  // X goes right and makes a line down; the 4 comes left and makes a line across.
  Board board = Make({"bbbXbbb", "44X4Xbb", "bbbXbbb", "bbbbbbb", "bbbbbbb"});
  MoveResult r = board.Swap({2, 1}, {3, 1});
  ASSERT_TRUE(r.accepted);
  EXPECT_EQ(r.steps.front().cleared.size(), 6u);
}

TEST(MatchTest, SwapWithoutLineGoesBackAndSpendsNothing) {
  Board board = Make(Background(6, 6));
  Tile before = board.at({0, 0}).tile;
  MoveResult r = board.Swap({0, 0}, {1, 0});
  EXPECT_FALSE(r.accepted);
  EXPECT_TRUE(r.swappedBack);
  EXPECT_EQ(board.at({0, 0}).tile, before);
  EXPECT_EQ(board.movesLeft(), 30);
  // Not neighbours, a hole, or a crate: no move and no swap back either.
  EXPECT_FALSE(board.Swap({0, 0}, {2, 0}).swappedBack);
  Board holes = Make({"b.bbbb", "bcbbbb", "bbbbbb", "bbbbbb"});
  EXPECT_FALSE(holes.Swap({0, 0}, {1, 0}).accepted);
  EXPECT_FALSE(holes.Swap({0, 1}, {1, 1}).accepted);
}

// ---- boosters and combos ----

struct BoosterCase {
  std::string name;
  Booster dragged, other;  // other: None for a plain tile
  // -1: every tile of the partner's colour (and the bomb); -2: every tile of the board
  int cleared;
  // Whether a cell lies in the area; the combo goes off at (4, 3). Null: not a plain area.
  bool (*inArea)(Pos p) = nullptr;
};

class BoosterTest : public ::testing::TestWithParam<BoosterCase> {};

TEST_P(BoosterTest, ClearsItsCells) {
  const BoosterCase& c = GetParam();
  Board board = Make(Background(7, 7));
  Pos a{3, 3}, b{4, 3};
  int8_t partnerColor = board.at(b).tile.color;
  board.SetTile(a, {c.dragged == Booster::ColorBomb ? kNoColor : int8_t(1), c.dragged});
  if (c.other != Booster::None) board.SetTile(b, {c.other == Booster::ColorBomb ? kNoColor : partnerColor, c.other});
  int colorTiles = 0;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) colorTiles += board.at({x, y}).tile.color == partnerColor;
  MoveResult r = board.Swap(a, b);
  ASSERT_TRUE(r.accepted);
  const Step& first = r.steps.front();
  size_t expected = c.cleared == -1 ? size_t(colorTiles + 1) : c.cleared == -2 ? 49u : size_t(c.cleared);
  if (c.dragged == Booster::ColorBomb && c.other != Booster::None && c.other != Booster::ColorBomb) {
    // The tiles of the partner's colour turned into boosters and went off: far more than the colour.
    EXPECT_EQ(first.fired.size(), size_t(colorTiles) + 1);
    EXPECT_GT(first.cleared.size(), size_t(colorTiles) + 1);
  } else {
    EXPECT_EQ(first.cleared.size(), expected);
    EXPECT_EQ(first.fired.size(), c.other == Booster::None ? 1u : 2u);
  }
  if (c.inArea) {
    for (Pos p : first.cleared) EXPECT_TRUE(c.inArea(p)) << p.x << "," << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, BoosterTest,
    ::testing::Values(BoosterCase{"RowBlaster", Booster::RowBlaster, Booster::None, 7, [](Pos p) { return p.y == 3; }},
                      BoosterCase{"ColumnBlaster", Booster::ColumnBlaster, Booster::None, 7,
                                  [](Pos p) { return p.x == 4; }},
                      BoosterCase{"AreaBomb", Booster::AreaBomb, Booster::None, 9,
                                  [](Pos p) { return std::abs(p.x - 4) <= 1 && std::abs(p.y - 3) <= 1; }},
                      BoosterCase{"ColorBombWithTile", Booster::ColorBomb, Booster::None, -1},
                      BoosterCase{"RowAndColumn", Booster::RowBlaster, Booster::ColumnBlaster, 13,
                                  [](Pos p) { return p.x == 4 || p.y == 3; }},
                      BoosterCase{"TwoRows", Booster::RowBlaster, Booster::RowBlaster, 13,
                                  [](Pos p) { return p.x == 4 || p.y == 3; }},
                      BoosterCase{"LineAndArea", Booster::ColumnBlaster, Booster::AreaBomb, 33,
                                  [](Pos p) { return std::abs(p.x - 4) <= 1 || std::abs(p.y - 3) <= 1; }},
                      BoosterCase{"TwoAreas", Booster::AreaBomb, Booster::AreaBomb, 25,
                                  [](Pos p) { return std::abs(p.x - 4) <= 2 && std::abs(p.y - 3) <= 2; }},
                      BoosterCase{"ColorBombAndLine", Booster::ColorBomb, Booster::RowBlaster, 0},
                      BoosterCase{"ColorBombAndArea", Booster::ColorBomb, Booster::AreaBomb, 0},
                      BoosterCase{"TwoColorBombs", Booster::ColorBomb, Booster::ColorBomb, -2}),
    [](const ::testing::TestParamInfo<BoosterCase>& info) { return info.param.name; });

TEST(BoosterTest, ColorBombTakesThePartnersColour) {
  Board board = Make(Background(7, 7));
  board.SetTile({3, 3}, {kNoColor, Booster::ColorBomb});
  int8_t color = board.at({3, 2}).tile.color;
  int ofColor = 0;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) ofColor += board.at({x, y}).tile.color == color;
  // The bomb lands on (3, 2); the tile it took the place of comes down to (3, 3) and goes too.
  MoveResult r = board.Swap({3, 3}, {3, 2});
  ASSERT_TRUE(r.accepted);
  const std::vector<Pos>& cleared = r.steps.front().cleared;
  EXPECT_EQ(cleared.size(), size_t(ofColor) + 1);
  EXPECT_TRUE(Contains(cleared, {3, 3}));
  for (Pos p : cleared) {
    bool swapped = p == Pos{3, 2} || p == Pos{3, 3};
    EXPECT_TRUE(swapped || (p.x + 2 * p.y) % 5 == color) << p.x << "," << p.y;
  }
}

TEST(BoosterTest, BlastSetsOffTheBoostersItReaches) {
  Board board = Make(Background(7, 7));
  board.SetTile({3, 3}, {1, Booster::RowBlaster});
  board.SetTile({0, 4}, {1, Booster::ColumnBlaster});  // both stand in the row's way
  board.SetTile({6, 4}, {2, Booster::AreaBomb});
  // Dragged down onto row 4: the row goes, and with it the area bomb at its end.
  MoveResult r = board.Swap({3, 3}, {3, 4});
  ASSERT_TRUE(r.accepted);
  const Step& first = r.steps.front();
  EXPECT_EQ(first.fired.size(), 3u);  // the row, the column blaster and the area bomb on that row
  EXPECT_TRUE(Contains(first.cleared, {0, 0}));   // the column blaster's column
  EXPECT_TRUE(Contains(first.cleared, {5, 5}));   // the area bomb's square
  EXPECT_FALSE(Contains(first.cleared, {3, 1}));
}

// ---- cascades and refill ----

TEST(CascadeTest, FallingTilesMatchAgainAndRefillFillsEveryGap) {
  // The 1s go; column 2 drops its two Xs onto the third.
  Board board = Make({"bbXbbbb", "bbXbbbb", "b11bbbb", "bbXbbbb", "bb1bbbb"});
  board.SetTile({3, 1}, {1, Booster::None});
  ASSERT_FALSE(board.HasMatch());
  MoveResult r = board.Swap({3, 1}, {3, 2});
  ASSERT_TRUE(r.accepted);
  ASSERT_GE(r.steps.size(), 2u);
  EXPECT_EQ(r.combo, int(r.steps.size()) - 1);
  const Step& first = r.steps[0];
  EXPECT_EQ(first.cleared.size(), 3u);
  EXPECT_EQ(first.spawns.size(), 3u);  // one per cleared tile, each in its own column
  EXPECT_EQ(first.falls.size(), 6u);   // two tiles above each cleared cell
  const Step& second = r.steps[1];
  for (Pos p : {Pos{2, 1}, Pos{2, 2}, Pos{2, 3}}) EXPECT_TRUE(Contains(second.cleared, p)) << p.y;
  // Cascades score more per tile.
  EXPECT_GE(second.score, 3 * Board::kScorePerTile * 2);
  for (const Step& s : r.steps) EXPECT_EQ(s.spawns.size(), s.cleared.size() - s.created.size());
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_FALSE(board.at({x, y}).tile.empty());
  EXPECT_FALSE(board.HasMatch());
}

TEST(CascadeTest, TilesDropPastHolesAndCrates) {
  // The X from below completes the line; the tile above the hole and the crate drops to row 3.
  Board board = Make({"bbbXbbb", "bbb.bbb", "bbbCbbb", "bXXbbbb", "bbbXbbb"});
  MoveResult r = board.Swap({3, 4}, {3, 3});
  ASSERT_TRUE(r.accepted);
  const Step& first = r.steps.front();
  bool fellPast = false;
  for (const Fall& f : first.falls) fellPast = fellPast || (f.from == Pos{3, 0} && f.to == Pos{3, 3});
  EXPECT_TRUE(fellPast);
  EXPECT_TRUE(board.at({3, 1}).tile.empty());  // holes and crates hold nothing
  EXPECT_TRUE(board.at({3, 2}).tile.empty());
  EXPECT_EQ(board.at({3, 2}).crate, 1);  // the match beside it knocked the crate once
}

// ---- blockers ----

TEST(BlockerTest, IceBreaksUnderMatchesAndCratesBesideThem) {
  Board board = Make({"bbbbbbb", "bbbXCbb", "bXXbcbb", "bbcbbbb", "bbbbbbb"},
                     {"0000000", "0000000", "0210000", "0000000", "0000000"});
  MoveResult r = board.Swap({3, 1}, {3, 2});
  ASSERT_TRUE(r.accepted);
  const Step& first = r.steps.front();
  EXPECT_EQ(board.at({1, 2}).ice, 1);  // double ice loses one layer
  EXPECT_EQ(board.at({2, 2}).ice, 0);
  EXPECT_EQ(first.iceBroken.size(), 2u);
  EXPECT_EQ(board.at({4, 2}).crate, 0);  // beside the line
  EXPECT_EQ(board.at({2, 3}).crate, 0);  // below it
  EXPECT_EQ(board.at({4, 1}).crate, 2);  // only corner to corner: untouched
  EXPECT_EQ(first.cratesHit.size(), 2u);
  EXPECT_EQ(board.IceLeft(), 1);
}

TEST(BlockerTest, BlastsHitCratesTheyCoverOncePerStep) {
  Board board = Make({"bbbbbbb", "bbbbbbb", "bbbbbbb", "bbbbbCb", "bbbbbbb"});
  board.SetTile({3, 3}, {1, Booster::RowBlaster});
  MoveResult r = board.Swap({3, 3}, {4, 3});
  ASSERT_TRUE(r.accepted);
  EXPECT_EQ(board.at({5, 3}).crate, 1);
}

// ---- goals and limits ----

TEST(GoalTest, CollectingTheColourWinsBeforeTheMovesRunOut) {
  LevelDescription level;
  level.moves = 3;
  level.goals = {{GoalType::Collect, 5, 3}};
  Board board = Make({"bbbbbbb", "bbbXbbb", "bXXbbbb", "bbbbbbb", "bbbbbbb"}, {}, level);
  EXPECT_EQ(board.goalRemaining(0), 3);
  board.Swap({3, 1}, {3, 2});
  EXPECT_EQ(board.goalRemaining(0), 0);
  EXPECT_EQ(board.state(), BoardState::Won);
  EXPECT_FALSE(board.IsValidSwap({0, 0}, {1, 0}));  // a finished board takes no more moves
}

TEST(GoalTest, OutOfMovesThenASecondChanceGrantsMoves) {
  LevelDescription level;
  level.moves = 1;
  level.goals = {{GoalType::Collect, 0, 50}};
  Board board = Make({"bbbbbbb", "bbbXbbb", "bXXbbbb", "bbbbbbb", "bbbbbbb"}, {}, level);
  board.Swap({3, 1}, {3, 2});
  EXPECT_EQ(board.state(), BoardState::OutOfMoves);
  board.Continue(5, 0);
  EXPECT_EQ(board.state(), BoardState::Playing);
  EXPECT_EQ(board.movesLeft(), 5);
}

TEST(GoalTest, TimeRunsOutAndAContinueRestartsTheClock) {
  LevelDescription level;
  level.seconds = 10;
  Board board = Make(Background(6, 6), {}, level);
  board.AdvanceTime(4);
  EXPECT_FLOAT_EQ(board.timeLeft(), 6);
  EXPECT_EQ(board.state(), BoardState::Playing);
  board.AdvanceTime(7);
  EXPECT_EQ(board.state(), BoardState::OutOfTime);
  board.AdvanceTime(1);  // no further
  board.Continue(5, 15);
  EXPECT_EQ(board.state(), BoardState::Playing);
  EXPECT_FLOAT_EQ(board.timeLeft(), 15);
  EXPECT_EQ(board.movesLeft(), 0);  // moves do not count on a timed board
}

TEST(GoalTest, IceGoalAndScoreGoalAndStars) {
  LevelDescription level;
  level.goals = {{GoalType::ClearIce, 0, 0}, {GoalType::Score, 0, 30}};
  level.stars = {20, 30, 1000};
  Board board = Make({"bbbbbbb", "bbbXbbb", "bXXbbbb", "bbbbbbb", "bbbbbbb"},
                     {"0000000", "0000000", "0100000", "0000000", "0000000"}, level);
  EXPECT_EQ(board.goalRemaining(0), 1);
  EXPECT_EQ(board.stars(), 0);
  board.Swap({3, 1}, {3, 2});
  EXPECT_EQ(board.goalRemaining(0), 0);
  EXPECT_EQ(board.state(), BoardState::Won);
  EXPECT_GE(board.stars(), 2);
  EXPECT_LT(board.stars(), 3);
}

// ---- the generator and reshuffles ----

struct GeneratorCase {
  std::string name;
  std::vector<std::string> layout;
  int colors;
};

class GeneratorTest : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(GeneratorTest, NoLineAndAMoveOnEverySeed) {
  LevelDescription level;
  level.colors = GetParam().colors;
  level.moves = 10;
  level.layout = GetParam().layout;
  level.goals = {{GoalType::Score, 0, 100}};
  level.stars = {1, 2, 3};
  std::map<int, int> seen;
  for (uint64_t seed = 0; seed < 300; ++seed) {
    Board board;
    ASSERT_TRUE(board.Load(level, seed)) << seed;
    ASSERT_FALSE(board.HasMatch()) << seed;
    ASSERT_TRUE(board.HasMove()) << seed;
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x) {
        const Cell& c = board.at({x, y});
        ASSERT_EQ(c.holdsTiles(), !c.tile.empty()) << seed;
        if (c.holdsTiles()) ++seen[c.tile.color];
      }
  }
  EXPECT_EQ(int(seen.size()), GetParam().colors);  // every colour is dealt
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneratorTest,
    ::testing::Values(GeneratorCase{"FullNineByNine", std::vector<std::string>(9, "ooooooooo"), 6},
                      GeneratorCase{"FiveColours", std::vector<std::string>(8, "ooooooo"), 5},
                      GeneratorCase{"Holes", {"..ooooo..", ".ooooooo.", "ooo.o.ooo", "ooooooooo", "ooocccooo",
                                               "ooooooooo", ".ooo.ooo.", "..ooooo.."}, 5},
                      GeneratorCase{"Ring", {"ooooooo", "ooooooo", "oo...oo", "oo...oo", "oo...oo", "ooooooo",
                                             "ooooooo"}, 6}),
    [](const ::testing::TestParamInfo<GeneratorCase>& info) { return info.param.name; });

TEST(GeneratorTest, AfterEveryMoveTheBoardIsFullStillAndPlayable) {
  // Holes, crates and ice in one shape; every move of many games leaves no gap, no standing line, and a move.
  LevelDescription level;
  level.colors = 5;
  level.moves = 60;
  level.layout = {".ooooooo.", "ooCoooCoo", "ooo.o.ooo", "oiiiiiiio", "ocooIoooc", "ooooooooo", "o.ooooo.o"};
  level.goals = {{GoalType::Score, 0, 1000000}};
  level.stars = {1, 2, 3};
  int boosters = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Board board;
    ASSERT_TRUE(board.Load(level, seed));
    airside::RandomSource random(seed);
    while (board.playing()) {
      auto swaps = board.ValidSwaps();
      ASSERT_FALSE(swaps.empty()) << seed;
      auto [a, b] = swaps[size_t(random.Range(0, int(swaps.size())))];
      MoveResult r = board.Swap(a, b);
      ASSERT_TRUE(r.accepted);
      for (const Step& s : r.steps) boosters += int(s.fired.size());
      for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x) {
          const Cell& c = board.at({x, y});
          ASSERT_EQ(c.holdsTiles(), !c.tile.empty()) << "seed " << seed << " cell " << x << "," << y;
        }
      ASSERT_FALSE(board.HasMatch()) << seed;
      if (board.playing()) {
        ASSERT_TRUE(board.HasMove()) << seed;
      }
    }
    EXPECT_EQ(board.state(), BoardState::OutOfMoves);
  }
  EXPECT_GT(boosters, 40) << "random play makes and fires boosters now and then";
}

TEST(GeneratorTest, ShapeWithoutAnyMoveEndsAsStuck) {
  LevelDescription level;
  level.moves = 10;
  level.layout = {"o.o.o", ".o.o.", "o.o.o", ".o.o.", "o.o.o"};  // no two cells side by side
  level.goals = {{GoalType::Score, 0, 100}};
  Board board;
  EXPECT_FALSE(board.Load(level, 3));
  EXPECT_EQ(board.state(), BoardState::Stuck);
}

TEST(ReshuffleTest, KeepsTheTilesAndLeavesAMoveWithoutLines) {
  Board board = Make(Background(7, 7));
  board.SetTile({0, 0}, {2, Booster::AreaBomb});
  std::map<int, int> before;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) ++before[board.at({x, y}).tile.color];
  ASSERT_TRUE(board.Reshuffle());
  std::map<int, int> after;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) ++after[board.at({x, y}).tile.color];
  EXPECT_EQ(before, after);
  EXPECT_EQ(board.at({0, 0}).tile.booster, Booster::AreaBomb);
  EXPECT_FALSE(board.HasMatch());
  EXPECT_TRUE(board.HasMove());
}

// ---- move search ----

TEST(SearchTest, PrefersBoostersThenGoalColours) {
  LevelDescription level;
  level.goals = {{GoalType::Collect, 4, 10}};
  Board board = Make({"bbbbbbb", "bbbXbbb", "bXXbbbb", "bbbbbbb", "bbbbbbb"}, {}, level);
  // A line of 4s is one swap away too: (6, 1) up into row 0.
  board.SetTile({5, 0}, {4, Booster::None});
  board.SetTile({6, 1}, {4, Booster::None});
  ASSERT_FALSE(board.HasMatch());
  auto best = BestMove(board);
  ASSERT_TRUE(best);
  EXPECT_GT(best->forecast.goalTiles, 0);
  board.SetTile({0, 4}, {1, Booster::AreaBomb});
  best = BestMove(board);
  ASSERT_TRUE(best);
  EXPECT_GT(best->forecast.boostersFired, 0);
}

// ---- the level file ----

TEST(LevelFileTest, RoundTrip) {
  LevelDescription level;
  level.colors = 6;
  level.seconds = 75;
  level.layout = {".ooooo.", "oiiIioo", "ooccooo", "ooooooo"};
  level.goals = {{GoalType::Collect, 3, 12}, {GoalType::ClearIce, 0, 0}, {GoalType::Score, 0, 2500}};
  level.stars = {1000, 2000, 3000};
  std::string error;
  auto back = LevelDescription::FromJson(level.ToJson(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, level);
}

}  // namespace
