// The room's rules: the fixed catalogue, closed items, offer picks and prices, and the store's paging.
#include "game/meta/room_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

using namespace airside;
using namespace airside::game;

namespace {

// Twenty-seven items on three pages make nine to a page, which is why the paging test below steps
// through 0, 9 and 18.
TEST(RoomRules, CatalogueHasTwentySevenNamedPricedItemsInThreePages) {
  ASSERT_EQ(room::Catalog().size(), 27u);
  EXPECT_EQ(room::kPageCount, 3);
  std::set<std::string> names;
  for (const room::CatalogEntry& e : room::Catalog()) {
    EXPECT_GT(e.cost, 0) << e.name;
    names.insert(e.name);
  }
  EXPECT_EQ(names.size(), 27u) << "every item is its own object";
}

TEST(RoomRules, StoredTextsGiveOpenedAndClosedItems) {
  Engine engine;
  LogCapture log;
  // Only 4, 0 and 26 are valid. The rest are a repeat, 27 just past the last index, a negative
  // number, a letter, a number with a leading space and an empty text.
  std::vector<std::string> stored = {"4", "0", "4", "26", "27", "-1", "x", " 3", ""};
  EXPECT_EQ(room::OpenedIndices(stored, 27), (std::vector<int>{4, 0, 26})) << "stored order, each once";
  std::vector<int> closed = room::ClosedIndices(stored, 27);
  // Twenty-seven items minus the three opened ones leave 24. Items 0 and 26 are open, so the
  // closed list starts at 1 and ends at 25.
  EXPECT_EQ(closed.size(), 24u);
  EXPECT_EQ(closed.front(), 1);
  EXPECT_EQ(closed.back(), 25);
  EXPECT_TRUE(log.Contains("\"27\" in the player record names no item"));
  EXPECT_EQ(room::ClosedIndices({}, 27).size(), 27u);
}

struct PriceCase {
  int cost, price;
};
class OfferPrice : public ::testing::TestWithParam<PriceCase> {};
// A cost of 250 halves to 125 and is cut to 120. A cost of 15 gives 7.5, rounded up to 8 and cut
// to 0, while 19 gives 9.5, rounded up to 10, which stays 10.
TEST_P(OfferPrice, IsHalfRoundedUpThenCutToTens) { EXPECT_EQ(room::OfferPrice(GetParam().cost), GetParam().price); }
// The last argument names each case after its cost, such as Cost250. Test names must be unique
// within the suite, so a cost can be listed only once.
INSTANTIATE_TEST_SUITE_P(Costs, OfferPrice,
                         ::testing::Values(PriceCase{250, 120}, PriceCase{15, 0}, PriceCase{19, 10},
                                           PriceCase{20, 10}, PriceCase{500, 250}, PriceCase{0, 0}),
                         [](const auto& info) { return "Cost" + std::to_string(info.param.cost); });

TEST(RoomRules, OfferPicksThreeDifferentClosedItemsOrAllOfFewer) {
  Engine engine;
  Random::InitState(3);
  std::vector<int> closed = {2, 5, 7, 11, 20};
  for (int run = 0; run < 50; ++run) {
    std::vector<int> picked = room::PickOffer(closed);
    ASSERT_EQ(picked.size(), 3u);
    // A set drops repeats, so a size of 3 proves that the picks differ. The loop below then checks
    // that each one came from the closed list.
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
    for (int p : picked) EXPECT_NE(std::find(closed.begin(), closed.end(), p), closed.end());
  }
  // Two, one and no closed items: those offered, never a loop looking for a third.
  std::vector<int> two = room::PickOffer({3, 9});
  // Compared as a set because the order of the picks is random.
  EXPECT_EQ(std::set<int>(two.begin(), two.end()), (std::set<int>{3, 9}));
  EXPECT_EQ(room::PickOffer({8}), (std::vector<int>{8}));
  EXPECT_TRUE(room::PickOffer({}).empty());
}

TEST(RoomRules, PageButtonsOnTheThreePages) {
  // The same two flags pass through all three calls, so each check depends on the state left by
  // the call before it. The first argument is the index of the page's first item.
  bool previous = true, next = true;
  room::CheckPageButtons(0, previous, next);
  EXPECT_FALSE(previous);
  EXPECT_TRUE(next) << "the other button keeps its state";
  // The middle page has to turn "previous" back on after the first page switched it off.
  room::CheckPageButtons(9, previous, next);
  EXPECT_TRUE(previous);
  EXPECT_TRUE(next);
  room::CheckPageButtons(18, previous, next);
  EXPECT_TRUE(previous);
  EXPECT_FALSE(next);
}

}  // namespace
