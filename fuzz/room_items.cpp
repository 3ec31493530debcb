// The room items the player record keeps as opened (decimal index texts, one per input line): whatever
// the texts, the opened and the closed items split the room's items between them, and the item offer
// picks up to three different closed ones.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "fuzz/fuzz_support.h"
#include "game/meta/room_rules.h"

namespace room = airside::game::room;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> stored;
  for (size_t start = 0; start <= text.size() && stored.size() < 100;) {
    size_t end = std::min(text.find('\n', start), text.size());
    stored.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<int> opened = room::OpenedIndices(stored, room::kItemCount);
  std::vector<int> closed = room::ClosedIndices(stored, room::kItemCount);
  fuzz::Require(opened.size() + closed.size() == size_t(room::kItemCount), "opened and closed items do not add up");
  for (int i : opened) {
    fuzz::Require(i >= 0 && i < room::kItemCount, "an opened item outside the room");
    fuzz::Require(std::count(opened.begin(), opened.end(), i) == 1, "an item opened twice");
    fuzz::Require(std::find(closed.begin(), closed.end(), i) == closed.end(), "an item both opened and closed");
  }
  airside::Random::InitState(size);
  std::vector<int> offer = room::PickOffer(closed);
  fuzz::Require(offer.size() == std::min(closed.size(), size_t(room::kOfferSize)), "an offer of the wrong size");
  for (int i : offer) {
    fuzz::Require(std::find(closed.begin(), closed.end(), i) != closed.end(), "an offer of an item already open");
    fuzz::Require(room::OfferPrice(room::Catalog()[size_t(i)].cost) <= room::Catalog()[size_t(i)].cost,
                  "an offer dearer than the store");
  }
  return 0;
}
