// What the player must touch or read stays on screen, inside the safe margins, below the HUD's top row and
// (for the keypad) clear of the start button, on the reference screen and on a tall one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/screen.h"
#include "game/core/level.h"
#include "game/core/sub_game.h"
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
  }
  ~MiniGameLayoutTest() override { Screen::SetSize(1080, 1920); }
};

TEST_P(MiniGameLayoutTest, PartsShowInsideTheFreeArea) {
  const Case c = GetParam();
  SubGame* game = Load<SubGame>(1);
  ASSERT_NE(game, nullptr);
  engine.StepSeconds(1);
  // The canvas keeps the reference width, so HUD distances scale with the screen width.
  float unit = float(c.width) / 1080;
  float bottom = c.row.clearOfStartButton ? kStartButtonTop * unit : kMargin * unit;
  Transform* level = Mirel::Runtime::Level::current() ? Mirel::Runtime::Level::current()->transform() : nullptr;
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

}  // namespace
