// What the player must touch or read stays on screen, inside the safe margins, below the HUD's top row and
// clear of the start button, on the reference screen and on a tall one; the start button goes away however
// play starts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/content/panels/level_panels.h"
#include "game/core/level.h"
#include "game/core/sub_game.h"
#include "game/ui/hold_until_camera_settles.h"
#include "game/ui/in_game_panel.h"
#include "tests/game/games/layout_rows.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

constexpr float kMargin = 48;
constexpr float kHudTop = 260;        // key slots, coin counter and the round buttons, at the reference width
constexpr float kStartButtonTop = 540;  // the start button's top edge above the screen's foot

struct Case {
  test::LayoutRow row;
  int width, height;
};

class MiniGameLayoutTest : public test::MiniGameTest, public ::testing::WithParamInterface<Case> {
 protected:
  MiniGameLayoutTest() : MiniGameTest({GetParam().row.subGame}) {
    Screen::SetSize(GetParam().width, GetParam().height);
    cameras->isIphoneX = double(GetParam().height) / GetParam().width > 1.9;
    BuildLevelPanels(*menu);
  }
  ~MiniGameLayoutTest() override { Screen::SetSize(1080, 1920); }
  GameObject* StartButton() { return menu->GetPanel<InGamePanel>()->playButton->gameObject(); }
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_P(MiniGameLayoutTest, PartsShowInsideTheFreeArea) {
  const Case c = GetParam();
  SubGame* game = Load<SubGame>(1);
  ASSERT_NE(game, nullptr);
  engine.StepSeconds(1);
  // The canvas keeps the reference width, so HUD distances scale with the screen width.
  float unit = float(c.width) / 1080;
  float bottom = c.row.clearOfStartButton ? kStartButtonTop * unit : kMargin * unit;
  Transform* level = Mirel::Runtime::Level::current() ? Mirel::Runtime::Level::current()->transform() : nullptr;
  ASSERT_TRUE(StartButton()->activeInHierarchy());
  Rect play = StartButton()->GetComponent<ui::RectTransform>()->screenRect();
  for (std::string path : c.row.parts) {
    bool point = path[0] == '@';
    if (point) path = path.substr(1);
    Transform* part = game->transform()->Find(path);
    if (!part && level) part = level->Find(path);
    ASSERT_NE(part, nullptr) << path;
    float e = point ? 0 : 0.5f;
    for (float x : {-e, e})
      for (float y : {-e, e}) {
        vec2 p = ScreenOf(part->TransformPoint({x, y, 0}));
        EXPECT_GE(p.x, kMargin * unit) << path;
        EXPECT_LE(p.x, c.width - kMargin * unit) << path;
        EXPECT_GE(p.y, bottom) << path;
        EXPECT_LE(p.y, c.height - kHudTop * unit) << path;
      }
    // Before play the start button covers nothing the player reads or touches (and sees then).
    if (!part->gameObject()->activeInHierarchy()) continue;
    if (point) {
      EXPECT_FALSE(play.Contains(ScreenOf(part->position()))) << path << " under the start button";
    } else {
      EXPECT_FALSE(Overlap(ScreenBox(part), play)) << path << " under the start button";
    }
  }
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const test::LayoutRow& row : test::LayoutRows())
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) cases.push_back({row, w, h});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, MiniGameLayoutTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const Case& c = info.param;
                           return c.row.subGame + "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
                         });

// Every key of the gate's keypad is a finger-sized target: at least 140 pixels each way on a screen 1080
// wide, on the reference screen and on a tall one.
class KeypadKeys : public test::MiniGameTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  KeypadKeys() : MiniGameTest({"TicketControlGame"}) {
    Screen::SetSize(GetParam().first, GetParam().second);
    cameras->isIphoneX = double(GetParam().second) / GetParam().first > 1.9;
  }
  ~KeypadKeys() override { Screen::SetSize(1080, 1920); }
};

TEST_P(KeypadKeys, AreFingerSized) {
  ASSERT_NE(Load<SubGame>(1), nullptr);
  engine.StepSeconds(1);
  float unit = float(GetParam().first) / 1080;
  int keys = 0;
  for (Transform* key : Mirel::Runtime::Level::current()->transform()->Find("Keypad")->children()) {
    if (key->gameObject()->name.rfind("Key_", 0) != 0) continue;
    ++keys;
    Transform* face = key->Find("Holder/Skirt");
    ASSERT_NE(face, nullptr) << key->gameObject()->name;
    Rect box = ScreenBox(face);
    EXPECT_GE(std::min(box.width, box.height), 140 * unit) << key->gameObject()->name;
  }
  EXPECT_EQ(keys, 11);
}

INSTANTIATE_TEST_SUITE_P(Screens, KeypadKeys, ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2340}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// Play that starts through a game's own first control (a keypad key, the thrust button) takes the start
// button away just as its own press does.
struct FirstControl {
  std::string subGame;
  std::string control;  // a path below the sub-game or the level root, tapped at its centre
};

class StartWithoutThePlayButton : public test::MiniGameTest, public ::testing::WithParamInterface<FirstControl> {
 protected:
  StartWithoutThePlayButton() : MiniGameTest({GetParam().subGame}) { BuildLevelPanels(*menu); }
};

TEST_P(StartWithoutThePlayButton, HudTakesThePlayingLook) {
  SubGame* game = Load<SubGame>(1);
  ASSERT_NE(game, nullptr);
  engine.StepSeconds(1);
  InGamePanel* hud = menu->GetPanel<InGamePanel>();
  ASSERT_TRUE(hud->IsOpen());
  ASSERT_TRUE(hud->playButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(hud->test_buttons_holder->activeSelf());
  Transform* control = game->transform()->Find(GetParam().control);
  if (!control) control = Mirel::Runtime::Level::current()->transform()->Find(GetParam().control);
  ASSERT_NE(control, nullptr) << GetParam().control;
  Tap(control->position(), 2);
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_FALSE(hud->playButton->gameObject()->activeInHierarchy());
  EXPECT_TRUE(hud->test_buttons_holder->activeSelf());
  EXPECT_FALSE(hud->settingsButton->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Games, StartWithoutThePlayButton,
                         ::testing::Values(FirstControl{"TicketControlGame", "Keypad/Key_1"},
                                           FirstControl{"TakeoffLandingGame", "Plane/Console/ButtonB"}),
                         [](const ::testing::TestParamInfo<FirstControl>& info) { return info.param.subGame; });

// Between two levels the camera flies from one game's view to the next; the next level's HUD and labels
// show only once it has arrived, and a tap meanwhile reaches nothing.
class HudAfterTheBlend : public test::MiniGameTest {
 protected:
  HudAfterTheBlend() : MiniGameTest({"TicketControlGame", "TakeoffLandingGame"}) {
    BuildLevelPanels(*menu);
    mainCamera->GetComponent<CameraBrain>()->defaultBlendTime = 1;
  }
  // The alpha a canvas element is drawn with: the product of the canvas groups above it.
  static float DrawnAlpha(GameObject* o) {
    float a = 1;
    for (Transform* t = o->transform(); t; t = t->parent())
      if (auto* g = t->gameObject()->GetComponent<ui::CanvasGroup>()) a *= g->alpha;
    return a;
  }
};

TEST_F(HudAfterTheBlend, NextLevelsHudWaitsForTheCamera) {
  Load<SubGame>(1);
  engine.StepSeconds(1.5f);
  InGamePanel* hud = menu->GetPanel<InGamePanel>();
  GameObject* play = hud->playButton->gameObject();
  ASSERT_GT(DrawnAlpha(play), 0.99f) << "the first level's view has settled";

  data->SetLevel(2);
  gameManager->SetSubGame(2);
  SubGame* next = SubGame::current();
  CameraBrain* brain = mainCamera->GetComponent<CameraBrain>();
  GameObject* title = next->transform()->Find("SubGamePanel/Labels/SubGameInfo")->gameObject();
  int heldFrames = 0;
  for (int frame = 0; frame < 120 && !HoldUntilCameraSettles::ViewSettled(*next); ++frame) {
    engine.Step(1 / 60.f);
    if (HoldUntilCameraSettles::ViewSettled(*next)) break;
    ++heldFrames;
    EXPECT_TRUE(brain->IsBlending() || frame == 0) << "frame " << frame;
    EXPECT_EQ(DrawnAlpha(play), 0) << "frame " << frame;
    EXPECT_EQ(DrawnAlpha(title), 0) << "frame " << frame;
  }
  EXPECT_GT(heldFrames, 30) << "a one-second blend holds the HUD for most of a second";
  engine.Step(1 / 60.f);
  EXPECT_GT(DrawnAlpha(play), 0.99f);
  EXPECT_GT(DrawnAlpha(title), 0.99f);
  // Now the start button takes a tap.
  vec2 at = play->GetComponent<ui::RectTransform>()->screenRect().center();
  InputInjector::Press(at);
  engine.Step(1 / 60.f);
  InputInjector::Release(at);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(next->state, SubGame::State::play);
}

// A sign on the scenery shows whole, every letter inside the screen, however narrow the screen makes the view.
struct SignCase {
  std::string subGame;
  std::string path;  // a label below the level root
  int width, height;
};

class SignsShowWhole : public test::MiniGameTest, public ::testing::WithParamInterface<SignCase> {
 protected:
  SignsShowWhole() : MiniGameTest({GetParam().subGame}) { Screen::SetSize(GetParam().width, GetParam().height); }
  ~SignsShowWhole() override { Screen::SetSize(1080, 1920); }
};

TEST_P(SignsShowWhole, InsideTheScreen) {
  const SignCase c = GetParam();
  ASSERT_NE(Load<SubGame>(1), nullptr);
  engine.StepSeconds(1);
  Transform* part = Mirel::Runtime::Level::current()->transform()->Find(c.path);
  ASSERT_NE(part, nullptr) << c.path;
  auto* sign = part->GetComponent<TextMesh>();
  ASSERT_NE(sign, nullptr) << c.path;
  vec2 half = sign->LocalSize() / 2.0f;
  ASSERT_GT(half.x, 0) << "the sign has laid out its text";
  for (float x : {-half.x, half.x})
    for (float y : {-half.y, half.y}) {
      vec2 p = ScreenOf(part->TransformPoint({x, y, 0}));
      EXPECT_GE(p.x, 0) << c.path;
      EXPECT_LE(p.x, c.width) << c.path;
      EXPECT_GE(p.y, 0) << c.path;
      EXPECT_LE(p.y, c.height) << c.path;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SignsShowWhole,
                         ::testing::Values(SignCase{"ColorLinkGame", "Sign", 1080, 1920},
                                           SignCase{"ColorLinkGame", "Sign", 1080, 2340},
                                           SignCase{"ColorLinkGame", "Sign", 720, 1280}),
                         [](const ::testing::TestParamInfo<SignCase>& info) {
                           const SignCase& c = info.param;
                           return c.subGame + "_" + c.path + "_" + std::to_string(c.width) + "x" +
                                  std::to_string(c.height);
                         });

}  // namespace
