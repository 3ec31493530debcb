#pragma once
// The room's rules without its scene: the 27 decorations in their fixed order with their prices, which of
// them are still closed (the player record keeps the opened ones as decimal index texts), the item offer's
// picks and half prices, and the store's paging.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace airside::game::room {

inline constexpr int kItemCount = 27;
inline constexpr int kCellsPerPage = 9;
inline constexpr int kPageCount = kItemCount / kCellsPerPage;
inline constexpr int kLastPageStart = (kPageCount - 1) * kCellsPerPage;
inline constexpr int kOfferSize = 3;

struct CatalogEntry {
  const char* name;  // the scene object's name and the store cell's caption
  int cost;          // coins
};
// The decorations in index order: index i is RoomItems[i] of the room and "i" in the player record.
const std::array<CatalogEntry, kItemCount>& Catalog();

// The index a stored text names, or nullopt for anything but a decimal 0..itemCount-1.
std::optional<int> ParseItemIndex(std::string_view text, int itemCount);
// The stored texts as indices in stored order, each once; texts naming no item are logged and left out.
std::vector<int> OpenedIndices(const std::vector<std::string>& stored, int itemCount);
// The indices not opened, in index order.
std::vector<int> ClosedIndices(const std::vector<std::string>& stored, int itemCount);

// Half the price rounded up, then cut down to a multiple of 10: 250 -> 120, 15 -> 0.
int OfferPrice(int itemCost);
// Up to three different closed items, each drawn uniformly (a repeat is drawn again), in draw order; with
// fewer closed items all of them in draw order.
std::vector<int> PickOffer(const std::vector<int>& closed);

// The store's page buttons after showing the page that starts at startIndex: the first page hides the
// previous button, the last hides the next one, the other button keeping its state; pages between show both.
void CheckPageButtons(int startIndex, bool& previousShown, bool& nextShown);

}  // namespace airside::game::room
