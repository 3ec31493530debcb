// The packing rules, played with the finger: the hatch, the bags sliding in, what fits in the hold and what
// goes back, the grid, the win, and the key in the hold.
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/kits/outline.h"
#include "game/games/common/key_object.h"
#include "game/games/passenger/suitcase_sort/suitcase_control.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_game.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_level.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_panel.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

// Over subtracts this so that the bag, and not the finger, comes to lie above the grid point: for
// a point at z 1.0 the finger goes to z 0.9.
constexpr vec3 kLift{0, 0, 0.1f};
constexpr int kLevelWithKey = 2;

// The tests go through Start, then Open, then Place or Drag, since bags cannot be picked while the
// hatch is shut. Bags and grid points are addressed by their index in the level's own lists, so
// the tests depend on that order.
class SuitcaseSortTest : public test::MiniGameTest {
 protected:
  SuitcaseSortTest() : MiniGameTest({"SuitcaseSortGame"}) {}

  void Start(int level = 1) {
    game = Load<SuitcaseSortGame>(level);
    ASSERT_NE(game, nullptr);
    hold = SuitcaseSortLevel::current();
    ASSERT_NE(hold, nullptr);
    engine.StepFrames(2);
  }
  void Open() {
    Tap(hold->transform()->Find("Hatch/Panel")->position());
    // Long enough for both the hatch and the bags' slide: the first test expects bagsArrived and
    // the play state right after this wait.
    engine.StepSeconds(1.4f);
  }
  // Presses, moves in 14 steps with a frame after each, rests and lets go. The rest gives a bag
  // that trails the finger time to catch up, so that the release is judged at the target.
  void Drag(vec3 from, vec3 to, int rest = 10) {
    InputInjector::Press(ScreenOf(from));
    engine.StepFrames(3);
    for (int i = 1; i <= 14; ++i) {
      InputInjector::Move(glm::mix(ScreenOf(from), ScreenOf(to), float(i) / 14));
      engine.StepFrames(1);
    }
    engine.StepFrames(rest);
    InputInjector::Release(ScreenOf(to));
    engine.StepFrames(1);
  }
  // Where the finger goes so that the bag rides over a point of the hold.
  vec3 Over(vec3 point) const {
    // The point is raised or lowered to the drag surface before projection, since the same x and z
    // at another height would generally give a different screen point.
    point.y = hold->transform()->Find("DragSurface")->position().y;
    return point - kLift;
  }
  Transform* Bag(int i) const { return hold->Suitcases()[size_t(i)]; }
  SuitcaseControl* Control(int i) const { return Bag(i)->gameObject()->GetComponent<SuitcaseControl>(); }
  vec3 Node(int i) const { return hold->gridPositions[size_t(i)]->position(); }
  void Place(int bag, int node) {
    Drag(Bag(bag)->position(), Over(Node(node)));
    // Waits for the bag to snap to its point or to travel back; its position in between says
    // nothing about the outcome.
    engine.StepSeconds(0.45f);
  }
  int Wins() const { return log.Count("[SuitcaseSortGame]</color> ---> Win"); }

  SuitcaseSortGame* game = nullptr;
  SuitcaseSortLevel* hold = nullptr;
};

TEST_F(SuitcaseSortTest, TheHatchOpensOnceIntoTheHoldViewAndTheBagsSlideIn) {
  Start();
  EXPECT_EQ(game->state, SubGame::State::pause);
  // Before the hatch is open nothing can be picked, even where a bag is.
  Drag(Bag(0)->position(), Bag(0)->position() + vec3(0, 0, 1));
  EXPECT_EQ(game->selectedObj.Get(), nullptr);
  // The bag keeps its small waiting size, a second sign that the drag did not pick it up.
  EXPECT_FLOAT_EQ(Bag(0)->localScale().x, SuitcaseSortGame::kWaitingScale);
  EXPECT_TRUE(game->sortPanel->tutorial->activeSelf());
  Open();
  EXPECT_TRUE(game->isDoorOpen);
  EXPECT_TRUE(game->cam2->gameObject()->activeSelf());
  EXPECT_FALSE(game->subGameCamera->gameObject()->activeSelf());
  EXPECT_FALSE(game->sortPanel->tutorial->activeSelf());
  EXPECT_TRUE(game->sortPanel->tutorialTwo->activeSelf());
  EXPECT_TRUE(game->bagsArrived());
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_LT(glm::distance(hold->bags->position(), hold->bagspoint->position()), 0.01f);
  Transform* hatch = hold->transform()->Find("Hatch");
  quat opened = hatch->rotation();
  int touches = Haptic(HapticTypes::LightImpact);
  Open();  // a second tap on the open hatch
  EXPECT_EQ(Haptic(HapticTypes::LightImpact), touches);
  // Compares the two rotations component by component; a length near zero means that the second
  // tap did not turn the hatch.
  EXPECT_LT(glm::length(vec4(hatch->rotation().w - opened.w, hatch->rotation().x - opened.x,
                             hatch->rotation().y - opened.y, hatch->rotation().z - opened.z)),
            1e-4f);
}

TEST_F(SuitcaseSortTest, AFittingBagSnapsToItsPointAndAnOverlappingOneGoesBackToTheGroup) {
  Start(3);
  Open();
  Place(0, 0);
  EXPECT_LT(glm::distance(Bag(0)->position(), Node(0)), 0.01f);
  // A bag waits at kWaitingScale and grows to full size in the hold; one that is sent back has to
  // shrink again.
  EXPECT_FLOAT_EQ(Bag(0)->localScale().x, 1);
  EXPECT_TRUE(Control(0)->inside);
  EXPECT_EQ(hold->suitcaseCount, 1);
  // Dropped onto the bag already there: it still touches it, so it returns.
  vec3 home = Control(1)->startPos;
  Place(1, 0);
  // Compared in local coordinates, because startPos is relative to the bag group, which itself
  // slid in when the hatch opened.
  EXPECT_LT(glm::distance(Bag(1)->localPosition(), home), 0.01f);
  EXPECT_NEAR(Bag(1)->localScale().x, SuitcaseSortGame::kWaitingScale, 1e-4f);
  EXPECT_EQ(hold->suitcaseCount, 1);
  // Dropped back on the trolley, outside the hold: it returns too.
  Drag(Bag(2)->position(), Bag(2)->position() + vec3(0.4f, 0, 0));
  engine.StepSeconds(0.45f);
  EXPECT_LT(glm::distance(Bag(2)->localPosition(), Control(2)->startPos), 0.01f);
  // Picking has to be possible again after a return, or one misplaced bag would end the play.
  EXPECT_TRUE(game->pickable);
}

TEST_F(SuitcaseSortTest, TheOutlineIsRedOverAnotherBagAndGreenWhereTheBagFits) {
  Start(3);
  Open();
  Place(0, 0);
  Outline* outline = Control(1)->outline();
  ASSERT_NE(outline, nullptr);
  vec2 from = ScreenOf(Bag(1)->position());
  // Moves the held bag on without letting go. It updates from after each slide, so the next one
  // starts at the finger's current place.
  auto slideTo = [&](vec3 node) {
    vec2 to = ScreenOf(Over(node));
    for (int i = 1; i <= 14; ++i) {
      InputInjector::Move(glm::mix(from, to, float(i) / 14));
      engine.StepFrames(1);
    }
    from = to;
    engine.StepSeconds(0.2f);
  };
  InputInjector::Press(from);
  engine.StepFrames(3);
  slideTo(Node(0));
  EXPECT_TRUE(outline->isOn());
  EXPECT_EQ(outline->color(), Control(1)->red);
  EXPECT_FALSE(Control(1)->putable);
  // The third point is empty, so the same bag in the same hold must now turn from red to green.
  slideTo(Node(2));
  EXPECT_TRUE(outline->isOn());
  EXPECT_EQ(outline->color(), Control(1)->green);
  EXPECT_TRUE(Control(1)->putable && Control(1)->inside);
  InputInjector::Release(from);
  engine.StepSeconds(0.45f);
  EXPECT_LT(glm::distance(Bag(1)->position(), Node(2)), 0.01f);
  EXPECT_FALSE(outline->isOn());
}

TEST_F(SuitcaseSortTest, ABagExactlyBetweenTwoPointsGoesToTheOneListedFirst) {
  Start();
  GameObject* probe = GameObject::Create("Probe", hold->transform());
  // The exact middle is equally far from both points, so only the order of the list can decide.
  probe->transform()->SetPosition((Node(0) + Node(1)) / 2.0f);
  EXPECT_LT(glm::distance(game->NearestNode(probe->transform()), Node(0)), 1e-5f);
  // Node reads the same list, so after the swap Node(0) is the other point. The result has to
  // follow the list order and not a fixed place.
  std::swap(hold->gridPositions[0], hold->gridPositions[1]);
  EXPECT_LT(glm::distance(game->NearestNode(probe->transform()), Node(0)), 1e-5f);
  EXPECT_GT(glm::distance(game->NearestNode(probe->transform()), Node(1)), 0.5f);
  hold->gridPositions.clear();
  // With no grid points there is nothing to choose from, and the zero vector comes back.
  EXPECT_EQ(game->NearestNode(probe->transform()), vec3(0));
}

TEST_F(SuitcaseSortTest, TheLevelIsWonOnTheSnapOfTheLastBagOnly) {
  Start();
  Open();
  int bags = int(hold->Suitcases().size());
  // Puts bag i on point i and stops one short of the last bag.
  for (int i = 0; i + 1 < bags; ++i) Place(i, i);
  EXPECT_EQ(hold->suitcaseCount, bags - 1);
  EXPECT_EQ(Wins(), 0);
  // The last bag held over the hold is counted, but only its snap ends the level.
  vec2 from = ScreenOf(Bag(bags - 1)->position()), to = ScreenOf(Over(Node(bags - 1)));
  InputInjector::Press(from);
  engine.StepFrames(3);
  for (int i = 1; i <= 14; ++i) {
    InputInjector::Move(glm::mix(from, to, float(i) / 14));
    engine.StepFrames(1);
  }
  engine.StepSeconds(0.5f);
  // The count already includes the bag still held in the hold, so a win decided by the count alone
  // would come too early.
  EXPECT_EQ(hold->suitcaseCount, bags);
  EXPECT_EQ(Wins(), 0);
  InputInjector::Release(ScreenOf(Over(Node(bags - 1))));
  engine.StepSeconds(0.45f);
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(game->conf1->activeSelf());
  EXPECT_EQ(log.Count("---> Lose"), 0);
}

TEST_F(SuitcaseSortTest, AKeyTouchedByABagIsBankedOnTheWin) {
  Start(kLevelWithKey);
  KeyObject* key = hold->gameObject()->GetComponentInChildren<KeyObject>();
  ASSERT_NE(key, nullptr);
  Open();
  // The key lies where the first bag passes or rests, so this one placement is enough to collect
  // it.
  Place(0, 0);
  EXPECT_TRUE(key->collected());
  EXPECT_FALSE(key->gameObject()->activeSelf());
  EXPECT_TRUE(game->gotKey);
  EXPECT_EQ(log.Count(KeyObject::kCollectedLog), 1);
  EXPECT_EQ(Haptic(HapticTypes::HeavyImpact), 1);
  EXPECT_EQ(wallet.Keys(), 0) << "banked only when the level is won";
  // Starts at 1 because the first bag is already in place.
  for (int i = 1; i < int(hold->Suitcases().size()); ++i) Place(i, i);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(wallet.Keys(), 1);
  // The saved data and the wallet have to agree once the key is banked.
  EXPECT_EQ(data->GetKeyCount(), 1);
}

TEST_F(SuitcaseSortTest, AKeyCollectedInALostLevelIsNotBanked) {
  Start(kLevelWithKey);
  Open();
  Place(0, 0);
  ASSERT_TRUE(game->gotKey);
  game->GameOver();  // the level ends without a win (as a skipped or abandoned level does)
  EXPECT_EQ(wallet.Keys(), 0);
  auto* next = Load<SuitcaseSortGame>(kLevelWithKey);
  ASSERT_NE(next, nullptr);
  // A newly loaded game must start without the key, or the lost one could still be banked by a
  // later win.
  EXPECT_FALSE(next->gotKey);
  EXPECT_EQ(data->GetKeyCount(), 0);
}

}  // namespace
