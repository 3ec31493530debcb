#pragma once
// The match-three board without any drawing: a shape of up to 9 x 9 open cells with holes, tiles of five or
// six colours, ice under tiles and crates in cells, boosters, goals and a move or time limit. A move is
// resolved at once, but step by step: every step (what was cleared, which boosters fired or were made, how
// tiles fell and which came in from above) is kept so that the presentation can play it back.
//
// Cells are addressed by column x (left to right) and row y (top to bottom).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/kits/match3/match3_level.h"

namespace airside::match3 {

constexpr int8_t kNoColor = -1;

enum class Booster : uint8_t { None, RowBlaster, ColumnBlaster, AreaBomb, ColorBomb };
const char* BoosterName(Booster booster);

struct Tile {
  int8_t color = kNoColor;  // colour bombs have none
  Booster booster = Booster::None;
  bool empty() const { return color == kNoColor && booster == Booster::None; }
  bool operator==(const Tile&) const = default;
};

struct Cell {
  bool open = false;   // part of the board's shape
  uint8_t ice = 0;     // layers of ice under the tile
  uint8_t crate = 0;   // hits a crate still takes; a crate cell holds no tile
  Tile tile;
  // Whether a tile can stand here.
  bool holdsTiles() const { return open && crate == 0; }
};

struct Pos {
  int x = 0, y = 0;
  bool operator==(const Pos&) const = default;
};

// A tile that moved down (or across a hole or crate) in its column.
struct Fall {
  Pos from, to;
};
// A new tile dropped in from above the column; `above` is how many cells above the column's top it starts.
struct Spawn {
  Pos to;
  Tile tile;
  int above = 1;
};

// One round of a move: clearing, then gravity and refill.
struct Step {
  std::vector<Pos> cleared;                      // tiles that went (matched or blasted)
  std::vector<std::pair<Pos, Booster>> fired;    // boosters that went off, where they stood
  std::vector<std::pair<Pos, Tile>> created;     // boosters made by a match of four, five, L or T
  std::vector<Pos> iceBroken;                    // a layer of ice broke here
  std::vector<Pos> cratesHit;                    // a crate took a hit here (gone when its count reached 0)
  std::vector<Fall> falls;
  std::vector<Spawn> spawns;
  int score = 0;
};

enum class BoardState { Playing, Won, OutOfMoves, OutOfTime, Stuck };

struct MoveResult {
  bool accepted = false;     // a move was spent
  bool swappedBack = false;  // the tiles went back: the swap made no match
  std::vector<Step> steps;
  int combo = 0;             // cascades after the first step
  bool reshuffled = false;   // no move remained, the tiles were shuffled
};

// What a move would do, without refills (the tiles that would come in are unknown): for move search.
struct MoveForecast {
  bool valid = false;
  int boostersFired = 0;
  int boostersMade = 0;
  int cleared = 0;
  int steps = 0;
  int goalTiles = 0;   // tiles of goal colours cleared, ice layers broken on an ice goal
  int blockers = 0;    // crates hit and ice broken
  int score = 0;
};

struct BoosterRules {
  int lineLength = 4;       // a straight line this long makes a line blaster
  int colorBombLength = 5;  // and this long a colour bomb
  bool areaBombs = true;    // L and T shapes make area bombs
  int areaRadius = 1;       // an area bomb clears (2r + 1) squared cells
  bool combine = true;      // two boosters swapped together combine
};

class Board {
 public:
  static constexpr int kMaxSide = 9;
  static constexpr int kMaxCells = kMaxSide * kMaxSide;
  // Bounded tries of the generator and of a reshuffle before giving up.
  static constexpr int kMaxAttempts = 64;
  static constexpr int kScorePerTile = 10;
  static constexpr int kScorePerBlocker = 20;

  Board() = default;
  // Lays out the shape, ice and crates of the level and fills it; false (with the board Stuck) when no
  // opening without matches and with a move was found in the bounded attempts.
  bool Load(const LevelDescription& level, uint64_t seed, const BoosterRules& rules = {});

  int width() const { return width_; }
  int height() const { return height_; }
  int colors() const { return colors_; }
  bool Inside(Pos p) const { return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_; }
  const Cell& at(Pos p) const { return cells_[Index(p)]; }
  Cell& at(Pos p) { return cells_[Index(p)]; }
  // Test and editor access: puts a tile without resolving anything.
  void SetTile(Pos p, Tile t) { at(p).tile = t; }

  BoardState state() const { return state_; }
  bool playing() const { return state_ == BoardState::Playing; }
  int score() const { return score_; }
  int stars() const;
  bool moveLimited() const { return level_->moves > 0; }
  int movesLeft() const { return movesLeft_; }
  float timeLeft() const { return timeLeft_; }
  const LevelDescription& level() const { return *level_; }
  int goalProgress(size_t goal) const { return goal < progress_.size() ? progress_[goal] : 0; }
  // What is still missing of a goal (0 when met).
  int goalRemaining(size_t goal) const;
  bool GoalsMet() const;
  int IceLeft() const;
  int cratesLeft() const;

  // Swap two neighbouring tiles and resolve the move with its cascades.
  MoveResult Swap(Pos a, Pos b);
  // The same move on a copy, without refills.
  MoveForecast Forecast(Pos a, Pos b) const;
  // Whether swapping the two would be taken as a move.
  bool IsValidSwap(Pos a, Pos b) const;
  // Every valid swap (each pair once, right and down neighbours).
  std::vector<std::pair<Pos, Pos>> ValidSwaps() const;
  bool HasMove() const;
  // Whether any line of three of one colour stands on the board.
  bool HasMatch() const;
  // Shuffles the plain tiles until none match and a move exists; false when the bounded tries fail.
  bool Reshuffle();

  // Counts down a time-limited board; the board is out of time at 0.
  void AdvanceTime(float seconds);
  // A second chance: fresh moves on a move-limited board, fresh time on a timed one.
  void Continue(int moves, float seconds);

 private:
  using Marks = std::array<uint8_t, kMaxCells>;
  int Index(Pos p) const { return p.y * kMaxSide + p.x; }
  bool Movable(Pos p) const { return Inside(p) && at(p).holdsTiles() && !at(p).tile.empty(); }
  int NextRandom(int bound);
  bool Fill(bool keepBoosters);
  // Whether a tile of the colour at p stands in a line of three; lines stop before `stop`.
  bool MatchesAt(Pos p, int color, Pos stop = {-1, -1}) const;
  int RunLength(Pos p, int dx, int dy, int color, Pos stop = {-1, -1}) const;
  // Sets up what the swap itself fires; false when the swap is no move.
  bool PrepareSwap(Pos a, Pos b);
  // The resolution loop: steps until nothing matches or fires any more.
  void Resolve(MoveResult* out, MoveForecast* forecast, Pos pivotA, Pos pivotB, bool refill);
  bool ResolveStep(Step* step, MoveForecast* forecast, Pos pivotA, Pos pivotB, bool refill, int cascade);
  void Gravity(Step* step, bool refill);
  void MarkArea(Marks& marks, Pos centre, Booster booster, int color);
  int MostCommonColor() const;
  void FinishMove(MoveResult* out);
  bool IsGoalColor(int color) const;

  std::shared_ptr<const LevelDescription> level_ = std::make_shared<LevelDescription>();
  BoosterRules rules_;
  std::array<Cell, kMaxCells> cells_{};
  int width_ = 0, height_ = 0, colors_ = 5;
  uint64_t rng_ = 1;
  BoardState state_ = BoardState::Stuck;
  int score_ = 0;
  int movesLeft_ = 0;
  float timeLeft_ = 0;
  std::array<int, kMaxGoals> progress_{};
  // What the swap set off, for the first step: cells cleared outright, boosters to fire, tiles a colour bomb
  // turns into boosters, and the colour a colour bomb swapped with a tile takes away.
  std::vector<Pos> pendingMarks_;
  std::vector<Pos> pendingFires_;
  std::vector<std::pair<Pos, Booster>> transform_;
  int bombColor_ = kNoColor;
  // The two boosters of a combo: they go off through the combo, not through their own areas.
  std::array<Pos, 2> comboCells_{};
  bool comboPending_ = false;
};

}  // namespace airside::match3
