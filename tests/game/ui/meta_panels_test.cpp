// The meta game's panels over the real room, driven by touches: the store's pages, buying and leaving, the
// item offer's picks and prices, and a run of the multiple-chest panel with its keys and videos.
#include <gtest/gtest.h>

#include "engine/input/keyboard.h"
#include "engine/media/haptics.h"
#include "game/meta/reward_manager.h"
#include "game/ui/main_menu_panel.h"
#include "game/ui/single_chest_panel.h"
#include "engine/tween/tweens.h"
#include "game/content/panels/level_panels.h"
#include "game/content/room/room_scene.h"
#include "game/data/content_readers.h"
#include "game/meta/room_rules.h"
#include "game/ui/cross_promotion.h"
#include "game/ui/item_offer_panel.h"
#include "game/ui/multiple_chest_panel.h"
#include "game/ui/room_development.h"
#include "game/ui/room_development_panel.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

// The real room is built onto the store panel and initialised before any test loads a level, so
// the store, the offers and the chests all work on the same room.
class MetaPanelsTest : public PanelScene {
 protected:
  MetaPanelsTest() {
    room = BuildRoom(Panel<RoomDevelopmentPanel>(), nullptr);
    room->Init();
  }
  RoomDevelopmentPanel* Store() { return Panel<RoomDevelopmentPanel>(); }
  ItemOfferPanel* Offer() { return Panel<ItemOfferPanel>(); }
  MultipleChestPanel* Chests() { return Panel<MultipleChestPanel>(); }
  void OpenStore() {
    Load(1);
    Tap(Panel<InGamePanel>()->storeButton);
    engine.StepSeconds(0.3f);
  }
  // The index counts within the current page, so Cell(0) is item 0 on the first page and item 9 on
  // the second.
  RoomDevelopmentUIItem* Cell(int i) { return Store()->itemsPanels[size_t(Store()->CurrentPage())]->items[size_t(i)].Get(); }
  // Steps a single frame after the win, so the tests see the offer or the chests as soon as they
  // open.
  void WinLevel(int level) {
    Load(level);
    PressStart();
    Current()->Win();
    engine.Step(1 / 60.f);
  }
  // Items are stored as the text of their index. An empty list leaves nothing closed, so the room
  // is complete.
  void OwnAllBut(std::vector<int> closed) {
    for (int i = 0; i < room::kItemCount; ++i)
      if (std::find(closed.begin(), closed.end(), i) == closed.end()) data->AddToOpenedRoomItems(std::to_string(i));
  }
  // Takes a catalogue index, unlike Cell, so the two agree only on the first page.
  int Cost(int index) { return room::Catalog()[size_t(index)].cost; }

  RoomDevelopmentLevel* room = nullptr;
};

TEST_F(MetaPanelsTest, StorePagesStartAtNoughtNineAndEighteenWithTheirButtons) {
  OpenStore();
  RoomDevelopmentPanel* store = Store();
  ASSERT_TRUE(store->IsOpen());
  ASSERT_EQ(store->itemsPanels.size(), 3u);
  struct Page { int start; bool previous, next; };
  // Each page starts nine items after the last: 0, 9, 18. The first has no way back and the last
  // no way on.
  for (Page expected : {Page{0, false, true}, Page{9, true, true}, Page{18, true, false}}) {
    EXPECT_EQ(store->startIndex, expected.start);
    EXPECT_EQ(Shown(store->previousButton), expected.previous) << expected.start;
    EXPECT_EQ(Shown(store->nextButton), expected.next) << expected.start;
    EXPECT_EQ(Cell(0)->indexID, expected.start);
    EXPECT_EQ(Cell(0)->nameText->text, room::Catalog()[size_t(expected.start)].name);
    EXPECT_EQ(Cell(8)->costText->text, std::to_string(Cost(expected.start + 8)));
    if (expected.next) {
      Tap(store->nextButton);
      engine.StepSeconds(0.2f);
      EXPECT_FALSE(store->clickable) << "sliding";
      // If this press counted, the next round would find start index 18 where it expects 9.
      store->NextItemsPanel();  // a second press during the slide is ignored
      // With the 0.2 seconds above this makes 0.8, enough for the slide to end and the buttons to
      // work again.
      engine.StepSeconds(0.6f);
    }
  }
  Tap(store->previousButton);
  engine.StepSeconds(0.8f);
  EXPECT_EQ(store->startIndex, 9);
}

TEST_F(MetaPanelsTest, BuyingTakesTheCoinsOpensTheItemFoldsTheGridAndRefreshesAffordability) {
  const int gold = 130;  // the rug (90), the potted plant (60) or the sunset picture (120), not the lamp (140)
  // Set before the store opens, because the cells decide then what can be bought.
  data->SetGold(gold);
  OpenStore();
  EXPECT_TRUE(room->storeLight->activeSelf());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Cell(i)->costImage->interactable, Cost(i) <= gold) << i;
  // The next tap only proves something if this cell really costs more than 130.
  ASSERT_FALSE(Cell(1)->costImage->interactable);
  Tap(Cell(1)->costImage);  // too dear: the button does nothing
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(data->GetOpenedRoomItems().empty());

  Tap(Cell(0)->costImage);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(data->GetOpenedRoomItems(), (std::vector<std::string>{"0"}));
  // 130 - 90 leaves 40, which is less than any other item on this page costs.
  EXPECT_EQ(data->GetGold(), gold - Cost(0));
  EXPECT_TRUE(room->Item(0)->gameObject()->activeSelf()) << "the rug is in the room";
  EXPECT_FALSE(Shown(Store()->store)) << "the grid folds so the room is seen";
  EXPECT_TRUE(Shown(Store()->openButton));
  // The cell's own flag is read, since Shown would be false for anything under the folded grid.
  EXPECT_TRUE(Cell(0)->boughtImage->activeSelf()) << "owned (under the folded grid)";
  EXPECT_FALSE(Cell(0)->costImage->gameObject()->activeSelf());
  for (int i = 1; i < 9; ++i)
    EXPECT_FALSE(Cell(i)->costImage->interactable) << room::Catalog()[size_t(i)].name << " is beyond the 40 left";
  // The purchase must already be in the save file and not only in memory, so it survives a sudden
  // exit.
  EXPECT_NE(dir.Read("playerData.json").find("\"roomItems\":[\"0\"]"), std::string::npos);

  Tap(Store()->openButton);
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(Shown(Store()->store));

  // The new item lights the HUD's mark; the next visit to the store puts it out.
  InGamePanel* hud = Panel<InGamePanel>();
  // The HUD is closed while the store is open, so again only the mark's own flag can be read.
  EXPECT_TRUE(hud->new_item_indicator->activeSelf());
  Store()->ExitStore();
  engine.StepSeconds(0.2f);
  Tap(hud->storeButton);
  engine.StepSeconds(0.3f);
  EXPECT_FALSE(hud->new_item_indicator->activeSelf());
}

TEST_F(MetaPanelsTest, LeavingTheStoreBringsTheLevelBack) {
  OpenStore();
  // The store switches the level's object off and does not unload it, so leaving can bring the
  // same level back.
  EXPECT_FALSE(Current()->gameObject()->activeSelf());
  EXPECT_FALSE(Panel<InGamePanel>()->IsOpen()) << "the HUD is out of sight while shopping";
  Store()->ExitStore();
  engine.StepSeconds(0.2f);
  EXPECT_FALSE(Store()->IsOpen());
  // Checks the parents too: the level would stay out of sight if only its own flag came back.
  EXPECT_TRUE(Current()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Mirel::Runtime::Level::current()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Panel<InGamePanel>()->IsOpen());
  EXPECT_TRUE(Shown(Panel<InGamePanel>()->storeButton));
  // The light is on only while the store is open. The buying test checks that it comes on.
  EXPECT_FALSE(room->storeLight->activeSelf());
}

TEST_F(MetaPanelsTest, OffersUseTheirOwnItemsAndHalfPrices) {
  // An offer comes after every second level, hence 2 and 4.
  remote->remote_offer_interval = 2;
  for (int level : {2, 4}) {
    WinLevel(level);
    ItemOfferPanel* offer = Offer();
    ASSERT_TRUE(offer->IsOpen()) << level;
    ASSERT_EQ(offer->offerItems.size(), 3u);
    // A set drops duplicates, so three entries prove three different items.
    std::set<int> picked;
    for (const auto& item : offer->offerItems) picked.insert(item->indexID);
    EXPECT_EQ(picked.size(), 3u);
    EXPECT_EQ(offer->offer1_money_text->text, std::to_string(room::OfferPrice(offer->offerItems[0]->itemCost)));
    EXPECT_EQ(offer->offer2_money_text->text, std::to_string(room::OfferPrice(offer->offerItems[1]->itemCost)));
    // The room gets two prices only: the third item is paid for with a video and has no coin
    // price.
    EXPECT_EQ(room->costs, (std::vector<int>{room::OfferPrice(offer->offerItems[0]->itemCost),
                                             room::OfferPrice(offer->offerItems[1]->itemCost)}));
    offer->CloseMe();
    // Closing empties the picks, so the next offer starts from a clean list.
    EXPECT_TRUE(offer->offerItems.empty());
  }
}

TEST_F(MetaPanelsTest, AnOfferBoughtShortOfCoinsOnlyBuzzesAndOneCoveredOpensTheItem) {
  remote->remote_offer_interval = 1;
  WinLevel(1);
  ItemOfferPanel* offer = Offer();
  ASSERT_TRUE(offer->IsOpen());
  // The items are drawn at random, so price and index are read from the open offer and not written
  // into the test.
  int price = std::stoi(offer->offer1_money_text->text);
  int item = offer->offerItems[0]->indexID;
  // One coin short is the nearest miss: it would catch a price check that is off by one.
  data->SetGold(price - 1);
  engine.StepSeconds(1.2f);  // the offer has scaled in
  Tap(offer->offer_button_1);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(data->GetGold(), price - 1);
  EXPECT_FALSE(Shown(offer->purchased_1));
  data->SetGold(price + 5);
  Tap(offer->offer_button_1);
  engine.StepSeconds(0.3f);
  // price + 5 less the price leaves 5, so the coins are taken exactly once.
  EXPECT_EQ(data->GetGold(), 5);
  EXPECT_NE(std::find(data->GetOpenedRoomItems().begin(), data->GetOpenedRoomItems().end(), std::to_string(item)),
            data->GetOpenedRoomItems().end());
  EXPECT_TRUE(Shown(offer->purchased_1));
  EXPECT_FALSE(Shown(offer->offer_button_1));
  EXPECT_TRUE(room->Item(item)->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("Opened item index is -------->  " + std::to_string(item)));
}

TEST_F(MetaPanelsTest, TheThirdOfferedItemComesOnlyWithAWatchedVideo) {
  remote->remote_offer_interval = 1;
  WinLevel(1);
  ItemOfferPanel* offer = Offer();
  ASSERT_TRUE(offer->IsOpen());
  engine.StepSeconds(1.2f);
  int third = offer->offerItems[2]->indexID;
  // Reads the stored list again on each call, so the same check serves before and after the video.
  auto owned = [&] {
    const auto& items = data->GetOpenedRoomItems();
    return std::find(items.begin(), items.end(), std::to_string(third)) != items.end();
  };
  int gold = data->GetGold();
  Settings::Set("ads.rewarded_watch", "close_early");
  Tap(offer->offer_button_3);
  engine.StepSeconds(3.5f);
  EXPECT_FALSE(owned());
  // A video closed early leaves the button in place, and the same card can be tried again.
  EXPECT_TRUE(Shown(offer->offer_button_3));
  Settings::Set("ads.rewarded_watch", "full");
  Tap(offer->offer_button_3);
  engine.StepSeconds(3.5f);
  EXPECT_TRUE(owned());
  EXPECT_EQ(data->GetGold(), gold) << "the video item costs no coins";
  EXPECT_TRUE(Shown(offer->purchased_3));
  EXPECT_FALSE(Shown(offer->offer_button_3));
  offer->CloseMe();
  // The panel is shut by now and Shown would be false for all its parts, so the cards' own flags
  // are read.
  EXPECT_FALSE(offer->purchased_3->activeSelf()) << "the cards are reset for the next offer";
  EXPECT_TRUE(offer->offer_button_3->activeSelf());
}

TEST_F(MetaPanelsTest, OnlyAnOfferOnScreenHandsOverToTheCrossPromotionWhenClosed) {
  // A feed of one game whose clip ships with the game, so a hand-over puts the window up at once.
  CrossManager* promo = CrossManager::Create();
  // One game with one clip is enough for the window to have something to play.
  GameData game;
  game.gameName = "Tower Stack";
  game.bundleID = "com.airside.towerstack";
  game.index = 1;
  game.available = game.availableOnAndroid = true;
  game.VideoContent.push_back({"towerstack_promo", true, "https://promo.example/towerstack.mp4"});
  promo->games.GameData.push_back(game);
  // The remote switch and the loader flag are set before both closings, so the only difference
  // between the two checks is whether the offer was on screen.
  remote->remote_xpromo_on_off = 1;
  Panel<InGamePanel>()->loaderPassed = true;
  menu->CloseAllPanels();  // closes the offer, which is not on screen
  EXPECT_FALSE(promo->IsPromoPlaying());
  Offer()->Open();
  ASSERT_TRUE(Offer()->IsOpen());
  Offer()->CloseMe();
  EXPECT_TRUE(promo->IsPromoPlaying());
}

TEST_F(MetaPanelsTest, WithTwoOneOrNoClosedItemsTheOfferShowsThoseOrStaysShut) {
  remote->remote_offer_interval = 1;
  // Leaves exactly two items to offer, and the test then buys them away one at a time.
  OwnAllBut({4, 20});
  WinLevel(1);
  ItemOfferPanel* offer = Offer();
  ASSERT_TRUE(offer->IsOpen());
  EXPECT_EQ(offer->offerItems.size(), 2u);
  EXPECT_TRUE(Shown(offer->offer1));
  EXPECT_TRUE(Shown(offer->offer2));
  // The offers fill from the first card on, so with two items the video card is the one left out.
  EXPECT_FALSE(Shown(offer->bestOffer));
  offer->CloseMe();

  data->AddToOpenedRoomItems("4");
  WinLevel(2);
  ASSERT_TRUE(offer->IsOpen());
  ASSERT_EQ(offer->offerItems.size(), 1u);
  // With item 4 owned, 20 is the only item that can be drawn, so the index is certain here.
  EXPECT_EQ(offer->offerItems[0]->indexID, 20);
  EXPECT_FALSE(Shown(offer->offer2));
  offer->CloseMe();

  data->AddToOpenedRoomItems("20");
  EXPECT_TRUE(room->GetClosedItemList().empty());
  offer->Open();  // even asked directly, an offer of nothing does not open
  EXPECT_FALSE(offer->IsOpen());
}

TEST_F(MetaPanelsTest, ThreeKeysOpenTheChestsAndTheRunGoesKeysVideoKeysToNext) {
  // The keys must be in the bank before the win, because the win decides whether the chests open.
  data->SetKeyCount(3);
  int gold = data->GetGold();
  WinLevel(1);
  gold = data->GetGold();  // the win's own coins
  MultipleChestPanel* chests = Chests();
  ASSERT_TRUE(chests->IsOpen());
  EXPECT_TRUE(log.Contains("Multiple chests opened with 3 banked keys"));
  // The three keys move from the bank into the run, so leaving the panel early does not give them
  // back.
  EXPECT_EQ(data->GetKeyCount(), 0) << "the bank is spent at once";
  ASSERT_EQ(chests->Chests().size(), 9u);
  ASSERT_TRUE(chests->bestItem);
  EXPECT_TRUE(Shown(chests->bestRewardImage));
  EXPECT_FALSE(Shown(chests->money));
  // Fixes the room item on the fifth opening, so the first three chests hold coins and the item
  // comes in the second round.
  chests->run.bestRewardCount = 5;

  // Taps a chest and waits for its opening to finish, so that the next tap is not lost.
  auto openChest = [&](int i) {
    Tap(chests->Chests()[size_t(i)]->gameObject());
    engine.StepSeconds(0.7f);
  };
  for (int i = 0; i < 3; ++i) openChest(i);
  EXPECT_EQ(chests->run.ownedKey, 0);
  EXPECT_TRUE(Shown(chests->watchAdButton));
  EXPECT_FALSE(Shown(chests->keys));
  // The refuse button is held back at first, so the player sees the video offer alone.
  EXPECT_FALSE(Shown(chests->refuseButton));
  int opened = 0;
  for (ChestButton* c : chests->Chests()) opened += c->opened ? 1 : 0;
  EXPECT_EQ(opened, 3);
  int coins = 0;
  for (ChestButton* c : chests->Chests())
    if (c->opened) coins += std::stoi(c->moneyText->text);
  EXPECT_EQ(data->GetGold(), gold + coins) << "chest coins reach the stored gold";
  openChest(3);  // no key: nothing opens
  EXPECT_FALSE(chests->Chests()[3]->opened);

  // A video closed early gives nothing; the refuse button still comes 3 s after the watch button.
  Settings::Set("ads.rewarded_watch", "close_early");
  Tap(chests->watchAdButton);
  engine.StepSeconds(3.5f);
  EXPECT_EQ(chests->run.ownedKey, 0);
  // 3.5 seconds are past the 3 second delay, and the failed video did not start it again.
  EXPECT_TRUE(Shown(chests->refuseButton));
  EXPECT_TRUE(Shown(chests->watchAdButton));

  Settings::Set("ads.rewarded_watch", "full");
  Tap(chests->watchAdButton);
  engine.StepSeconds(3.5f);
  // One full video gives three keys, as many as the bank gave, and the run goes on with the same
  // chests.
  EXPECT_EQ(chests->run.ownedKey, 3);
  EXPECT_TRUE(Shown(chests->keys));
  EXPECT_FALSE(Shown(chests->refuseButton));
  // The refused tap on chest 3 did not count as an opening, so these are the fourth to sixth, with
  // the best reward on chest 4.
  for (int i = 3; i < 6; ++i) openChest(i);
  EXPECT_TRUE(std::find(data->GetOpenedRoomItems().begin(), data->GetOpenedRoomItems().end(),
                        std::to_string(chests->bestItem->index)) != data->GetOpenedRoomItems().end())
      << "the fifth opening gave the room item";
  EXPECT_TRUE(room->Item(chests->bestItem->index)->gameObject()->activeSelf());

  Tap(chests->watchAdButton);
  engine.StepSeconds(3.5f);
  // The watch setting is still "full", so this third set of keys opens the last three of the nine
  // chests.
  for (int i = 6; i < 9; ++i) openChest(i);
  // Keys and chests run out together, so there is nothing left to sell a video for, and the next
  // button takes the place of the watch button.
  EXPECT_TRUE(Shown(chests->nextButton)) << "the ninth chest with the last key ends the run";
  EXPECT_FALSE(Shown(chests->watchAdButton));
  Tap(chests->nextButton);
  engine.StepSeconds(0.6f);
  EXPECT_FALSE(chests->IsOpen());
  // The chests are cleared on leaving, so a later run builds its own nine.
  EXPECT_TRUE(chests->Chests().empty());
}

TEST_F(MetaPanelsTest, WithEveryItemOwnedTheBestRewardIsCoins) {
  OwnAllBut({});
  data->SetKeyCount(3);
  WinLevel(1);
  MultipleChestPanel* chests = Chests();
  ASSERT_TRUE(chests->IsOpen());
  // With no closed item left there is nothing to pick, and the panel shows the money picture in
  // its place.
  EXPECT_FALSE(chests->bestItem);
  EXPECT_TRUE(Shown(chests->money));
  EXPECT_FALSE(Shown(chests->bestRewardImage));
}

TEST_F(MetaPanelsTest, TheRoomShowsExactlyTheStoredItemsAndGrowsThemIn) {
  data->AddToOpenedRoomItems("7");
  data->AddToOpenedRoomItems("26");
  // An entry that is not a number must be skipped without stopping the others or opening some item
  // by mistake.
  data->AddToOpenedRoomItems("bogus");
  room->OpenBoughtItems();
  for (int i = 0; i < room::kItemCount; ++i)
    EXPECT_EQ(room->Item(i)->gameObject()->activeSelf(), i == 7 || i == 26) << i;
  // The item is switched on at once but starts tiny, so being active does not yet mean it can be
  // seen.
  EXPECT_LT(room->Item(7)->transform()->localScale().x, 0.1f) << "the grow starts from nothing";
  // The grow takes about a second, and the scale must end at full size.
  engine.StepSeconds(1.1f);
  EXPECT_NEAR(room->Item(7)->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(MetaPanelsTest, DevelopmentKeysOpenTheChestPanelsAndTheSingleChestDrawsAndLeaves) {
  // The readers are registered before LoadCatalogue, which needs them to read the shipped content.
  Mirel::Data::RegisterContentReaders();
  auto* rewards = GameObject::Create("RewardManager")->AddComponent<RewardManager>();
  rewards->LoadCatalogue();
  // Ties the keys to this reward manager and menu, so the key presses below do something only from
  // here on.
  ConnectRewardShortcuts(*rewards, *menu);
  ASSERT_TRUE(rewards->productsList && rewards->_rewardPools) << "the shipped catalogue reads";

  Keyboard::Press(Key::Space);
  // A press is handled when the engine steps, so each key is followed by two frames before its
  // effect is checked.
  engine.StepFrames(2);
  EXPECT_TRUE(Chests()->IsOpen());
  Keyboard::Press(Key::Z);
  engine.StepFrames(2);
  EXPECT_TRUE(log.Contains("Reward drawn from items: "));

  Keyboard::Press(Key::Q);
  engine.StepFrames(2);
  SingleChestPanel* single = Panel<SingleChestPanel>();
  ASSERT_TRUE(single->IsOpen());
  // The second key switches panels and does not stack them, so the multiple chests must be gone.
  EXPECT_FALSE(Chests()->IsOpen());
  EXPECT_FALSE(Shown(single->refuseButton));
  // Just past the 3 seconds for which the refuse button is held back.
  engine.StepSeconds(3.1f);
  EXPECT_TRUE(Shown(single->refuseButton));
  Tap(single->watchRewardedButton);
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(log.Contains("Single chest drew "));
  // The line above would also match "drew nothing", so that outcome has to be ruled out
  // separately.
  EXPECT_FALSE(log.Contains("Single chest drew nothing"));
  EXPECT_TRUE(Shown(single->claimButton));
  Tap(single->claimButton);
  engine.StepSeconds(0.5f);
  EXPECT_FALSE(single->IsOpen());
  // Claiming closes the chest and leads to the main menu, not back to the chests that were open
  // before.
  EXPECT_TRUE(Panel<MainMenuPanel>()->IsOpen());
}

}  // namespace
}  // namespace airside::game::test
