// The level-end panel: coins, titles, the delayed next button, the dial, the box, offers and the chests.
#include "game/ui/end_game_panel.h"
#include "game/meta/level_rewards.h"

#include "engine/tween/tweens.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

// Stand-ins for the panels that build on the level-end panel; found by their type's name.
class ItemOfferPanel : public Mirel::UI::UIPanel {};
// Empty like the one above, since the tests ask only whether the panel is open.
class MultipleChestPanel : public Mirel::UI::UIPanel {};

// Plays levels in the full panel scene and reads the level-end panel afterwards. Timed checks
// count from the single frame that WinLevel steps after the win.
class EndGamePanelTest : public PanelScene {
 protected:
  EndGamePanel* End() { return Panel<EndGamePanel>(); }
  // Plays level N to a win through the start button and the sub-game's own win.
  void WinLevel(int level) {
    // The order matters: the level is loaded, then started, then won. The one frame at the end
    // lets the panel open while its fill and delayed buttons are still at their beginning, and the
    // tests rely on seeing that state.
    Load(level);
    PressStart();
    Current()->Win();
    engine.Step(1 / 60.f);
  }
  // Puts the panel at the front of the menu's list so it can be found there. It is closed before
  // it is returned, so if a test finds it open later, the win opened it.
  template <class T> T* AddListedPanel(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<ui::CanvasGroup>();
    T* panel = go->AddComponent<T>();
    menu->panels.insert(menu->panels.begin(), panel);
    panel->Close();
    return panel;
  }
  // Gives the level a room with items to win, which the box and offer tests need. The argument
  // sets how many there are.
  void AddRoom(int places = 10) { GameObject::Create("Room")->AddComponent<TestRoom>()->places = places; }
};

// Gold is added up on the test's side over six wins, so a win that pays twice or not at all shows
// at once. The title names the level just won, while the stored level has already moved on by one.
TEST_F(EndGamePanelTest, WinAwardsStoredCoinsTitlesTheLevelAndShowsNextAfterTwoSeconds) {
  int gold = data->GetGold();
  for (int level = 1; level <= 6; ++level) {
    WinLevel(level);
    EndGamePanel* end = End();
    ASSERT_TRUE(end->IsOpen());
    EXPECT_EQ(end->displayUI->text->text, "Level " + std::to_string(level) + " Complete");
    EXPECT_GE(end->coinAmount, 10);
    EXPECT_LE(end->coinAmount, 25);
    EXPECT_EQ(end->coinText->text, std::to_string(end->coinAmount));
    gold += end->coinAmount;
    EXPECT_EQ(data->GetGold(), gold);
    EXPECT_EQ(data->GetLevel(), level + 1);
    EXPECT_FALSE(Shown(end->retryButton));
    EXPECT_FALSE(Shown(end->nextButton));
    // The two checks, at 1.8 s and 2.1 s, bracket the two-second wait for the next button.
    engine.StepSeconds(1.8f);
    EXPECT_FALSE(Shown(end->nextButton));
    engine.StepSeconds(0.3f);
    EXPECT_TRUE(Shown(end->nextButton));
  }
  // The record on disk has the same coins.
  EXPECT_NE(dir.Read("playerData.json").find("\"gold\":" + std::to_string(gold)), std::string::npos);
}

TEST_F(EndGamePanelTest, LossShowsRetryOnlyGivesNoCoinsAndRetryReloadsTheSameLevel) {
  Load(4);
  PressStart();
  int gold = data->GetGold();
  Current()->GameOver();
  // Waits past the two seconds after which a win would show next, so its absence means it is
  // withheld and not merely late.
  engine.StepSeconds(2.5f);
  EndGamePanel* end = End();
  ASSERT_TRUE(end->IsOpen());
  EXPECT_EQ(end->displayUI->text->text, "You've Failed!!");
  EXPECT_TRUE(Shown(end->retryButton));
  EXPECT_FALSE(Shown(end->nextButton));
  EXPECT_FALSE(Shown(end->doubleCoinHolder));
  EXPECT_FALSE(Shown(end->radial_doubleCoinHolder));
  EXPECT_EQ(data->GetGold(), gold);

  // Kept only to compare addresses: a different sub-game after the tap proves a reload, even
  // though the level number stays at 4.
  SubGame* lost = Current();
  Tap(end->retryButton);
  engine.StepSeconds(0.3f);
  EXPECT_NE(Current(), lost);
  EXPECT_EQ(data->GetLevel(), 4);
  EXPECT_TRUE(Panel<InGamePanel>()->IsOpen());
  EXPECT_TRUE(Shown(Panel<InGamePanel>()->playButton));
}

TEST_F(EndGamePanelTest, MultiplierOfferGoesWithItsHoldersOnALossAndOnAFullBox) {
  // An unused multiplier from a win must not be offered on the following loss.
  WinLevel(1);
  ASSERT_TRUE(Shown(End()->doubleCoinButton)) << "a rewarded video is loaded";
  Load(2);
  PressStart();
  Current()->GameOver();
  engine.Step(1 / 60.f);
  ASSERT_TRUE(End()->IsOpen());
  // The title is checked first so that the hidden button below is known to belong to the loss and
  // not to a leftover win.
  ASSERT_EQ(End()->displayUI->text->text, "You've Failed!!");
  EXPECT_FALSE(Shown(End()->doubleCoinButton));

  // A full box puts the multiplier offer away for its item offer.
  AddRoom();
  // An interval of 1 fills the box at every win. The multiplier shows at first and gives way once
  // the fill has ended, about a second later.
  remote->remote_watchandget_interval = 1;
  WinLevel(2);
  ASSERT_TRUE(Shown(End()->doubleCoinButton));
  engine.StepSeconds(1.1f);
  ASSERT_TRUE(Shown(End()->collectButton));
  EXPECT_FALSE(Shown(End()->doubleCoinButton));
}

TEST_F(EndGamePanelTest, NextAfterAWinLoadsTheFollowingLevel) {
  WinLevel(2);
  engine.StepSeconds(2.1f);
  SubGame* won = Current();
  ui::Text* gain = Panel<MoneyHolderPanel>()->collectedText.Get();
  ASSERT_TRUE(gain->gameObject()->activeSelf()) << "the win's gain label still shows";
  Tap(End()->nextButton);
  engine.StepSeconds(0.3f);
  EXPECT_NE(Current(), won);
  // Level 2 was won, so the sub-game now running must be the one for level 3.
  EXPECT_EQ(Current()->spawnIndex, 3);
  EXPECT_FALSE(End()->IsOpen());
  EXPECT_FALSE(gain->gameObject()->activeSelf()) << "the last win's gain does not follow into the next level";
}

TEST_F(EndGamePanelTest, HomeAfterAWinGoesBackToTheHudWithTheFollowingLevel) {
  WinLevel(2);
  engine.StepSeconds(2.1f);
  SubGame* won = Current();
  // Home has to advance the level just as next does; the difference from a plain restart is the
  // index 3 checked below.
  Tap(GameObject::Find("HomeButton"));
  engine.StepSeconds(0.3f);
  EXPECT_NE(Current(), won);
  EXPECT_EQ(Current()->spawnIndex, 3);
  EXPECT_FALSE(End()->IsOpen());
  EXPECT_TRUE(Panel<InGamePanel>()->IsOpen());
  EXPECT_TRUE(Shown(Panel<InGamePanel>()->playButton));
}

struct LeaveCase {
  const char* name;
  bool won;
  bool home;  // home, else next (after a win) or retry (after a loss)
};
// Test listings name the case, not its bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class EndGameLeaveTest : public EndGamePanelTest, public ::testing::WithParamInterface<LeaveCase> {};

// Home takes the road of next and retry: shown with them after the same wait, and paced interstitials.
TEST_P(EndGameLeaveTest, HomeWaitsAndShowsTheInterstitialAsNextAndRetryDo) {
  const LeaveCase& c = GetParam();
  // A one-second ad is sure to have closed within the 1.5 s stepped after the tap.
  Settings::Set("ads.duration", "1");
  engine.StepSeconds(26);  // the pacing allows an interstitial
  ASSERT_TRUE(MirelSdk::Advertisements::IsInterstitialReady());
  Load(2);
  PressStart();
  c.won ? Current()->Win() : Current()->GameOver();
  engine.Step(1 / 60.f);
  // After a loss home is there at once; after a win it stays hidden until next appears.
  EXPECT_EQ(Shown(End()->homeButton), !c.won) << "after a win home waits for next";
  engine.StepSeconds(2.1f);
  ASSERT_TRUE(Shown(End()->homeButton));
  // Picks the button from the two flags: home in either outcome, else next after a win and retry
  // after a loss.
  const Ref<Mirel::UI::CustomActionButton>& leave =
      c.home ? End()->homeButton : (c.won ? End()->nextButton : End()->retryButton);
  ASSERT_TRUE(Shown(leave));
  int shows = Sdk().interstitialShows;
  Tap(leave);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(Sdk().interstitialShows, shows + 1);
  engine.StepSeconds(1.5f);  // the interstitial closes
  // Leaving a win at level 2 leads to level 3, leaving a loss stays at 2, whichever button was
  // used.
  EXPECT_EQ(Current()->spawnIndex, c.won ? 3 : 2);
  EXPECT_TRUE(Panel<InGamePanel>()->IsOpen());
  EXPECT_FALSE(End()->IsOpen());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EndGameLeaveTest,
                         ::testing::Values(LeaveCase{"next_after_win", true, false},
                                           LeaveCase{"home_after_win", true, true},
                                           LeaveCase{"retry_after_loss", false, false},
                                           LeaveCase{"home_after_loss", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndGameDial, MultiplierTableAndItsBoundaries) {
  struct Case { float angle; int times; };  // 1: on a boundary or off the bands, the level's own coins
  // The bands are open at both ends: 40 to 85 doubles, -9 to 40 gives three times, -45 to -9 four,
  // -74 to -45 five and -86 to -74 six. An angle exactly on an edge belongs to neither neighbour:
  // 41 doubles and 39 triples, but 40 pays the plain coins.
  const Case cases[] = {{40, 1},  {41, 2},  {39, 3},   {84.9f, 2}, {85, 1},   {86, 1},   {-9, 1},  {-8.9f, 3},
                        {-9.1f, 4}, {-45, 1}, {-44, 4},  {-46, 5},   {-74, 1},  {-73, 5},  {-75, 6}, {-85.9f, 6},
                        {-86, 1}, {-120, 1}, {180, 1}, {0, 3}};
  for (const Case& c : cases)
    for (int coins : {10, 12, 25})
      EXPECT_EQ(level_rewards::MultipliedFor(c.angle, coins), coins * c.times) << "angle " << c.angle;
  // Angles are brought into the range above -180 up to and including 180: 319 - 360 = -41 and -400
  // + 360 = -40, while 180 stays positive. The table needs this because its lower bands are
  // negative.
  EXPECT_FLOAT_EQ(EndGamePanel::SignedAngle(319), -41);
  EXPECT_FLOAT_EQ(EndGamePanel::SignedAngle(-400), -40);
  EXPECT_FLOAT_EQ(EndGamePanel::SignedAngle(180), 180);
}

TEST_F(EndGamePanelTest, PointerReadingDecidesTheVideoCoinsAndTheVideoAddsThem) {
  // A switch of 1 shows the dial at every level, so level 1 can be replayed for each angle.
  remote->remote_radial_on_off = 1;
  struct Case { float angle; int times; };
  for (Case c : {Case{40, 1}, Case{41, 2}, Case{39, 3}}) {
    WinLevel(1);
    EndGamePanel* end = End();
    ASSERT_TRUE(Shown(end->radial_doubleCoinHolder));
    ASSERT_TRUE(Shown(end->doubleCoinButton)) << "a rewarded video is loaded";
    // The swing is paused before the angle is set; otherwise the tween would move the pointer on
    // before the tap reads it.
    Tweens::Pause(EndGamePanel::kPointerTween);
    end->radial_pointer->transform()->SetLocalEulerAngles({0, 0, c.angle});
    // Read after the win has already paid the level's coins, so the video's amount comes on top.
    // With 12 coins at angle 39 the video adds 36, and the label then shows 36.
    int gold = data->GetGold();
    Tap(end->doubleCoinButton);
    engine.StepSeconds(0.3f);
    int expected = c.times * end->coinAmount;
    EXPECT_EQ(end->multiplied, expected) << c.angle;
    // The video plays for 2 s and settles 1 s after it closes.
    engine.StepSeconds(3.5f);
    EXPECT_EQ(data->GetGold(), gold + expected);
    EXPECT_EQ(end->coinText->text, std::to_string(expected));
    EXPECT_FALSE(Shown(end->doubleCoinButton));
  }
}

// With the switch at 0 no pointer is read and the factor is fixed: 12 coins would give 48.
TEST_F(EndGamePanelTest, WithoutTheDialSwitchTheVideoGivesFourTimes) {
  remote->remote_radial_on_off = 0;
  WinLevel(1);
  Tap(End()->doubleCoinButton);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(End()->multiplied, 4 * End()->coinAmount);
}

TEST_F(EndGamePanelTest, DialShowsOnMultiplesOfTheRadialSwitch) {
  remote->remote_radial_on_off = 3;
  for (int level : {1, 2, 3, 4, 6, 9}) {
    WinLevel(level);
    bool dial = level % 3 == 0;
    EXPECT_EQ(Shown(End()->radial_doubleCoinHolder), dial) << level;
    EXPECT_EQ(Shown(End()->doubleCoinHolder), !dial) << level;
    // The swing must run only while the dial is shown. The later check after closing shows that a
    // paused tween counts as not tweening here.
    EXPECT_EQ(Tweens::IsTweening(EndGamePanel::kPointerTween, true), dial) << level;
  }
  // Closing the panel pauses the swing.
  WinLevel(6);
  // Level 6 is a multiple of 3, so the pointer is swinging before the panels close and the check
  // after it has something to catch.
  menu->CloseAllPanels();
  EXPECT_FALSE(Tweens::IsTweening(EndGamePanel::kPointerTween, true));
}

// With no rewarded video to show, a swinging dial with nothing to press would read as broken: the dial
// goes with its button, the plain coins show, and the card shrinks to what it holds.
TEST_F(EndGamePanelTest, WithoutAVideoTheDialGoesWithItsButtonAndTheCardIsCompact) {
  remote->remote_radial_on_off = 1;
  AddRoom();
  WinLevel(1);
  ui::RectTransform* card = End()->transform()->Find("Content/Card")->gameObject()->GetComponent<ui::RectTransform>();
  ASSERT_TRUE(Shown(End()->radial_doubleCoinHolder));
  ASSERT_TRUE(Shown(End()->doubleCoinButton));
  ASSERT_TRUE(Shown(End()->boxPanel));
  // The height with dial, button and box all shown is the measure for the compact card below.
  const float full = card->sizeDelta.y;

  // The only loaded video is watched; nothing fills its place.
  Settings::Set("ads.fill", "0");
  // Filling is switched off before the tap, because a new video could otherwise load as soon as
  // this one is used up.
  Tap(End()->doubleCoinButton);
  engine.StepSeconds(3.5f);
  ASSERT_FALSE(MirelSdk::Advertisements::IsRewardedAdReady());

  WinLevel(2);
  EXPECT_FALSE(Shown(End()->radial_doubleCoinHolder));
  EXPECT_FALSE(Tweens::IsTweening(EndGamePanel::kPointerTween, true));
  EXPECT_FALSE(Shown(End()->doubleCoinButton));
  EXPECT_TRUE(Shown(End()->doubleCoinHolder));
  EXPECT_TRUE(Shown(End()->boxPanel));
  // Hiding parts is not enough: the card itself has to lose more than a quarter of its height.
  EXPECT_LT(card->sizeDelta.y, full * 0.75f);
  // Everything shown stays inside the card, and the title sits above it.
  Rect cardRect = card->screenRect();
  for (const Ref<GameObject>& part : {End()->doubleCoinHolder, End()->boxPanel}) {
    Rect r = part->GetComponent<ui::RectTransform>()->screenRect();
    EXPECT_GE(r.y, cardRect.y) << part->name;
    // The extra 1 allows for rounding in the screen rectangles.
    EXPECT_LE(r.y + r.height, cardRect.y + cardRect.height + 1) << part->name;
  }
  // Screen y grows upwards here, so the title's lower edge must lie above the card's top edge.
  EXPECT_GT(End()->displayUI->gameObject()->GetComponent<ui::RectTransform>()->screenRect().y,
            cardRect.y + cardRect.height);

  // A loss has nothing for the card to hold.
  Load(3);
  PressStart();
  Current()->GameOver();
  engine.Step(1 / 60.f);
  EXPECT_FALSE(card->gameObject()->activeSelf());
}

TEST_F(EndGamePanelTest, BoxFillsTowardsTheItemEveryWatchAndGetInterval) {
  AddRoom();
  remote->remote_watchandget_interval = 5;
  struct Case { int level; float from; const char* text; bool ready; };
  // With an interval of 5 each win adds a fifth. Level 5 starts from four fifths and ends full;
  // level 6 starts again from empty and ends at 20 percent.
  for (Case c : {Case{1, 0.0f, "%20", false}, Case{5, 0.8f, "%100", true}, Case{6, 0.0f, "%20", false}}) {
    WinLevel(c.level);
    EndGamePanel* end = End();
    ASSERT_TRUE(Shown(end->boxPanel)) << c.level;
    // Read one frame into the fill animation, so the value may already have moved a little from
    // its start.
    EXPECT_NEAR(end->boxFillImage->fillAmount, c.from, 0.02f) << c.level;
    engine.StepSeconds(1.1f);
    EXPECT_EQ(end->boxPercentageText->text, c.text) << c.level;
    EXPECT_EQ(Shown(end->collectButton), c.ready) << c.level;
    EXPECT_EQ(Shown(end->itemReadyTextObject), c.ready) << c.level;
    // A full box holds the continue button back so the item is offered first; it appears about two
    // seconds later. A part-filled box shows it straight away.
    if (c.ready) {
      EXPECT_FALSE(Shown(end->doubleCoinHolder));
      EXPECT_FALSE(Shown(end->continueButton));
      engine.StepSeconds(2.1f);
    }
    EXPECT_TRUE(Shown(end->continueButton)) << c.level;
  }
}

// With an interval of 1 a single win fills the box. Collecting plays a video first, so the item is
// stored only after that, and the fill then drops back to 0 for the next round.
TEST_F(EndGamePanelTest, CollectingTheFullBoxGivesARoomItem) {
  AddRoom(3);
  remote->remote_watchandget_interval = 1;
  WinLevel(1);
  engine.StepSeconds(1.1f);
  ASSERT_TRUE(Shown(End()->collectButton));
  Tap(End()->collectButton);
  engine.StepSeconds(4.5f);  // video, settling, then the box animation
  ASSERT_EQ(data->GetOpenedRoomItems().size(), 1u);
  EXPECT_TRUE(Shown(End()->gotItemTextObject));
  EXPECT_TRUE(Shown(End()->watchAndGetReward));
  EXPECT_FLOAT_EQ(End()->boxFillImage->fillAmount, 0);
}

TEST_F(EndGamePanelTest, ItemOfferOpensOnMultiplesOfTheOfferInterval) {
  AddRoom();
  ItemOfferPanel* offer = AddListedPanel<ItemOfferPanel>("ItemOfferPanel");
  // An interval of 4 gives offers at levels 4, 8 and 12; 0 turns them off. Zero has to be tested
  // before the remainder is taken, as a remainder by zero is undefined.
  for (int interval : {4, 0}) {
    remote->remote_offer_interval = interval;
    for (int level = 1; level <= 12; ++level) {
      WinLevel(level);
      bool expected = interval != 0 && level % interval == 0;
      EXPECT_EQ(offer->IsOpen(), expected) << "interval " << interval << " level " << level;
    }
  }
  // With every room item owned there is neither offer nor box.
  remote->remote_offer_interval = 4;
  // The ids 0 to 9 match the room's default of ten places, so nothing is left to give. Level 8
  // would otherwise bring an offer.
  for (int i = 0; i < 10; ++i) data->AddToOpenedRoomItems(std::to_string(i));
  WinLevel(8);
  EXPECT_FALSE(offer->IsOpen());
  EXPECT_FALSE(Shown(End()->boxPanel));
}

TEST_F(EndGamePanelTest, ThreeStoredKeysOpenTheChestPanelAtEveryWin) {
  MultipleChestPanel* chests = AddListedPanel<MultipleChestPanel>("MultipleChestPanel");
  data->SetKeyCount(2);
  WinLevel(1);
  EXPECT_FALSE(chests->IsOpen());
  data->SetKeyCount(3);
  // Opening the panel does not use up the keys: the count is set once, and the win at level 3 must
  // open it again.
  for (int level : {2, 3}) {
    WinLevel(level);
    EXPECT_TRUE(chests->IsOpen()) << level;
    EXPECT_TRUE(End()->IsOpen()) << "the chests lie over the end panel";
  }
}

}  // namespace
}  // namespace airside::game::test
