// The board on screen under a finger: a drag and two taps both swap, a swap without a line goes back and
// costs nothing, and after the playback every tile stands where the board has one. Haptics follow presses,
// releases and matches; an idle player gets a hint; the end is told once.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/kits/match3/match3_scene_controller.h"

using namespace airside;
using namespace airside::match3;

namespace {

// Plays a small level through injected touches and checks both the rules board and the tiles on
// screen. Cells are turned into screen points through the camera, and every press, move and
// release is followed by a frame so that the controller meets them one at a time. Callbacks count
// haptics, wins and losses in the fixture. A swap starts a playback, so tests call Settle before
// they compare the tiles with the board.
class Match3SceneControllerTest : public ::testing::Test {
 protected:
  Match3SceneControllerTest() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8;
    cam->transform()->SetPosition({0, 0, -10});
    controller = GameObject::Create("Board")->AddComponent<Match3SceneController>();
    // The enum value is used directly as an index, so it must stay below the array's size of 8.
    controller->onHaptic = [this](HapticTypes t) { ++haptics[int(t)]; };
    controller->onGoalsMet = [this] { ++wins; };
    controller->onBoardLost = [this](BoardState) { ++losses; };
    level.colors = 5;
    // Two moves let one test spend the first by a drag and the second by taps, and so reach the
    // end of the level.
    level.moves = 2;
    level.layout = std::vector<std::string>(7, "ooooooo");
    // The goal is far out of reach on purpose: the level must end by running out of moves, never
    // by a win.
    level.goals = {{GoalType::Score, 0, 1000000}};
    level.stars = {1, 2, 3};
    // EXPECT and not ASSERT, because ASSERT returns from the function and that does not compile in
    // a constructor.
    EXPECT_TRUE(controller->Play(level, 11));
    engine.StepFrames(1);
  }

  vec2 Screen(Pos p) const { return vec2(camera->WorldToScreenPoint(controller->CellWorldPosition(p))); }
  void Drag(Pos a, Pos b) {
    InputInjector::Press(Screen(a));
    engine.StepFrames(1);
    InputInjector::Move(Screen(b));
    engine.StepFrames(1);
    InputInjector::Release(Screen(b));
    engine.StepFrames(1);
  }
  void TapCell(Pos p) {
    InputInjector::Press(Screen(p));
    engine.StepFrames(1);
    InputInjector::Release(Screen(p));
    engine.StepFrames(1);
  }
  void Settle() {
    ASSERT_TRUE(engine.StepUntil([&] { return !controller->busy(); }, 600));
  }
  // Needs a board with at least one valid swap, since front() on an empty list is undefined. Do
  // not use it on the dead layout below.
  std::pair<Pos, Pos> AnyValidSwap() const { return controller->board().ValidSwaps().front(); }

  Engine engine;
  Camera* camera = nullptr;
  Match3SceneController* controller = nullptr;
  LevelDescription level;
  int haptics[8] = {};
  int wins = 0, losses = 0;
};

TEST_F(Match3SceneControllerTest, DragAndTwoTapsBothSwapAndThePlaybackEndsInStep) {
  // Goes from cell to world to screen and back, which the touch helpers rely on.
  EXPECT_EQ(controller->CellAtScreen(Screen({3, 4})), (std::optional<Pos>{Pos{3, 4}}));
  auto [a, b] = AnyValidSwap();
  Drag(a, b);
  EXPECT_TRUE(controller->busy());
  Settle();
  EXPECT_EQ(controller->board().movesLeft(), 1);
  EXPECT_TRUE(controller->InStepWithBoard());
  // One touch gives one medium and one light impact. The heavy ones have only a lower bound, as
  // tiles that fall can match again.
  EXPECT_EQ(haptics[int(HapticTypes::MediumImpact)], 1);
  EXPECT_EQ(haptics[int(HapticTypes::LightImpact)], 1);
  EXPECT_GE(haptics[int(HapticTypes::HeavyImpact)], 1);

  // Asked for again because the first swap changed the board, so the old pair may no longer be
  // valid.
  auto [c, d] = AnyValidSwap();
  TapCell(c);
  // The first tap only selects; the move is spent by the second.
  EXPECT_EQ(controller->selected(), (std::optional<Pos>{c}));
  TapCell(d);
  Settle();
  EXPECT_EQ(controller->board().movesLeft(), 0);
  EXPECT_TRUE(controller->InStepWithBoard());
  engine.StepFrames(2);
  EXPECT_EQ(losses, 1);  // out of moves, told once
  engine.StepFrames(5);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0);
}

TEST_F(Match3SceneControllerTest, SwapWithoutLineGoesBackOnScreen) {
  const Board& board = controller->board();
  std::optional<std::pair<Pos, Pos>> dud;
  // Looks only at right-hand neighbours. x + 1 < 7 keeps the partner on the board, and both loops
  // stop at the first pair that makes no line.
  for (int y = 0; y < 7 && !dud; ++y)
    for (int x = 0; x + 1 < 7 && !dud; ++x)
      if (!board.IsValidSwap({x, y}, {x + 1, y})) dud = std::pair{Pos{x, y}, Pos{x + 1, y}};
  ASSERT_TRUE(dud);
  // The tile and its resting place are noted before the drag, so the checks below can tell that
  // the same object came back.
  GameObject* tile = controller->TileAt(dud->first);
  vec3 home = tile->transform()->localPosition();
  Drag(dud->first, dud->second);
  Settle();
  EXPECT_EQ(controller->swapBacks(), 1);
  EXPECT_EQ(board.movesLeft(), 2);
  EXPECT_EQ(controller->TileAt(dud->first), tile);
  EXPECT_NEAR(glm::length(tile->transform()->localPosition() - home), 0, 1e-3f);
}

TEST_F(Match3SceneControllerTest, IdlePlayerGetsAHintAndNoTouchesWhileTheHostPauses) {
  bool hostPlays = false;
  // Captures the flag by reference, so setting hostPlays later unlocks the board without a new
  // callback.
  controller->canPlay = [&] { return hostPlays; };
  // One second past the delay, so a hint would be due if the host were not pausing.
  engine.StepSeconds(controller->config.hintAfterSeconds + 1);
  EXPECT_FALSE(controller->shownHint());
  auto [a, b] = AnyValidSwap();
  Drag(a, b);
  EXPECT_FALSE(controller->busy());
  hostPlays = true;
  engine.StepSeconds(controller->config.hintAfterSeconds + 0.5f);
  ASSERT_TRUE(controller->shownHint());
  EXPECT_TRUE(controller->board().IsValidSwap(controller->shownHint()->first, controller->shownHint()->second));
  TapCell({0, 0});
  EXPECT_FALSE(controller->shownHint());
}

TEST_F(Match3SceneControllerTest, BoardWithoutAnyMoveIsLostAndAContinueNeverHangs) {
  LevelDescription dead = level;
  dead.layout = {"o.o.o", ".o.o.", "o.o.o", ".o.o.", "o.o.o"};  // no two cells side by side
  // Play reports that there is no move, yet the board is still loaded and its loss is told in the
  // following frames.
  EXPECT_FALSE(controller->Play(dead, 3));
  engine.StepFrames(2);
  EXPECT_EQ(losses, 1);
  controller->Continue();
  engine.StepFrames(2);
  EXPECT_EQ(losses, 2) << "still no move: told again, so the host can end the level";
  // The moves are set to this amount and not added to the two that the level still had.
  EXPECT_EQ(controller->board().movesLeft(), controller->continueMovesAmount);
}

}  // namespace
