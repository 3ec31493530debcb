// The second-chance offer: the refuse button from half time, the run-out, and the three outcomes.
#include "game/ui/rewarded_offer_panel.h"

#include "engine/media/haptics.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

// Needs a sub-game that can be continued, hence hasContinue. Offer() looks the panel up at each
// call.
class RewardedOfferTest : public PanelScene {
 protected:
  RewardedOfferTest() { hasContinue = true; }
  RewardedOfferPanel* Offer() { return Panel<RewardedOfferPanel>(); }
  GameObject* AcceptButton() { return Offer()->transform()->Find("Content/AcceptButton")->gameObject(); }
  // Plays level 3 and fails it in the way that may be continued.
  void FailContinuably() {
    Load(3);
    PressStart();
    // Remembered before the failure, so that a test can tell whether play went on in the same
    // sub-game object or in a new one.
    failed = Current();
    Current()->CheckContinue();
    engine.Step(1 / 60.f);
    ASSERT_TRUE(Offer()->gameObject()->activeInHierarchy());
  }
  SubGame* failed = nullptr;
};

TEST_F(RewardedOfferTest, RefuseAppearsAtHalfTimeAndTheOfferRunsOutIntoTheLossView) {
  FailContinuably();
  EXPECT_EQ(gameManager->gameState, GameManager::GameState::pause);
  // The steps bracket both moments of the 5 s countdown. The button is hidden at 2.4 s and shown
  // at 2.6 s; the loss view is closed at 4.9 s and open at 5.1 s. The single frame stepped in
  // FailContinuably adds about 0.02 s, which the margins absorb.
  engine.StepSeconds(2.4f);
  EXPECT_FALSE(Shown(Offer()->refuseButton));
  EXPECT_FALSE(Panel<EndGamePanel>()->IsOpen());
  engine.StepSeconds(0.2f);
  EXPECT_TRUE(Shown(Offer()->refuseButton));
  engine.StepSeconds(2.3f);
  EXPECT_FALSE(Panel<EndGamePanel>()->IsOpen());
  engine.StepSeconds(0.2f);
  EXPECT_TRUE(Panel<EndGamePanel>()->IsOpen());
  EXPECT_EQ(Panel<EndGamePanel>()->displayUI->text->text, "You've Failed!!");
  EXPECT_FALSE(Offer()->gameObject()->activeInHierarchy());
  EXPECT_EQ(log.Count("---> Lose"), 0) << "a run-out goes straight to the game manager";
}

TEST_F(RewardedOfferTest, RefusingRunsTheSubGamesOwnLoss) {
  FailContinuably();
  // Forgets haptics played while the level was started and failed, so the one failure counted
  // below belongs to the refusal.
  Haptics::Current().ClearPlayed();
  engine.StepSeconds(2.6f);
  Tap(Offer()->refuseButton);
  engine.StepSeconds(0.2f);
  EXPECT_EQ(log.Count("---> Lose"), 1);
  EXPECT_EQ(Haptics::Current().Count(HapticTypes::Failure), 1);
  EXPECT_TRUE(Panel<EndGamePanel>()->IsOpen());
  EXPECT_FALSE(Offer()->counting());
  // The baseline is taken once the loss view is up. About 2.2 s of the countdown would be left by
  // now, so the 5 s that follow would show a second switch if it were still running.
  int switches = log.Count("CLOSING PANEL: EndGamePanel");
  engine.StepSeconds(5);
  EXPECT_EQ(log.Count("CLOSING PANEL: EndGamePanel"), switches) << "the killed countdown never runs out";
  EXPECT_TRUE(Panel<EndGamePanel>()->IsOpen());
}

TEST_F(RewardedOfferTest, AcceptedAndWatchedContinuesTheSameLevel) {
  FailContinuably();
  // Counted after the first load, so only a further load could change it.
  int inits = log.Count("---> Init");
  Tap(AcceptButton());
  engine.StepSeconds(0.2f);
  EXPECT_FALSE(Offer()->gameObject()->activeInHierarchy());
  engine.StepSeconds(3.5f);  // the video, then its settling
  // Compares object identity: a fresh sub-game for the same level would fail here even though the
  // level number matched.
  EXPECT_EQ(Current(), failed);
  EXPECT_EQ(Current()->state, SubGame::State::play);
  EXPECT_EQ(log.Count("---> Init"), inits) << "no new level was loaded";
  EXPECT_EQ(data->GetLevel(), 3);
  EXPECT_FALSE(Panel<EndGamePanel>()->IsOpen());
  engine.StepSeconds(5);
  EXPECT_FALSE(Panel<EndGamePanel>()->IsOpen()) << "the killed countdown never runs out";
}

// Both rounds share one scene, and the offer has to come up in each, as FailContinuably asserts.
// What differs is how the accepted video then fails: it is closed too soon, or there is none to
// play.
TEST_F(RewardedOfferTest, AcceptedButNotFinishedEndsTheLevelAsALoss) {
  for (const char* watch : {"close_early", "no_video"}) {
    // The comma joins both calls into one statement, so the else still belongs to this if. The
    // setting is changed before the load that should meet it.
    if (std::string(watch) == "no_video") Settings::Set("ads.fill", "off"), MirelSdk::Advertisements::LoadRewardedAd();
    else Settings::Set("ads.rewarded_watch", watch);
    engine.StepSeconds(0.3f);
    FailContinuably();
    Tap(AcceptButton());
    engine.StepSeconds(4.0f);
    EXPECT_TRUE(Panel<EndGamePanel>()->IsOpen()) << watch;
    EXPECT_EQ(Panel<EndGamePanel>()->displayUI->text->text, "You've Failed!!") << watch;
    EXPECT_EQ(data->GetLevel(), 3);
  }
}

TEST_F(RewardedOfferTest, WithoutAVideoToShowTheLossGoesStraightToTheLossView) {
  // No fill from the start: mediation never has a video and the in-house stand-in has none either.
  Settings::Set("ads.fill", "off");
  // The fixture has already initialized ads with fill on, so a new mediation is put in and
  // initialized again under the changed setting. Without this, a video loaded earlier could still
  // be offered.
  MirelSdk::SdkServices::Current().SetMediation(std::make_unique<MirelSdk::LocalMediationSdk>());
  MirelSdk::Advertisements::component()->InitializeAds();
  engine.StepSeconds(0.3f);
  // The precondition of the whole test: if a video could be shown, the offer would be right to
  // appear.
  ASSERT_FALSE(MirelSdk::Advertisements::CanShowRewarded());
  Load(3);
  PressStart();
  Current()->CheckContinue();
  engine.Step(1 / 60.f);
  EXPECT_FALSE(Offer()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Offer()->counting());
  EXPECT_TRUE(Panel<EndGamePanel>()->IsOpen());
  EXPECT_EQ(Panel<EndGamePanel>()->displayUI->text->text, "You've Failed!!");
  EXPECT_TRUE(log.Contains("no second chance offered"));
  EXPECT_EQ(data->GetLevel(), 3);
  // Any later switch of the end panel would raise this count. Six seconds is longer than the full
  // 5 s countdown.
  int switches = log.Count("CLOSING PANEL: EndGamePanel");
  engine.StepSeconds(6);  // no countdown was started that could run out later
  EXPECT_EQ(log.Count("CLOSING PANEL: EndGamePanel"), switches);
  EXPECT_TRUE(Panel<EndGamePanel>()->IsOpen());
}

}  // namespace
}  // namespace airside::game::test
