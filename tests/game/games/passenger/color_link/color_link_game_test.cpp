// The wiring-panel rules, played through touches: the board by level, the socket colouring and the shuffle,
// the start tap and the bolts, carrying plugs, linking pairs and the win.
#include <gtest/gtest.h>

#include <set>

#include "engine/camera/camera_brain.h"
#include "engine/physics/physics.h"
#include "game/games/passenger/color_link/color_link_controller.h"
#include "game/games/passenger/color_link/color_link_game.h"
#include "game/games/passenger/color_link/color_link_pieces.h"
#include "game/games/passenger/color_link/color_link_strategy.h"
#include "tests/game/games/mini_game_fixture.h"
#include "tests/game/games/strategy_run.h"

using namespace airside;
using namespace airside::game;

namespace {

class ColorLinkTest : public test::MiniGameTest {
 protected:
  ColorLinkTest() : MiniGameTest({"ColorLinkGame"}) {}

  ColorLinkGame* Start(int level) {
    game = Load<ColorLinkGame>(level);
    EXPECT_NE(game, nullptr);
    board = game ? game->Board() : nullptr;
    EXPECT_NE(board, nullptr);
    return game;
  }
  // Level 1 in play, the first touch brings the panel up: its bolts, once the camera is there.
  std::vector<ColorLinkBolt*> OpenPanel() {
    Start(1);
    game->OnStart();
    Tap(game->panelObject->transform()->position());
    engine.StepSeconds(2.2f);
    return game->gameObject()->GetComponentsInChildren<ColorLinkBolt>();
  }
  // Opens the panel as the content does once the cover is off, and lets the camera settle on the board.
  void Unlock() {
    game->MoveCameraToColorLink();
    engine.StepSeconds(4.5f);
  }
  std::vector<ColorLinkPlug*> Plugs() const {
    std::vector<ColorLinkPlug*> out;
    for (auto& p : board->plugs) out.push_back(p->GetComponent<ColorLinkPlug>());
    return out;
  }
  std::vector<ColorLinkSlot*> Slots() const {
    std::vector<ColorLinkSlot*> out;
    for (auto& s : board->slots) out.push_back(s->GetComponent<ColorLinkSlot>());
    return out;
  }
  ColorLinkSlot* FreeSlot(int colorIndex) const {
    for (ColorLinkSlot* s : Slots())
      if (s->colorIndex == colorIndex && s->isFree) return s;
    return nullptr;
  }
  ColorLinkSlot* AnyFree() const {
    for (ColorLinkSlot* s : Slots())
      if (s->isFree) return s;
    return nullptr;
  }
  // Carries a plug with a finger to a socket (the pointer object rides above the finger) and lets go.
  void Carry(ColorLinkPlug* plug, ColorLinkSlot* slot, bool settle = true) {
    vec2 from = ScreenOf(plug->transform()->position());
    vec2 to = ScreenOf(slot->transform()->position() - vec3(0, board->verticalOffset, 0));
    InputInjector::Press(from);
    engine.StepFrames(2);
    for (int i = 1; i <= 20; ++i) {
      InputInjector::Move(from + (to - from) * (float(i) / 20));
      engine.StepFrames(1);
    }
    engine.StepFrames(30);
    InputInjector::Release(to);
    engine.StepFrames(settle ? 20 : 1);
  }
  // A socket of the plug's colour, emptied first when another plug holds it.
  ColorLinkSlot* Home(ColorLinkPlug* plug) {
    if (ColorLinkSlot* free = FreeSlot(plug->colorIndex)) return free;
    for (ColorLinkSlot* s : Slots()) {
      if (s->colorIndex != plug->colorIndex) continue;
      for (ColorLinkPlug* other : Plugs())
        if (other->seat() == s && other->colorIndex != plug->colorIndex) {
          for (ColorLinkSlot* aside : Slots())
            if (aside->isFree && aside->colorIndex != plug->colorIndex) {
              Carry(other, aside);
              return s;
            }
        }
    }
    ADD_FAILURE() << "no home for " << plug->gameObject()->name;
    return nullptr;
  }
  int Wins() const { return log.Count("[ColorLinkGame]</color> ---> Win"); }

  ColorLinkGame* game = nullptr;
  ColorLinkController* board = nullptr;
};

TEST_F(ColorLinkTest, BoardFollowsTheSubGamesOwnLevel) {
  const std::array<int, 3> t{2, 4, 7};
  struct Case { int level, board; };
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{6, 2}, Case{7, 3}, Case{20, 3}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(ColorLinkGame::BoardIndexFor(c.level, t), c.board);
  }
  // In play: the rotation of one makes the own level the game level.
  for (Case c : {Case{1, 0}, Case{4, 2}, Case{7, 3}}) {
    SCOPED_TRACE(c.level);
    Start(c.level);
    EXPECT_EQ(game->controllerIndex, c.board);
    for (size_t i = 0; i < game->colorLinkControllers.size(); ++i)
      EXPECT_EQ(game->colorLinkControllers[i]->gameObject()->activeSelf(), int(i) == c.board);
    EXPECT_TRUE(board->isLocked);
  }
}

TEST_F(ColorLinkTest, NoPlugStartsInASocketOfItsOwnColour) {
  for (int draw = 0; draw < 40; ++draw) {
    Start(7);  // the five-colour board
    for (int again = 0; again < 5; ++again) {
      ASSERT_TRUE(board->GenerateLevel());
      std::map<int, int> perColour;
      for (ColorLinkSlot* s : Slots()) ++perColour[s->colorIndex];
      for (int k = 0; k < int(board->colors.size()); ++k) EXPECT_EQ(perColour[k], 2);
      for (size_t i = 0; i < board->plugs.size(); ++i) {
        ColorLinkPlug* plug = Plugs()[i];
        ColorLinkSlot* under = nullptr;
        for (ColorLinkSlot* s : Slots())
          if (glm::distance(s->transform()->localPosition(), plug->transform()->localPosition()) < 1e-4f) under = s;
        ASSERT_NE(under, nullptr) << "every plug sits on a socket";
        EXPECT_NE(under->colorIndex, plug->colorIndex);
      }
    }
  }
}

TEST_F(ColorLinkTest, ABoardWithOneColourIsRefused) {
  Start(1);
  board->colors.resize(1);
  board->plugs.resize(2);
  EXPECT_FALSE(board->GenerateLevel());
  EXPECT_EQ(log.Count("cannot be played"), 1);
}

TEST_F(ColorLinkTest, ThePanelComesUpAtTheFirstTouchAfterTheStartButton) {
  Start(1);
  game->OnStart();  // the start button
  EXPECT_FALSE(game->isStarted);
  EXPECT_TRUE(game->startText->activeSelf());
  Tap(game->panelObject->transform()->position());
  EXPECT_TRUE(game->isStarted);
  EXPECT_FALSE(game->startText->activeSelf());
  EXPECT_TRUE(game->panelCamera->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(game->cameraBrain->defaultBlendTime, game->moveCameraDuration);
  EXPECT_FALSE(game->tutorialA->activeSelf());
  engine.StepSeconds(game->moveCameraDuration + 0.1f);
  EXPECT_TRUE(game->tutorialA->activeSelf()) << "the unscrew hint comes once the camera is there";
  EXPECT_FALSE(game->cameraBrain->IsBlending());
}

TEST_F(ColorLinkTest, FourBoltsHeldOutBringTheBoardUp) {
  std::vector<ColorLinkBolt*> bolts = OpenPanel();
  ASSERT_EQ(bolts.size(), 4u);
  for (size_t i = 0; i < bolts.size(); ++i) {
    SCOPED_TRACE(i);
    vec2 p = ScreenOf(bolts[i]->transform()->TransformPoint({0, 2, 0}));
    int light = Haptic(HapticTypes::LightImpact);
    InputInjector::Press(p);
    engine.StepFrames(30);
    EXPECT_FALSE(bolts[i]->isOff) << "half way out";
    EXPECT_GT(Haptic(HapticTypes::LightImpact), light);
    engine.StepFrames(45);
    EXPECT_TRUE(bolts[i]->isOff);
    EXPECT_FALSE(bolts[i]->rb->isKinematic) << "it drops";
    InputInjector::Release(p);
    engine.StepFrames(3);
    EXPECT_EQ(game->freeBoltAmount, int(i) + 1);
    EXPECT_TRUE(board->isLocked);
  }
  EXPECT_EQ(Haptic(HapticTypes::Success), 1);
  engine.StepSeconds(1.5f);  // the cover flies off and the content brings the camera in
  EXPECT_FALSE(game->panelObject->activeSelf());
  EXPECT_FALSE(board->isLocked);
  EXPECT_TRUE(game->colorLinkCamera->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(game->cameraBrain->defaultBlendTime, 2 * game->moveCameraDuration);
}

// A loose bolt can tumble to rest between the eye and a bolt still in (the bot's finger on the last bolt found
// the loose one under it and the level stood still): the loose bolt never takes the touch.
TEST_F(ColorLinkTest, ALooseBoltLyingInFrontOfABoltStillInDoesNotTakeItsTouch) {
  std::vector<ColorLinkBolt*> bolts = OpenPanel();
  ASSERT_EQ(bolts.size(), 4u);
  auto hold = [&](ColorLinkBolt* bolt) {
    vec2 p = ScreenOf(bolt->transform()->TransformPoint({0, 2, 0}));
    InputInjector::Press(p);
    engine.StepFrames(75);
    InputInjector::Release(p);
    engine.StepFrames(3);
  };
  hold(bolts[1]);
  ASSERT_TRUE(bolts[1]->isOff);
  // Where it came to rest in the stalled run: half way between the eye and the bolt below it, held still.
  vec3 eye = Camera::main()->transform()->position();
  vec3 target = bolts[3]->transform()->TransformPoint({0, 2, 0});
  bolts[1]->rb->isKinematic = true;
  bolts[1]->bolt->transform()->SetPosition(eye + (target - eye) * 0.5f);
  engine.StepFrames(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay(ScreenOf(target)), hit));
  ASSERT_EQ(hit.gameObject.Get(), bolts[1]->bolt.Get()) << "the loose bolt stands in the way of the finger";
  hold(bolts[3]);
  EXPECT_TRUE(bolts[3]->isOff);
  EXPECT_EQ(game->freeBoltAmount, 2);
}

TEST_F(ColorLinkTest, PressesOnPlugsBeforeTheUnlockDoNothing) {
  Start(1);
  game->OnStart();
  game->isStarted = true;
  game->colorLinkCamera->gameObject()->SetActive(true);  // the board in view, still locked
  engine.StepSeconds(4.5f);
  ColorLinkPlug* plug = Plugs()[0];
  vec3 before = plug->transform()->position();
  ASSERT_NE(AnyFree(), nullptr);
  Carry(plug, AnyFree());
  EXPECT_EQ(board->activePlug.Get(), nullptr);
  EXPECT_NEAR(glm::distance(plug->transform()->position(), before), 0, 1e-4f);
}

TEST_F(ColorLinkTest, APairCountsWhenItsSecondPlugArrivesAndLeavingLowersItOnce) {
  Start(1);  // two colours
  Unlock();
  auto plugs = Plugs();
  ColorLinkPlug* a = plugs[0];
  ColorLinkPlug* b = a->plugBuddy.Get();
  Carry(a, Home(a));
  ASSERT_TRUE(a->IsSeatedRight());
  EXPECT_EQ(board->currentGoalAmount, 0) << "its buddy is not home yet";
  EXPECT_EQ(board->ShownIndicators(), 0);
  ColorLinkSlot* home = Home(b);
  ASSERT_NE(home, nullptr);
  int heavy = Haptic(HapticTypes::HeavyImpact);
  Carry(b, home);
  EXPECT_EQ(board->currentGoalAmount, 1);
  EXPECT_EQ(board->ShownIndicators(), 1);
  EXPECT_EQ(Haptic(HapticTypes::HeavyImpact), heavy + 1);

  // Pull one plug out to a spare socket: the pair goes out once.
  ColorLinkSlot* spare = AnyFree();
  ASSERT_NE(spare, nullptr);
  Carry(b, spare);
  EXPECT_EQ(board->currentGoalAmount, 0);
  EXPECT_EQ(board->ShownIndicators(), 0);
  // Pull the other while the first is still flying back: the count stays at nothing.
  Carry(b, home, false);
  ASSERT_NE(AnyFree(), nullptr);
  Carry(a, AnyFree(), false);
  engine.StepFrames(20);
  EXPECT_GE(board->currentGoalAmount, 0);
  EXPECT_EQ(board->currentGoalAmount, a->IsSeatedRight() && b->IsSeatedRight() ? 1 : 0);
  EXPECT_EQ(board->ShownIndicators(), board->currentGoalAmount);
}

TEST_F(ColorLinkTest, LinkingEveryColourWinsAndLocksTheBoard) {
  Start(1);
  Unlock();
  game->OnStart();
  test::StrategyRun run(0);
  ASSERT_TRUE(run.Play(engine, MakeColorLinkStrategy(), *game, [&] { return Wins() > 0; }, 60 * 60));
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(board->currentGoalAmount, int(board->colors.size()));
  EXPECT_TRUE(board->isLocked);
  EXPECT_FLOAT_EQ(game->cameraBrain->defaultBlendTime, 0);
  EXPECT_TRUE(game->winFx->activeSelf());
}

TEST_F(ColorLinkTest, TheBotOpensThePanelAndLinksEveryBoardAlsoWithWrongMoves) {
  for (float mistakes : {0.f, 1.f})
    for (int level : {1, 2, 4, 7}) {
      SCOPED_TRACE(testing::Message() << "mistakes " << mistakes << " level " << level);
      int wins = Wins();
      Start(level);
      game->OnStart();
      test::StrategyRun run(mistakes);
      EXPECT_TRUE(run.Play(engine, MakeColorLinkStrategy(), *game, [&] { return Wins() > wins; }, 60 * 120));
      EXPECT_FALSE(Input::GetMouseButton(0)) << "the finger is off the screen at the win";
      engine.StepFrames(3);
    }
}

}  // namespace

namespace {

TEST_F(ColorLinkTest, OnATallScreenTheViewsStepBackAndTheFingerStillMeetsTheBoard) {
  cameras->isIphoneX = true;
  Start(4);
  ASSERT_TRUE(game->context.tallScreen);
  float boardZ = board->transform()->localPosition().z;
  EXPECT_NEAR(board->zDistance, boardZ - game->colorLinkCamera->transform()->position().z, 1e-4f)
      << "the finger's depth is the board's distance from its camera";
  game->OnStart();
  test::StrategyRun run(0);
  EXPECT_TRUE(run.Play(engine, MakeColorLinkStrategy(), *game, [&] { return Wins() > 0; }, 60 * 120));
}

}  // namespace
