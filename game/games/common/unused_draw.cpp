/*
 * Picks a random free index by listing the free ones first and drawing once among them.
 */
#include "game/games/common/unused_draw.h"

#include <vector>

#include "engine/core/log.h"

namespace airside::game {

int DrawUnused(RandomSource& random, int count, const std::function<bool(int)>& taken, const std::string& what) {
  if (count <= 0) {
    Log::Error("Nothing to draw from: " + what + " is empty");
    return -1;
  }
  std::vector<int> free;
  free.reserve(size_t(count));
  for (int i = 0; i < count; ++i)
    if (!taken(i)) free.push_back(i);
  if (free.empty()) {
    Log::Error("Every entry of " + what + " (" + std::to_string(count) + ") is taken: one is used twice");
    return random.Range(0, count);
  }
  // Draws a position in `free`, not an entry: with 1 and 3 of 4 taken, `free` is {0, 2} and
  // position 1 returns entry 2.
  return free[size_t(random.Range(0, int(free.size())))];
}

}  // namespace airside::game
