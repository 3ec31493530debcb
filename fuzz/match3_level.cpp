// A match-three board level ("Levels/<n>"): a level the reader accepts loads onto a board, writes and
// reads back unchanged, and takes a few of its own valid moves without breaking the board's rules.
#include <string>
#include <string_view>

#include "engine/kits/match3/match3_board.h"
#include "engine/kits/match3/match3_level.h"
#include "fuzz/fuzz_support.h"

using airside::match3::Board;
using airside::match3::LevelDescription;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto level = LevelDescription::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  fuzz::Require(level.has_value() || !error.empty(), "a board level refused without a reason");
  if (!level) return 0;
  std::string again;
  auto back = LevelDescription::FromJson(level->ToJson(), again);
  fuzz::Require(back.has_value(), "an accepted board level is refused once written");
  LevelDescription kept = *level;  // a limit of 0 or below is no limit and is not written
  if (kept.moves <= 0) kept.moves = 0;
  if (kept.seconds <= 0) kept.seconds = 0;
  fuzz::Require(*back == kept, "an accepted board level changes once written");

  Board board;
  if (!board.Load(*level, size)) return 0;
  fuzz::Require(board.width() == level->width() && board.height() == level->height(), "a board of another size");
  fuzz::Require(!board.HasMatch(), "a fresh board with a line of three");
  for (int move = 0; move < 4 && board.playing(); ++move) {
    auto swaps = board.ValidSwaps();
    if (swaps.empty()) break;
    auto [a, b] = swaps[size_t(data[size_t(move) % size]) % swaps.size()];
    auto result = board.Swap(a, b);
    fuzz::Require(result.accepted, "a valid swap refused");
    if (board.playing()) fuzz::Require(!board.HasMatch(), "a line of three left standing after a move");
  }
  return 0;
}
