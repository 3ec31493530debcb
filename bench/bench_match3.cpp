// The match-three board kit: one move resolved with its cascades and refills on a full 9 x 9 board
// (target: at most 50 microseconds; also the heaviest move, a board cleared by two colour bombs), and the move search over every swap of such a board (target: at most
// 2 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/kits/match3/match3_board.h"
#include "engine/kits/match3/match3_search.h"

using namespace airside::match3;

namespace {

LevelDescription NineByNine(int colors) {
  LevelDescription level;
  level.colors = colors;
  level.moves = 1000000;
  level.layout = std::vector<std::string>(9, "ooooooooo");
  level.goals = {{GoalType::Score, 0, 2000000000}};
  level.stars = {1, 2, 3};
  return level;
}

void BM_ResolveMove(benchmark::State& state) {
  LevelDescription level = NineByNine(int(state.range(0)));
  std::vector<Board> boards(64);
  for (size_t i = 0; i < boards.size(); ++i) boards[i].Load(level, i + 1);
  std::vector<std::pair<Pos, Pos>> moves;
  for (const Board& b : boards) moves.push_back(b.ValidSwaps().front());
  size_t i = 0;
  long steps = 0;
  for (auto _ : state) {
    // The copy of the dealt board is timed too: a few hundred bytes, far below the move itself.
    Board board = boards[i % boards.size()];
    auto [a, b] = moves[i % moves.size()];
    ++i;
    MoveResult r = board.Swap(a, b);
    steps += long(r.steps.size());
    benchmark::DoNotOptimize(r);
  }
  state.counters["steps/move"] = benchmark::Counter(double(steps) / double(std::max<size_t>(1, i)));
}

// The heaviest move: two colour bombs swapped clear all 81 cells, and the whole board refills and cascades.
void BM_ResolveBoardClear(benchmark::State& state) {
  LevelDescription level = NineByNine(int(state.range(0)));
  std::vector<Board> boards(64);
  for (size_t i = 0; i < boards.size(); ++i) {
    boards[i].Load(level, i + 1);
    boards[i].SetTile({4, 4}, {kNoColor, Booster::ColorBomb});
    boards[i].SetTile({5, 4}, {kNoColor, Booster::ColorBomb});
  }
  size_t i = 0;
  long steps = 0;
  for (auto _ : state) {
    Board board = boards[i++ % boards.size()];
    MoveResult r = board.Swap({4, 4}, {5, 4});
    steps += long(r.steps.size());
    benchmark::DoNotOptimize(r);
  }
  state.counters["steps/move"] = benchmark::Counter(double(steps) / double(std::max<size_t>(1, i)));
}

void BM_SearchBestMove(benchmark::State& state) {
  LevelDescription level = NineByNine(int(state.range(0)));
  std::vector<Board> boards(16);
  for (size_t i = 0; i < boards.size(); ++i) boards[i].Load(level, i + 100);
  size_t i = 0;
  for (auto _ : state) {
    auto best = BestMove(boards[i++ % boards.size()]);
    benchmark::DoNotOptimize(best);
  }
}

}  // namespace

BENCHMARK(BM_ResolveMove)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResolveBoardClear)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchBestMove)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
