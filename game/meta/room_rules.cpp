/*
 * Works out the room's state from plain values: which items a stored list of texts opens, which
 * stay closed, what an offer contains and costs, and which page buttons show. OpenedIndices and
 * ClosedIndices both read texts through ParseItemIndex, so they agree on which ones count. The
 * closed list holds each index once, which is the form PickOffer needs.
 */
#include "game/meta/room_rules.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace airside::game::room {

// The position in this table is the item's identity in the player record, so moving an entry
// changes what already stored indices mean.
const std::array<CatalogEntry, kItemCount>& Catalog() {
  // Cheap small things first on every page, so a few levels' coins always buy something.
  static const std::array<CatalogEntry, kItemCount> items = {{
      {"Rug", 90},           {"Floor lamp", 140},    {"Potted plant", 60},   {"Sofa", 400},
      {"Coffee table", 250}, {"Bookshelf", 300},     {"Sunset picture", 120}, {"Runway window", 350},
      {"Armchair", 280},     {"Side table", 110},    {"Table lamp", 80},     {"Cactus", 50},
      {"Wall clock", 130},   {"TV stand", 220},      {"Television", 450},    {"Globe", 160},
      {"Plane model", 240},  {"Jet picture", 150},   {"Hanging plant", 100}, {"Cushions", 70},
      {"Wall shelf", 170},   {"Pendant lamp", 190},  {"Flower vase", 90},    {"Speaker", 230},
      {"Pouf", 120},         {"Aquarium", 500},      {"Big palm", 320},
  }};
  return items;
}

std::optional<int> ParseItemIndex(std::string_view text, int itemCount) {
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so the end check is what refuses
  // "12a". "-1" parses and fails the range, while "07" is accepted as 7.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0 || value >= itemCount)
    return std::nullopt;
  return value;
}

std::vector<int> OpenedIndices(const std::vector<std::string>& stored, int itemCount) {
  std::vector<int> out;
  for (const std::string& text : stored) {
    std::optional<int> index = ParseItemIndex(text, itemCount);
    if (!index) {
      Log::Warning("Room item \"" + text + "\" in the player record names no item of the room; it is ignored");
      continue;
    }
    if (std::find(out.begin(), out.end(), *index) == out.end()) out.push_back(*index);
  }
  return out;
}

std::vector<int> ClosedIndices(const std::vector<std::string>& stored, int itemCount) {
  // A negative count gives an empty list instead of a huge size.
  std::vector<bool> open(size_t(std::max(itemCount, 0)), false);
  for (const std::string& text : stored)
    if (std::optional<int> index = ParseItemIndex(text, itemCount)) open[size_t(*index)] = true;
  std::vector<int> out;
  for (int i = 0; i < itemCount; ++i)
    if (!open[size_t(i)]) out.push_back(i);
  return out;
}

int OfferPrice(int itemCost) {
  // For 350 the half is 175 and the whole-number division below makes it 170.
  int half = (itemCost + 1) / 2;  // the ceiling of half a whole price
  return half / 10 * 10;
}

std::vector<int> PickOffer(const std::vector<int>& closed) {
  int wanted = std::min(kOfferSize, int(closed.size()));
  std::vector<int> picked;
  // The indices in closed must differ from each other: with repeats, wanted could exceed the
  // number of different items and the loop would not end.
  while (int(picked.size()) < wanted) {
    int item = closed[size_t(Random::Range(0, int(closed.size())))];
    if (std::find(picked.begin(), picked.end(), item) == picked.end()) picked.push_back(item);
  }
  return picked;
}

void CheckPageButtons(int startIndex, bool& previousShown, bool& nextShown) {
  // Pages start at 0, 9 and 18. At 0 only the previous button changes, at 18 only the next one.
  if (startIndex != 0 && startIndex != kLastPageStart) {
    previousShown = nextShown = true;
    return;
  }
  if (startIndex == 0) previousShown = false;
  if (startIndex == kLastPageStart) nextShown = false;
}

}  // namespace airside::game::room
