/*
 * Plays a match-three board. Load fills it; Swap checks a move, carries it out and lets Resolve
 * repeat ResolveStep until no line or booster is left to handle; FinishMove then settles whether
 * the game goes on. PrepareSwap leaves its booster effects in the pending members, which the first
 * ResolveStep uses up and clears. Forecast takes the same path on a copy, without new tiles.
 * Random choices come from rng_, so the same level, rules, seed and moves give the same game.
 */
#include "engine/kits/match3/match3_board.h"

#include <algorithm>
#include <utility>

namespace airside::match3 {

namespace {

// A straight run of one colour, three or longer.
struct Run {
  // The leftmost or topmost cell, as y grows downwards.
  Pos start;
  int length = 0;
  bool horizontal = true;
  Pos cell(int i) const { return horizontal ? Pos{start.x + i, start.y} : Pos{start.x, start.y + i}; }
};

// Marks of a cell within one step, with 0 for untouched. The kind decides which crates are hit, so
// a blast does not overwrite a match in MarkArea.
constexpr uint8_t kMatched = 1;
constexpr uint8_t kBlasted = 2;
// A cascade that keeps going this long is cut short rather than left to spin.
constexpr int kMaxSteps = 100;

bool IsLine(Booster b) { return b == Booster::RowBlaster || b == Booster::ColumnBlaster; }

}  // namespace

const char* BoosterName(Booster booster) {
  switch (booster) {
    case Booster::None: return "none";
    case Booster::RowBlaster: return "row blaster";
    case Booster::ColumnBlaster: return "column blaster";
    case Booster::AreaBomb: return "area bomb";
    case Booster::ColorBomb: return "colour bomb";
  }
  return "?";
}

int Board::NextRandom(int bound) {
  // splitmix64: a few bytes of state, so copies for move search stay cheap.
  rng_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = rng_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The result lies between 0 and bound - 1. A bound of zero or less gives 0, though the state has
  // moved on by then.
  return bound <= 0 ? 0 : int(z % uint64_t(bound));
}

// Starts a new game and returns false, with the state Stuck, if no playable filling was found.
bool Board::Load(const LevelDescription& level, uint64_t seed, const BoosterRules& rules) {
  // Copies of the board share this one read-only description, which keeps the copy in Forecast
  // cheap.
  level_ = std::make_shared<const LevelDescription>(level);
  rules_ = rules;
  rng_ = seed;
  cells_ = {};
  progress_ = {};
  score_ = 0;
  width_ = std::min(level.width(), kMaxSide);
  height_ = std::min(level.height(), kMaxSide);
  // Six is the size of the colour arrays in Fill and MostCommonColor; more colours would write
  // past them.
  colors_ = std::clamp(level.colors, 1, 6);
  movesLeft_ = level.moves;
  timeLeft_ = level.seconds;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_ && x < int(level.layout[size_t(y)].size()); ++x) {
      Cell& c = at({x, y});
      char code = level.layout[size_t(y)][size_t(x)];
      // A dot is a hole. Small i and c stand for one layer of ice or crate, capitals for two, and
      // any other character is a plain open cell.
      c.open = code != '.';
      c.ice = code == 'i' ? 1 : code == 'I' ? 2 : 0;
      c.crate = code == 'c' ? 1 : code == 'C' ? 2 : 0;
    }
  state_ = BoardState::Playing;  // moves are only looked for on a board in play
  if (!Fill(false)) state_ = BoardState::Stuck;
  return state_ == BoardState::Playing;
}

// Counts the tiles of the given colour that follow p in one direction, without p itself. The edge,
// stop, another colour or a cell that holds no tiles ends the count.
int Board::RunLength(Pos p, int dx, int dy, int color, Pos stop) const {
  if (color == kNoColor) return 0;
  int n = 0;
  for (Pos q{p.x + dx, p.y + dy}; Inside(q) && !(q == stop) && at(q).holdsTiles() && at(q).tile.color == color;
       q = {q.x + dx, q.y + dy})
    ++n;
  return n;
}

// Tells whether a tile of this colour would be in a line at p, whatever p holds now. Two equal
// neighbours on one axis are enough, as p is the third: one on the left and one on the right give
// 1 + 1 = 2.
bool Board::MatchesAt(Pos p, int color, Pos stop) const {
  if (!at(p).holdsTiles() || color == kNoColor) return false;
  return RunLength(p, -1, 0, color, stop) + RunLength(p, 1, 0, color, stop) >= 2 ||
         RunLength(p, 0, -1, color, stop) + RunLength(p, 0, 1, color, stop) >= 2;
}

bool Board::HasMatch() const {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (MatchesAt({x, y}, at({x, y}).tile.color)) return true;
  return false;
}

// Each attempt deals the board afresh until it has no ready line and at least one move. With
// keepBoosters the boosters stay where they are and the plain tiles are dealt around them.
bool Board::Fill(bool keepBoosters) {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        Cell& c = at({x, y});
        if (!c.holdsTiles()) c.tile = {};
        else if (!keepBoosters || c.tile.booster == Booster::None) c.tile = {};
      }
    // Row by row, each tile takes a colour that makes no line with what is already there.
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        Cell& c = at({x, y});
        if (!c.holdsTiles() || !c.tile.empty()) continue;
        int allowed[6];
        int count = 0;
        for (int color = 0; color < colors_; ++color) {
          if (!MatchesAt({x, y}, color)) allowed[count++] = color;
        }
        // When every colour would make a line, one is taken anyway, and the HasMatch test below
        // then turns the attempt down.
        c.tile.color = int8_t(count > 0 ? allowed[NextRandom(count)] : NextRandom(colors_));
      }
    if (!HasMatch() && HasMove()) return true;
  }
  return false;
}

// Moves the colours of plain tiles around; boosters, ice and crates keep their places. Needs the
// state Playing, without which HasMove finds nothing.
bool Board::Reshuffle() {
  std::vector<Pos> plain;
  std::vector<int8_t> colours;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Cell& c = at({x, y});
      if (c.holdsTiles() && c.tile.booster == Booster::None && c.tile.color != kNoColor) {
        plain.push_back({x, y});
        colours.push_back(c.tile.color);
      }
    }
  // The same tiles in new places first; fresh colours only when no order of them works.
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    // A Fisher-Yates shuffle: the last of the first i entries trades places with a random one
    // among them, itself included.
    for (size_t i = colours.size(); i > 1; --i) std::swap(colours[i - 1], colours[size_t(NextRandom(int(i)))]);
    for (size_t i = 0; i < plain.size(); ++i) at(plain[i]).tile.color = colours[i];
    if (!HasMatch() && HasMove()) return true;
  }
  return Fill(true);
}

// The cells must be direct neighbours. A booster may be swapped with anything; two plain tiles
// must differ in colour and make a line. The stop cell matters in a row A B A A: swapping the B
// with the A on its right gives A A B A, which has no line, but counting past the other cell would
// find one.
bool Board::IsValidSwap(Pos a, Pos b) const {
  if (!playing() || !Movable(a) || !Movable(b) || std::abs(a.x - b.x) + std::abs(a.y - b.y) != 1) return false;
  if (at(a).tile.booster != Booster::None || at(b).tile.booster != Booster::None) return true;
  if (at(a).tile.color == at(b).tile.color) return false;
  // After the swap a holds b's colour and b holds a's; each line stops at the other cell.
  return MatchesAt(a, at(b).tile.color, b) || MatchesAt(b, at(a).tile.color, a);
}

// Looks right and down only, so a pair is listed once, from its left or upper cell.
std::vector<std::pair<Pos, Pos>> Board::ValidSwaps() const {
  std::vector<std::pair<Pos, Pos>> out;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (IsValidSwap({x, y}, {x + 1, y})) out.push_back({{x, y}, {x + 1, y}});
      if (IsValidSwap({x, y}, {x, y + 1})) out.push_back({{x, y}, {x, y + 1}});
    }
  return out;
}

bool Board::HasMove() const {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (IsValidSwap({x, y}, {x + 1, y}) || IsValidSwap({x, y}, {x, y + 1})) return true;
  return false;
}

// A tie goes to the lowest colour number, so counts of 3, 5, 5 give colour 1. A board without
// coloured tiles gives 0.
int Board::MostCommonColor() const {
  int counts[6] = {};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (int c = at({x, y}).tile.color; c != kNoColor && at({x, y}).holdsTiles()) ++counts[c];
  return int(std::max_element(counts, counts + 6) - counts);
}

// Carries out a valid swap and records what its boosters will do, for the next ResolveStep to act
// on. On false the tiles are unchanged and nothing is pending.
bool Board::PrepareSwap(Pos a, Pos b) {
  pendingMarks_.clear();
  pendingFires_.clear();
  transform_.clear();
  comboPending_ = false;
  bombColor_ = kNoColor;
  if (!IsValidSwap(a, b)) return false;
  std::swap(at(a).tile, at(b).tile);
  // The dragged tile now stands at b; a combo goes off there.
  Tile moved = at(b).tile, other = at(a).tile;
  Booster bm = moved.booster, bo = other.booster;
  // Cuts the rectangle to the board, so the combos below can pass corners that lie outside.
  auto markRect = [&](int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) pendingMarks_.push_back({x, y});
  };
  if (bm != Booster::None && bo != Booster::None && rules_.combine) {
    // Both go: they are reported as fired, their own areas give way to the combo's.
    pendingFires_ = {a, b};
    comboCells_ = {a, b};
    comboPending_ = true;
    if (bm == Booster::ColorBomb && bo == Booster::ColorBomb) {
      markRect(0, 0, width_ - 1, height_ - 1);
    } else if (bm == Booster::ColorBomb || bo == Booster::ColorBomb) {
      // Every tile of the other booster's colour becomes a booster of its kind and goes off.
      Tile partner = bm == Booster::ColorBomb ? other : moved;
      int color = partner.color == kNoColor ? MostCommonColor() : partner.color;
      bool row = true;
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
          if (at({x, y}).holdsTiles() && at({x, y}).tile.color == color && at({x, y}).tile.booster == Booster::None) {
            // Line boosters take turns in reading order: the first tile becomes a row blaster, the
            // second a column blaster, and so on. An area partner makes area bombs throughout.
            Booster kind = IsLine(partner.booster) ? (row ? Booster::RowBlaster : Booster::ColumnBlaster)
                                                   : Booster::AreaBomb;
            row = !row;
            transform_.push_back({{x, y}, kind});
          }
    } else if (IsLine(bm) && IsLine(bo)) {
      // Two line boosters clear one row and one column that cross at b.
      markRect(0, b.y, width_ - 1, b.y);
      markRect(b.x, 0, b.x, height_ - 1);
    } else if (IsLine(bm) || IsLine(bo)) {
      // A line booster with an area bomb clears three rows and three columns around b, whatever
      // areaRadius is.
      markRect(0, b.y - 1, width_ - 1, b.y + 1);
      markRect(b.x - 1, 0, b.x + 1, height_ - 1);
    } else {
      // Two area bombs reach one cell further than a single one: radius 1 becomes 2, a square of 5
      // by 5.
      int r = rules_.areaRadius + 1;
      markRect(b.x - r, b.y - r, b.x + r, b.y + r);
    }
    return true;
  }
  // One booster swapped with a tile (or two boosters without combining): the booster goes off where it lands.
  if (bm != Booster::None || bo != Booster::None) {
    Pos boosterAt = bm != Booster::None ? b : a;
    Tile booster = at(boosterAt).tile;
    const Tile& partner = bm != Booster::None ? other : moved;
    // The swapped tile picks the colour to clear. If it has none, ResolveStep falls back on the
    // most common colour.
    if (booster.booster == Booster::ColorBomb) bombColor_ = partner.color;
    pendingFires_.push_back(boosterAt);
    if (!rules_.combine && bm != Booster::None && bo != Booster::None) pendingFires_.push_back(a);
  }
  return true;
}

// b should be the cell the tile was dragged to: combos centre on it, and a new booster prefers it.
MoveResult Board::Swap(Pos a, Pos b) {
  MoveResult out;
  if (!PrepareSwap(a, b)) {
    // A swap of two tiles that makes no line goes back; nothing is spent.
    out.swappedBack = playing() && Movable(a) && Movable(b) && std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
    return out;
  }
  out.accepted = true;
  // Only an accepted move is charged, and before resolving, so that FinishMove sees the new count.
  if (moveLimited()) --movesLeft_;
  Resolve(&out, nullptr, a, b, true);
  FinishMove(&out);
  return out;
}

// The copy takes all the changes, so the board and its random state stay as they are. Without
// refill no random tile enters, and the result covers what the present tiles alone will do.
MoveForecast Board::Forecast(Pos a, Pos b) const {
  MoveForecast forecast;
  Board copy = *this;
  if (!copy.PrepareSwap(a, b)) return forecast;
  forecast.valid = true;
  copy.Resolve(nullptr, &forecast, a, b, false);
  return forecast;
}

// Either out or forecast may be null; the steps are recorded only for out.
void Board::Resolve(MoveResult* out, MoveForecast* forecast, Pos pivotA, Pos pivotB, bool refill) {
  for (int cascade = 1; cascade <= kMaxSteps; ++cascade) {
    Step step;
    bool any = ResolveStep(out ? &step : nullptr, forecast, pivotA, pivotB, refill, cascade);
    if (!any) break;
    if (out) out->steps.push_back(std::move(step));
    if (forecast) ++forecast->steps;
    // Boosters made by cascades land where the line is; only the first step knows the swapped cells.
    pivotA = pivotB = {-1, -1};
  }
  // The combo counts the steps after the first: three steps make a combo of 2.
  if (out) out->combo = std::max(0, int(out->steps.size()) - 1);
}

void Board::MarkArea(Marks& marks, Pos c, Booster booster, int color) {
  auto mark = [&](Pos p) {
    // Open cells with crates are marked as well, since a blast hits the crate it covers.
    if (Inside(p) && at(p).open && marks[size_t(Index(p))] == 0) marks[size_t(Index(p))] = kBlasted;
  };
  switch (booster) {
    case Booster::RowBlaster:
      for (int x = 0; x < width_; ++x) mark({x, c.y});
      break;
    case Booster::ColumnBlaster:
      for (int y = 0; y < height_; ++y) mark({c.x, y});
      break;
    case Booster::AreaBomb:
      for (int dy = -rules_.areaRadius; dy <= rules_.areaRadius; ++dy)
        for (int dx = -rules_.areaRadius; dx <= rules_.areaRadius; ++dx) mark({c.x + dx, c.y + dy});
      break;
    case Booster::ColorBomb:
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
          if (at({x, y}).holdsTiles() && at({x, y}).tile.color == color) mark({x, y});
      break;
    case Booster::None: break;
  }
}

// True only while such a goal still lacks tiles, so surplus ones do not count in a forecast.
bool Board::IsGoalColor(int color) const {
  for (size_t i = 0; i < level_->goals.size(); ++i)
    if (level_->goals[i].type == GoalType::Collect && level_->goals[i].color == color && goalRemaining(i) > 0)
      return true;
  return false;
}

// One round of the cascade: find lines, join those that cross, choose the boosters they make, let
// existing boosters go off in chains, then clear, score and drop. New boosters are only noted at
// first and placed after the clearing, so they outlive the round that made them. Returns false,
// with nothing changed, when there is no line and no pending effect.
bool Board::ResolveStep(Step* step, MoveForecast* forecast, Pos pivotA, Pos pivotB, bool refill, int cascade) {
  // Lines of three or more, across and down.
  Run runs[2 * kMaxCells / 3 + 2];
  // Runs of one direction do not overlap and take three cells or more, so each direction has at
  // most a third of the cells as runs and the array is large enough.
  int runCount = 0;
  for (int horizontal = 1; horizontal >= 0; --horizontal) {
    int outer = horizontal ? height_ : width_, inner = horizontal ? width_ : height_;
    for (int o = 0; o < outer; ++o)
      for (int i = 0; i < inner;) {
        Pos p = horizontal ? Pos{i, o} : Pos{o, i};
        // The flag doubles as the step: 1, 0 for across and 0, 1 for down.
        int len = at(p).holdsTiles() ? 1 + RunLength(p, horizontal, !horizontal, at(p).tile.color) : 1;
        if (len >= 3) runs[runCount++] = {p, len, bool(horizontal)};
        // Skips the whole run, or its tail would be reported as another one.
        i += std::max(1, len);
      }
  }
  if (runCount == 0 && pendingMarks_.empty() && pendingFires_.empty() && transform_.empty()) return false;

  Marks marks{};
  // Runs that share a cell are one match: an L, a T or a cross. group[r] names the match of run r.
  int group[2 * kMaxCells / 3 + 2];
  std::array<int8_t, kMaxCells> runAt;
  runAt.fill(-1);
  for (int r = 0; r < runCount; ++r) {
    group[r] = r;
    for (int i = 0; i < runs[r].length; ++i) {
      size_t cell = size_t(Index(runs[r].cell(i)));
      // This cell already belongs to an earlier run, so that run's whole group takes the new
      // number. If run 1 crosses run 0, both end up in group 1 and group 0 is left empty.
      if (int8_t other = runAt[cell]; other >= 0 && group[other] != group[r]) {
        int merged = group[other];
        for (int k = 0; k < r; ++k)
          if (group[k] == merged) group[k] = group[r];
      }
      runAt[cell] = int8_t(r);
      marks[cell] = kMatched;
    }
  }
  std::vector<std::pair<Pos, Tile>> created;
  for (int g = 0; g < runCount; ++g) {
    int longest = 0;
    bool across = false, down = false;
    Pos crossing{-1, -1};
    for (int r = 0; r < runCount; ++r) {
      if (group[r] != g) continue;
      longest = std::max(longest, runs[r].length);
      (runs[r].horizontal ? across : down) = true;
      for (int k = 0; k < runCount; ++k)
        if (group[k] == g && runs[k].horizontal != runs[r].horizontal)
          for (int i = 0; i < runs[r].length; ++i)
            for (int j = 0; j < runs[k].length; ++j)
              if (runs[r].cell(i) == runs[k].cell(j)) crossing = runs[r].cell(i);
    }
    // A number whose runs were all merged into another group.
    if (longest == 0) continue;
    Booster made = Booster::None;
    const Run* main = nullptr;
    // On equal length the earlier run wins, and runs across were collected before runs down.
    for (int r = 0; r < runCount; ++r)
      if (group[r] == g && (!main || runs[r].length > main->length)) main = &runs[r];
    // A group makes one booster at most. Length for a colour bomb is tested first, so a long
    // enough arm beats a crossing, and a crossing beats a line blaster.
    if (longest >= rules_.colorBombLength) made = Booster::ColorBomb;
    else if (across && down && rules_.areaBombs) made = Booster::AreaBomb;
    else if (longest >= rules_.lineLength) made = main->horizontal ? Booster::RowBlaster : Booster::ColumnBlaster;
    if (made == Booster::None) continue;
    auto inGroup = [&](Pos p) {
      if (!Inside(p)) return false;
      for (int r = 0; r < runCount; ++r)
        if (group[r] == g)
          for (int i = 0; i < runs[r].length; ++i)
            if (runs[r].cell(i) == p) return true;
      return false;
    };
    // The booster appears where the player moved a tile, first choice b, then a. Otherwise it
    // takes the crossing, or the middle of the longest run: cell 2 for a length of 4 or 5, counted
    // from 0.
    Pos where = inGroup(pivotB) ? pivotB : inGroup(pivotA) ? pivotA : crossing.x >= 0 ? crossing
                                                                      : main->cell(main->length / 2);
    int color = at(main->start).tile.color;
    created.push_back({where, Tile{made == Booster::ColorBomb ? kNoColor : int8_t(color), made}});
  }

  // Boosters go off: those the swap set off, those caught in a match, and those caught in a blast.
  for (auto& [p, kind] : transform_) {
    // Converted only now, after the lines were found, and queued to go off at once.
    at(p).tile.booster = kind;
    pendingFires_.push_back(p);
  }
  for (Pos p : pendingMarks_) marks[size_t(Index(p))] = kBlasted;
  // A cell goes off once per step, which ends chains of boosters that hit each other.
  std::array<bool, kMaxCells> fired{};
  std::vector<Pos> queue = pendingFires_;
  // Empties the queue, then looks for boosters that the new marks have caught, and repeats until a
  // scan finds none.
  for (;;) {
    while (!queue.empty()) {
      Pos p = queue.back();
      queue.pop_back();
      size_t i = size_t(Index(p));
      if (fired[i] || at(p).tile.booster == Booster::None) continue;
      fired[i] = true;
      Booster b = at(p).tile.booster;
      // A booster set off by the swap may stand in no line; without a mark it would not be
      // cleared.
      if (marks[i] == 0) marks[i] = kBlasted;
      if (step) step->fired.push_back({p, b});
      if (forecast) ++forecast->boostersFired;
      // The two combined boosters are reported as fired, but their effect is already in
      // pendingMarks_ or transform_.
      if (comboPending_ && (p == comboCells_[0] || p == comboCells_[1])) continue;
      int color = b == Booster::ColorBomb ? (bombColor_ != kNoColor ? bombColor_ : MostCommonColor()) : kNoColor;
      // The chosen colour serves one bomb; further bombs in the chain take the most common colour.
      if (b == Booster::ColorBomb) bombColor_ = kNoColor;
      MarkArea(marks, p, b, color);
    }
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        size_t i = size_t(Index({x, y}));
        if (marks[i] && !fired[i] && at({x, y}).holdsTiles() && at({x, y}).tile.booster != Booster::None)
          queue.push_back({x, y});
      }
    if (queue.empty()) break;
  }
  // Used up here, so later steps of the cascade depend on lines and the boosters these catch.
  pendingMarks_.clear();
  pendingFires_.clear();
  transform_.clear();
  comboPending_ = false;

  // Clear what was marked; a match knocks the crates beside it, a blast the crates it covers.
  int scoreBefore = score_;
  // A crate loses one layer per step however often it is hit: with two layers and matches on both
  // sides it goes from 2 to 1.
  std::array<bool, kMaxCells> crateHit{};
  auto hitCrate = [&](Pos p) {
    if (!Inside(p) || !at(p).open || at(p).crate == 0 || crateHit[size_t(Index(p))]) return;
    crateHit[size_t(Index(p))] = true;
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      uint8_t m = marks[size_t(Index({x, y}))];
      if (m == kMatched) {
        hitCrate({x - 1, y});
        hitCrate({x + 1, y});
        hitCrate({x, y - 1});
        hitCrate({x, y + 1});
      } else if (m == kBlasted) {
        hitCrate({x, y});
      }
    }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Pos p{x, y};
      Cell& c = at(p);
      if (crateHit[size_t(Index(p))]) {
        --c.crate;
        score_ += kScorePerBlocker;
        if (step) step->cratesHit.push_back(p);
        if (forecast) ++forecast->blockers;
        continue;
      }
      if (!marks[size_t(Index(p))] || !c.holdsTiles() || c.tile.empty()) continue;
      if (forecast) {
        ++forecast->cleared;
        // Asked before the progress goes up, so with two tiles still wanted and three cleared, the
        // forecast counts two.
        if (IsGoalColor(c.tile.color)) ++forecast->goalTiles;
      }
      for (size_t gi = 0; gi < level_->goals.size(); ++gi)
        if (level_->goals[gi].type == GoalType::Collect && level_->goals[gi].color == c.tile.color) ++progress_[gi];
      // One layer goes with each tile cleared above it, so double ice needs two clearings.
      if (c.ice > 0) {
        --c.ice;
        score_ += kScorePerBlocker;
        if (step) step->iceBroken.push_back(p);
        if (forecast) {
          ++forecast->blockers;
          for (const Goal& g : level_->goals) forecast->goalTiles += g.type == GoalType::ClearIce;
        }
      }
      // Tiles are worth more the longer the cascade runs: three tiles in step 2 score 3 * 2 *
      // kScorePerTile. Blockers and new boosters are not multiplied.
      score_ += kScorePerTile * cascade;
      if (step) step->cleared.push_back(p);
      c.tile = {};
    }
  for (auto& [p, tile] : created) {
    at(p).tile = tile;
    score_ += 5 * kScorePerTile;
    if (step) step->created.push_back({p, tile});
    if (forecast) ++forecast->boostersMade;
  }
  if (step) step->score = score_ - scoreBefore;
  if (forecast) forecast->score += score_ - scoreBefore;
  // Has to come last: it fills the gaps left by the clearing and sets up the lines that the next
  // step looks for.
  Gravity(step, refill);
  return true;
}

// Drops the tiles of each column and, with refill, puts random ones in the gaps, which may form
// new lines. With slots at y 0 to 3 and tiles at 0 and 2, the lower tile goes to 3 and the upper
// to 2; write ends at 1, so slots 1 and 0 are filled.
void Board::Gravity(Step* step, bool refill) {
  for (int x = 0; x < width_; ++x) {
    // The cells of the column that hold tiles, top to bottom; tiles drop past holes and crates.
    int slots[kMaxSide];
    int count = 0;
    for (int y = 0; y < height_; ++y)
      if (at({x, y}).holdsTiles()) slots[count++] = y;
    int write = count - 1;
    // Going from the bottom up, write is never above read, so no tile is overwritten before it has
    // been moved.
    for (int read = count - 1; read >= 0; --read) {
      Tile t = at({x, slots[read]}).tile;
      if (t.empty()) continue;
      if (read != write) {
        at({x, slots[write]}).tile = t;
        at({x, slots[read]}).tile = {};
        if (step) step->falls.push_back({{x, slots[read]}, {x, slots[write]}});
      }
      --write;
    }
    if (!refill) continue;
    for (int k = write; k >= 0; --k) {
      Tile t{int8_t(NextRandom(colors_)), Booster::None};
      at({x, slots[k]}).tile = t;
      // The last value numbers the new tiles of a column from the lowest up, starting at 1.
      if (step) step->spawns.push_back({{x, slots[k]}, t, write - k + 1});
    }
  }
}

// The goals are checked first, so a last move that meets them wins. A reshuffle is tried only when
// the game would go on but no swap is left.
void Board::FinishMove(MoveResult* out) {
  if (GoalsMet()) {
    state_ = BoardState::Won;
    return;
  }
  if (moveLimited() && movesLeft_ <= 0) {
    state_ = BoardState::OutOfMoves;
    return;
  }
  if (!HasMove()) {
    out->reshuffled = true;
    if (!Reshuffle()) state_ = BoardState::Stuck;
  }
}

// Counts layers, so double ice adds 2; cratesLeft counts cells instead.
int Board::IceLeft() const {
  int n = 0;
  for (const Cell& c : cells_) n += c.open ? c.ice : 0;
  return n;
}

int Board::cratesLeft() const {
  int n = 0;
  for (const Cell& c : cells_) n += c.open && c.crate > 0;
  return n;
}

// An index past the last goal gives 0, and overshooting a target gives 0 rather than a negative
// number.
int Board::goalRemaining(size_t i) const {
  if (i >= level_->goals.size()) return 0;
  const Goal& g = level_->goals[i];
  switch (g.type) {
    case GoalType::Collect: return std::max(0, g.target - progress_[i]);
    case GoalType::ClearIce: return IceLeft();
    case GoalType::Score: return std::max(0, g.target - score_);
  }
  return 0;
}

bool Board::GoalsMet() const {
  for (size_t i = 0; i < level_->goals.size(); ++i)
    if (goalRemaining(i) > 0) return false;
  return true;
}

int Board::stars() const {
  int n = 0;
  for (int s : level_->stars) n += score_ >= s;
  return n;
}

// Does nothing unless a timed level is in play. The time stops at exactly 0, which ends the game.
void Board::AdvanceTime(float seconds) {
  if (!playing() || moveLimited() || level_->seconds <= 0) return;
  timeLeft_ = std::max(0.f, timeLeft_ - seconds);
  if (timeLeft_ <= 0) state_ = BoardState::OutOfTime;
}

// Resumes a game that ran out of moves or time, with at least one move or one second whatever is
// passed.
void Board::Continue(int moves, float seconds) {
  if (state_ != BoardState::OutOfMoves && state_ != BoardState::OutOfTime) return;
  if (moveLimited()) movesLeft_ = std::max(1, moves);
  else timeLeft_ = std::max(1.f, seconds);
  // Set before HasMove, which finds no swaps outside Playing. The check is needed because
  // FinishMove returns before its own when the moves run out.
  state_ = BoardState::Playing;
  if (!HasMove() && !Reshuffle()) state_ = BoardState::Stuck;
}

}  // namespace airside::match3
