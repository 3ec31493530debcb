// The panel manager's switching, the coin counter that always comes back, and the HUD's looks and keys.
#include "game/ui/in_game_panel.h"

#include "engine/media/haptics.h"
#include "game/ui/room_development.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

class UnlistedPanel : public Mirel::UI::UIPanel {};

using MenuAndHudTest = PanelScene;

TEST_F(MenuAndHudTest, CoinCounterReappearsAfterEverySwitchWithTheStoredCoins) {
  data->SetGold(321);
  int closes = log.Count("CLOSING PANEL: EndGamePanel");
  MoneyHolderPanel* money = Panel<MoneyHolderPanel>();
  menu->CloseAllPanels();
  EXPECT_TRUE(money->IsOpen());
  EXPECT_EQ(money->currentMoneyText->text, "321");
  data->SetGold(400);
  menu->SwitchPanel<EndGamePanel>();
  EXPECT_TRUE(money->IsOpen());
  EXPECT_EQ(money->currentMoneyText->text, "400");
  menu->SwitchPanel<SettingsPanel>();
  EXPECT_TRUE(money->IsOpen());
  EXPECT_FALSE(Panel<EndGamePanel>()->IsOpen());
  EXPECT_EQ(log.Count("CLOSING PANEL: EndGamePanel") - closes, 3);
}

TEST_F(MenuAndHudTest, SwitchToATypeNotInTheListClosesEveryPanel) {
  menu->OpenPanel<EndGamePanel>();
  menu->OpenPanel<SettingsPanel>();
  EXPECT_EQ(menu->SwitchPanel<UnlistedPanel>(), nullptr);
  for (const auto& p : menu->panels)
    EXPECT_EQ(p->IsOpen(), dynamic_cast<MoneyHolderPanel*>(p.Get()) != nullptr) << p->gameObject()->name;
}

TEST_F(MenuAndHudTest, TheStoreButtonShowsOnlyWhenThereIsARoomToOpen) {
  Load(1);
  EXPECT_FALSE(Shown(Panel<InGamePanel>()->storeButton));
  GameObject::Create("Room")->AddComponent<RoomDevelopmentLevel>();
  Load(2);
  EXPECT_TRUE(Shown(Panel<InGamePanel>()->storeButton));
}

TEST_F(MenuAndHudTest, StartButtonTurnsTheHudIntoItsPlayingLook) {
  GameObject::Create("Room")->AddComponent<RoomDevelopmentLevel>();
  remote->remote_jackpot_on_off = 1;
  for (int skipSwitch : {0, 1}) {
    remote->remote_skip_lvl_on_off = skipSwitch;
    Load(1);
    InGamePanel* hud = Panel<InGamePanel>();
    ASSERT_TRUE(hud->IsOpen());
    EXPECT_TRUE(Shown(hud->playButton));
    EXPECT_TRUE(Shown(hud->storeButton));
    EXPECT_TRUE(Shown(hud->settingsButton));
    EXPECT_TRUE(Shown(hud->jackpotButton));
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

TEST_F(MenuAndHudTest, SkipVideoWinsTheLevelOnlyWhenWatched) {
  remote->remote_skip_lvl_on_off = 1;
  for (const char* watch : {"close_early", "full"}) {
    Settings::Set("ads.rewarded_watch", watch);
    Load(2);
    PressStart();
    Tap(Panel<InGamePanel>()->skipLvlButton);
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
  hud->DisplayCurrentKeys(std::min(data->GetKeyCount(), 2));
  EXPECT_TRUE(Shown(hud->keys[2]));
  EXPECT_TRUE(Shown(hud->keyGetAnimationObject));
  auto* image = hud->keys[2]->GetComponent<ui::Image>();
  engine.StepFrames(2);
  EXPECT_LT(image->color.a, 0.01f) << "the icon fades in after 1.5 s";
  engine.StepSeconds(2.5f);
  EXPECT_NEAR(image->color.a, 1, 0.01f);
  EXPECT_NEAR(hud->keys[2]->transform()->localScale().x, 1, 0.01f);
  EXPECT_EQ(data->GetKeyCount(), 2) << "the key is stored only at the win";
  hud->ResetKeys();
  EXPECT_EQ(data->GetKeyCount(), 0);
  EXPECT_FALSE(Shown(hud->keys[0]));
}

TEST_F(MenuAndHudTest, SettingsButtonLaysTheSettingsOverTheHud) {
  Load(1);
  Tap(Panel<InGamePanel>()->settingsButton);
  engine.StepSeconds(0.2f);
  EXPECT_TRUE(Panel<SettingsPanel>()->IsOpen());
  EXPECT_TRUE(Panel<InGamePanel>()->IsOpen());
}

}  // namespace
}  // namespace airside::game::test
