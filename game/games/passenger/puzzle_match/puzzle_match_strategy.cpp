#include "game/games/passenger/puzzle_match/puzzle_match_strategy.h"

#include <vector>

#include "engine/kits/match3/match3_scene_controller.h"
#include "engine/kits/match3/match3_search.h"
#include "game/games/common/bot_touch.h"
#include "game/games/passenger/puzzle_match/puzzle_match_manager.h"

namespace airside::game {

namespace {

using match3::Pos;

// Frames between the two taps of a swap (a tap is down for two frames), and a player's look at the board
// after the tiles settle.
constexpr int kBetweenTaps = 6;
constexpr int kLookAtBoard = 12;
// A careless player also dawdles: on a timed board the clock runs out on them.
constexpr int kDawdle = 100;

class PuzzleMatchStrategy : public BotStrategy {
 public:
  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    mistake_ = LevelPlayedWrongly(random);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource& random) override {
    if (wait_ > 0 && --wait_ > 0) return;
    auto* game = ComponentAs<PuzzleMatchManager>(&subGame);
    match3::Match3SceneController* board = game ? game->Board() : nullptr;
    if (!board || board->ended() || !board->board().playing()) return;
    if (second_) {
      touch.TapWorld(board->CellWorldPosition(*second_));
      second_.reset();
      wait_ = kLookAtBoard + random.Range(0, 8) + (mistake_ ? kDawdle : 0);
      return;
    }
    if (board->busy()) {
      wait_ = kLookAtBoard;
      return;
    }
    auto move = ChoosePuzzleMove(board->board(), mistake_, random);
    if (!move) return;
    touch.TapWorld(board->CellWorldPosition(move->first));
    second_ = move->second;
    wait_ = kBetweenTaps;
  }

 private:
  bool mistake_ = false;
  int wait_ = 0;
  std::optional<Pos> second_;
};

}  // namespace

std::optional<std::pair<Pos, Pos>> ChoosePuzzleMove(const match3::Board& board, bool mistake, RandomSource& random) {
  if (!mistake) {
    auto best = match3::BestMove(board);
    if (!best) return std::nullopt;
    return std::pair{best->a, best->b};
  }
  std::vector<std::pair<Pos, Pos>> swaps = board.ValidSwaps();
  if (swaps.empty()) return std::nullopt;
  // Among the swaps that do the least (no goal tiles, no boosters, no blockers, the smallest clear), any one.
  std::vector<std::pair<Pos, Pos>> idle;
  int least = 0;
  for (auto& s : swaps) {
    match3::MoveForecast f = board.Forecast(s.first, s.second);
    int worth = match3::MoveValue(f) + (f.goalTiles + f.boostersFired + f.boostersMade + f.blockers) * 10000;
    if (idle.empty() || worth < least) {
      idle.clear();
      least = worth;
    }
    if (worth == least) idle.push_back(s);
  }
  return idle[size_t(random.Range(0, int(idle.size())))];
}

std::unique_ptr<BotStrategy> MakePuzzleMatchStrategy() { return std::make_unique<PuzzleMatchStrategy>(); }

}  // namespace airside::game
