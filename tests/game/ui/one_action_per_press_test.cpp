// A quick double tap on any panel button acts once: one level loaded, one start, one video, one loss.
#include "game/ui/end_game_panel.h"
#include "game/ui/in_game_panel.h"
#include "game/ui/rewarded_offer_panel.h"
#include "tests/game/ui/panel_scene.h"

namespace airside::game::test {
namespace {

class DoubleTapTest;

struct DoubleTapCase {
  const char* name;
  // Brings the panel up and returns the button the player taps.
  GameObject* (*setUp)(DoubleTapTest&);
  // What the press does, counted.
  int (*count)(DoubleTapTest&);
};
// Test listings name the case, not its bytes.
void PrintTo(const DoubleTapCase& c, std::ostream* os) { *os << c.name; }

class DoubleTapTest : public PanelScene, public ::testing::WithParamInterface<DoubleTapCase> {
 public:
  DoubleTapTest() { hasContinue = true; }
  // The cases below reach the scene through these.
  using PanelScene::engine;
  using PanelScene::Load;
  using PanelScene::Panel;
  using PanelScene::Sdk;
  using PanelScene::remote;
  using PanelScene::PressStart;

  GameObject* Object(const Ref<Mirel::UI::CustomActionButton>& b) { return b ? b->gameObject() : nullptr; }
  GameObject* Won() {
    Load(2);
    PressStart();
    Current()->Win();
    engine.StepSeconds(2.1f);  // next and home show after their wait
    return nullptr;
  }
  GameObject* Lost() {
    Load(2);
    PressStart();
    Current()->GameOver();
    engine.Step(1 / 60.f);
    return nullptr;
  }
  GameObject* Offered() {
    Load(2);
    PressStart();
    Current()->CheckContinue();
    engine.Step(1 / 60.f);
    return Panel<RewardedOfferPanel>()->transform()->Find("Content/AcceptButton")->gameObject();
  }
  int Logged(const char* fragment) { return log.Count(fragment); }
  // Rewarded videos asked for: shown by mediation, or found unavailable there (a second ask while one plays).
  int VideosAskedFor() { return Sdk().rewardedShows + log.Count("rw_unavailable"); }

  // The double tap on the same spot: press, release, press, release, one frame each.
  void DoubleTap(GameObject* element) {
    vec2 p = element->GetComponent<ui::RectTransform>()->screenRect().center();
    for (int i = 0; i < 2; ++i) {
      InputInjector::Press(p);
      engine.Step(1 / 60.f);
      InputInjector::Release(p);
      engine.Step(1 / 60.f);
    }
  }
};

const DoubleTapCase kCases[] = {
    {"play",
     [](DoubleTapTest& t) {
       t.Load(2);
       return t.Object(t.Panel<InGamePanel>()->playButton);
     },
     [](DoubleTapTest& t) { return t.Logged("---> Start"); }},
    {"next",
     [](DoubleTapTest& t) { return t.Won(), t.Object(t.Panel<EndGamePanel>()->nextButton); },
     [](DoubleTapTest& t) { return t.Logged("---> Init"); }},
    {"home_after_win",
     [](DoubleTapTest& t) { return t.Won(), t.Object(t.Panel<EndGamePanel>()->homeButton); },
     [](DoubleTapTest& t) { return t.Logged("---> Init"); }},
    {"retry",
     [](DoubleTapTest& t) { return t.Lost(), t.Object(t.Panel<EndGamePanel>()->retryButton); },
     [](DoubleTapTest& t) { return t.Logged("---> Init"); }},
    {"home_after_loss",
     [](DoubleTapTest& t) { return t.Lost(), t.Object(t.Panel<EndGamePanel>()->homeButton); },
     [](DoubleTapTest& t) { return t.Logged("---> Init"); }},
    {"multiply",
     [](DoubleTapTest& t) {
       t.Won();
       return t.Panel<EndGamePanel>()->doubleCoinButton.Get();
     },
     [](DoubleTapTest& t) { return t.VideosAskedFor(); }},
    {"skip_level",
     [](DoubleTapTest& t) {
       t.remote->remote_skip_lvl_on_off = 1;
       t.Load(2);
       t.PressStart();
       return t.Panel<InGamePanel>()->skipLvlButton.Get();
     },
     [](DoubleTapTest& t) { return t.VideosAskedFor(); }},
    {"second_chance_continue", [](DoubleTapTest& t) { return t.Offered(); },
     [](DoubleTapTest& t) { return t.VideosAskedFor(); }},
    {"second_chance_no_thanks",
     [](DoubleTapTest& t) {
       t.Offered();
       t.engine.StepSeconds(2.6f);  // the refuse button shows from half time
       return t.Panel<RewardedOfferPanel>()->refuseButton.Get();
     },
     [](DoubleTapTest& t) { return t.Logged("---> Lose"); }},
};

TEST_P(DoubleTapTest, ActsOnce) {
  const DoubleTapCase& c = GetParam();
  GameObject* button = c.setUp(*this);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy());
  int before = c.count(*this);
  DoubleTap(button);
  engine.StepSeconds(1.0f);
  EXPECT_EQ(c.count(*this) - before, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleTapTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace airside::game::test
