// The panel manager's switching, the coin counter that always comes back, and the HUD's looks and keys.
#include "game/ui/in_game_panel.h"

#include "engine/media/haptics.h"
#include "game/ui/panel_lookup.h"
#include "game/ui/room_development.h"
#include "game/meta/wallet.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

// Never added to menu->panels, so a switch to it finds no target.
class UnlistedPanel : public Mirel::UI::UIPanel {};

using MenuAndHudTest = PanelScene;

TEST_F(MenuAndHudTest, CoinCounterReappearsAfterEverySwitchWithTheStoredCoins) {
  data->SetGold(321);
  // The setup may already have logged closes, so the test compares against this count and not
  // against zero.
  int closes = log.Count("CLOSING PANEL: EndGamePanel");
  MoneyHolderPanel* money = Panel<MoneyHolderPanel>();
  menu->CloseAllPanels();
  // The counter is back straight after a close of everything, and its text is read from the stored
  // gold at that moment.
  EXPECT_TRUE(money->IsOpen());
  EXPECT_EQ(money->currentMoneyText->text, "321");
  data->SetGold(400);
  menu->SwitchPanel<EndGamePanel>();
  EXPECT_TRUE(money->IsOpen());
  EXPECT_EQ(money->currentMoneyText->text, "400");
  menu->SwitchPanel<SettingsPanel>();
  EXPECT_TRUE(money->IsOpen());
  EXPECT_FALSE(Panel<EndGamePanel>()->IsOpen());
  // CloseAllPanels closes it once and each of the two switches once more: 1 + 2 = 3.
  EXPECT_EQ(log.Count("CLOSING PANEL: EndGamePanel") - closes, 3);
}

TEST_F(MenuAndHudTest, SwitchToATypeNotInTheListClosesEveryPanel) {
  menu->OpenPanel<EndGamePanel>();
  menu->OpenPanel<SettingsPanel>();
  // The null result tells the caller nothing was opened, yet the closing does not depend on
  // finding the target: the two panels opened above must be shut as well.
  EXPECT_EQ(menu->SwitchPanel<UnlistedPanel>(), nullptr);
  for (const auto& p : menu->panels)
    EXPECT_EQ(p->IsOpen(), dynamic_cast<MoneyHolderPanel*>(p.Get()) != nullptr) << p->gameObject()->name;
}

// The level is loaded once before the room exists and once after, and the button is read after
// each load.
TEST_F(MenuAndHudTest, TheStoreButtonShowsOnlyWhenThereIsARoomToOpen) {
  Load(1);
  EXPECT_FALSE(Shown(Panel<InGamePanel>()->storeButton));
  GameObject::Create("Room")->AddComponent<RoomDevelopmentLevel>();
  Load(2);
  EXPECT_TRUE(Shown(Panel<InGamePanel>()->storeButton));
}
// Stand-ins for the room store and the slot machine: the HUD finds panels by their class name.
class RoomDevelopmentPanel : public Mirel::UI::UIPanel {};
// The name matters, not the body: the erase in the store and jackpot test below matches on the
// same text.
class JackpotPanel : public Mirel::UI::UIPanel {};

TEST_F(MenuAndHudTest, StartButtonTurnsTheHudIntoItsPlayingLook) {
  // The room, the jackpot switch and both panels are in place before Load, so every button that
  // depends on them can show from the start.
  GameObject::Create("Room")->AddComponent<RoomDevelopmentLevel>();
  remote->remote_jackpot_on_off = 1;
  GameObject* extra = GameObject::Create("ExtraPanels");
  menu->panels.push_back(extra->AddComponent<RoomDevelopmentPanel>());
  menu->panels.push_back(extra->AddComponent<JackpotPanel>());
  // Both rounds expect the same HUD before and after the start, except for the skip button in the
  // last check.
  for (int skipSwitch : {0, 1}) {
    remote->remote_skip_lvl_on_off = skipSwitch;
    Load(1);
    InGamePanel* hud = Panel<InGamePanel>();
    ASSERT_TRUE(hud->IsOpen());
    EXPECT_TRUE(Shown(hud->playButton));
    EXPECT_TRUE(Shown(hud->storeButton));
    EXPECT_TRUE(Shown(hud->settingsButton));
    EXPECT_TRUE(Shown(hud->jackpotButton));
    // The skip button belongs to play, so it is hidden here even in the round with its switch on.
    EXPECT_FALSE(Shown(hud->skipLvlButton));
    PressStart();
    EXPECT_EQ(Current()->state, SubGame::State::play);
    EXPECT_FALSE(Shown(hud->playButton));
    EXPECT_TRUE(Shown(hud->test_buttons_holder));
    EXPECT_FALSE(Shown(hud->storeButton));
    EXPECT_FALSE(Shown(hud->settingsButton));
    EXPECT_FALSE(Shown(hud->jackpotButton));
    EXPECT_EQ(Shown(hud->skipLvlButton), skipSwitch == 1);
  }
}

// Without a room store or a slot machine their buttons would hide the level and pause it with no way back.
TEST_F(MenuAndHudTest, StoreAndJackpotButtonsShowOnlyWithTheirPanels) {
  struct Case {
    bool room, slot;
    int jackpotSwitch;
  };
  // The level panels bring the real slot machine; here each case decides whether there is one.
  std::erase_if(menu->panels, [](const Ref<Mirel::UI::UIPanel>& p) { return p && PanelTypeName(*p) == "JackpotPanel"; });
  GameObject* extra = nullptr;
  // The first three cases leave the jackpot switch on and vary the panels. The fourth has both
  // panels but the switch off, so only the store button may show.
  for (Case c : {Case{false, false, 1}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 0}}) {
    if (extra) {
      // The list is cleared while the old object still exists, because the predicate asks each
      // panel for its game object. Destroy comes after, and a frame passes before the next case
      // builds its own.
      std::erase_if(menu->panels, [&](const Ref<Mirel::UI::UIPanel>& p) { return p && p->gameObject() == extra; });
      GameObject::Destroy(extra);
      engine.StepFrames(1);
    }
    extra = GameObject::Create("ExtraPanels");
    if (c.room) {
      menu->panels.push_back(extra->AddComponent<RoomDevelopmentPanel>());
      extra->AddComponent<RoomDevelopmentLevel>();  // the store opens onto it
    }
    if (c.slot) menu->panels.push_back(extra->AddComponent<JackpotPanel>());
    remote->remote_jackpot_on_off = c.jackpotSwitch;
    Load(1);
    InGamePanel* hud = Panel<InGamePanel>();
    std::string name = std::string("room ") + (c.room ? "yes" : "no") + ", slot " + (c.slot ? "yes" : "no");
    EXPECT_EQ(Shown(hud->storeButton), c.room) << name;
    // This button needs two things at once, the panel and the remote switch. The cases cover each
    // one missing while the other is there.
    EXPECT_EQ(Shown(hud->jackpotButton), c.slot && c.jackpotSwitch == 1) << name;
    EXPECT_TRUE(Shown(hud->settingsButton)) << name;
    EXPECT_TRUE(Shown(hud->playButton)) << name;
  }
}

TEST_F(MenuAndHudTest, SkipVideoWinsTheLevelOnlyWhenWatched) {
  remote->remote_skip_lvl_on_off = 1;
  // The early close goes first and must leave the level in play with no end panel. The full watch
  // then wins level 2, which is why the stored level ends at 3.
  for (const char* watch : {"close_early", "full"}) {
    Settings::Set("ads.rewarded_watch", watch);
    Load(2);
    PressStart();
    Tap(Panel<InGamePanel>()->skipLvlButton);
    // Long enough for the video to finish and its result to reach the level.
    engine.StepSeconds(3.5f);
    bool full = std::string(watch) == "full";
    EXPECT_EQ(Panel<EndGamePanel>()->IsOpen(), full) << watch;
    EXPECT_EQ(Current()->state == SubGame::State::play, !full) << watch;
  }
  EXPECT_EQ(data->GetLevel(), 3);
}

TEST_F(MenuAndHudTest, StoredKeysShowAndAPickUpLightsTheNextSlot) {
  data->SetKeyCount(2);
  Load(1);
  InGamePanel* hud = Panel<InGamePanel>();
  EXPECT_TRUE(Shown(hud->keys[0]));
  EXPECT_TRUE(Shown(hud->keys[1]));
  EXPECT_FALSE(Shown(hud->keys[2]));
  PressStart();
  // The argument is a slot index, not a count: two stored keys light index 2, the third slot. The
  // min keeps a full bank of three on the last slot instead of running past the end.
  hud->DisplayCurrentKeys(std::min(data->GetKeyCount(), 2));
  EXPECT_TRUE(Shown(hud->keys[2]));
  EXPECT_TRUE(Shown(hud->keyGetAnimationObject));
  auto* image = hud->keys[2]->GetComponent<ui::Image>();
  // The slot counts as shown at once, while its image is still transparent, so visibility and
  // alpha are checked apart.
  engine.StepFrames(2);
  EXPECT_LT(image->color.a, 0.01f) << "the icon fades in after 1.5 s";
  engine.StepSeconds(2.5f);
  EXPECT_NEAR(image->color.a, 1, 0.01f);
  EXPECT_NEAR(hud->keys[2]->transform()->localScale().x, 1, 0.01f);
  EXPECT_EQ(data->GetKeyCount(), 2) << "the key is stored only at the win";
  // Clears the stored count and puts the icons out in one call.
  hud->ResetKeys();
  EXPECT_EQ(data->GetKeyCount(), 0);
  EXPECT_FALSE(Shown(hud->keys[0]));
}

// The skip button is paid with a video: with no fill it stays away instead of doing nothing when tapped.
TEST_F(MenuAndHudTest, SkipButtonShowsOnlyWhenAVideoCanBeShown) {
  remote->remote_skip_lvl_on_off = 1;
  for (const char* fill : {"on", "off"}) {
    // The fill is chosen before the mediation is made and initialised, and each round makes a new
    // one, so no ad from the "on" round is left for the "off" round.
    Settings::Set("ads.fill", fill);
    MirelSdk::SdkServices::Current().SetMediation(std::make_unique<MirelSdk::LocalMediationSdk>());
    MirelSdk::Advertisements::component()->InitializeAds();
    // Gives the ads time to load before the HUD decides about the button.
    engine.StepSeconds(0.3f);
    Load(1);
    PressStart();
    EXPECT_EQ(Shown(Panel<InGamePanel>()->skipLvlButton), std::string(fill) == "on") << "fill " << fill;
  }
  // Takes back the "off" that the last round left behind.
  Settings::Remove("ads.fill");
}

// A key lights its slot when picked up; only a win banks it, so after a loss the next HUD shows it dim.
TEST_F(MenuAndHudTest, KeyPickedUpInALostLevelIsNotLitAfterwards) {
  for (bool won : {false, true}) {
    // Each round starts from an empty bank, so a count of 1 can only come from this round's win.
    Wallet::Current().ResetKeys();
    Load(1);
    InGamePanel* hud = Panel<InGamePanel>();
    PressStart();
    // The flag and the HUD call together play a pick-up by hand. The slot lights now, while the
    // bank stays as it was until the level ends.
    Current()->gotKey = true;
    hud->DisplayCurrentKeys(0);
    engine.StepSeconds(0.2f);
    ASSERT_TRUE(Shown(hud->keys[0]));
    won ? Current()->Win() : Current()->GameOver();
    engine.StepSeconds(0.5f);
    // The HUD redraws its keys from the bank on load, so the slot stays lit after the win and goes
    // dark after the loss.
    Load(won ? 2 : 1);  // next or retry
    ASSERT_TRUE(hud->IsOpen());
    const char* name = won ? "won" : "lost";
    EXPECT_EQ(Wallet::Current().Keys(), won ? 1 : 0) << name;
    EXPECT_EQ(Shown(hud->keys[0]), won) << name;
    EXPECT_FALSE(Shown(hud->keys[1])) << name;
  }
}

TEST_F(MenuAndHudTest, SettingsButtonLaysTheSettingsOverTheHud) {
  Load(1);
  Tap(Panel<InGamePanel>()->settingsButton);
  engine.StepSeconds(0.2f);
  EXPECT_TRUE(Panel<SettingsPanel>()->IsOpen());
  // The settings are laid on top and not switched to, which would have closed the HUD.
  EXPECT_TRUE(Panel<InGamePanel>()->IsOpen());
}

}  // namespace
}  // namespace airside::game::test
