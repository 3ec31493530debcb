// The sky run, played through the finger: the start on the first press, the level's length and the end
// marker, steering, hits and the second chance with its immunity, rings, the obstacles' passes and the end.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/panels/level_panels.h"
#include "game/games/flight/air_dodge/airdodge_controller.h"
#include "game/games/flight/air_dodge/airdodge_game.h"
#include "game/games/flight/air_dodge/airdodge_game_panel.h"
#include "game/games/flight/air_dodge/airdodge_level.h"
#include "game/games/flight/air_dodge/airdodge_ring.h"
#include "game/games/flight/air_dodge/loop_spawner.h"
#include "game/games/flight/air_dodge/spawn_positioner.h"
#include "game/ui/in_game_panel.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

// Load fills the game, sky and controller pointers, and the other helpers read through them, so a
// test loads a level before it uses Plane, Fill or Thing. Outcomes are counted from the log lines
// the game writes, which add up over the whole test.
class AirdodgeTest : public test::MiniGameTest {
 protected:
  AirdodgeTest() : MiniGameTest({"AirdodgeGame", "AirdodgeGame", "AirdodgeGame"}) {}

  // Hides the fixture's own Load and goes through it, then picks up the level and the controller
  // that came with this game. A second call points all three at the new level.
  AirdodgeGame* Load(int level) {
    game = MiniGameTest::Load<AirdodgeGame>(level);
    EXPECT_NE(game, nullptr);
    sky = AirdodgeLevel::current();
    controller = game->airdodgeController.Get();
    return game;
  }
  // The first touch of the level: down this frame, up a frame later.
  void StartFlight(vec2 at = {540, 700}) {
    // The press and the release are each followed by a frame. Injected together, they would leave
    // no frame in which the finger is down, and the start is taken on the press.
    InputInjector::Press(at);
    engine.Step(1 / 60.f);
    InputInjector::Release(at);
    engine.Step(1 / 60.f);
  }
  Transform* Plane() const { return controller->planeTransform.Get(); }
  // The share of the level flown, from 0 to 1: after 5.2 s of an 11 s level it reads about 0.47.
  float Fill() const { return game->airdodgeGamePanel->fillBar->fillAmount; }
  // An obstacle (or ring) put straight onto the plane, or at an offset from its centre.
  GameObject* Thing(const char* tag, vec3 offset, float radius = 0.3f) {
    // The tag decides what the contact means to the plane: the tests use "Obstacle", "Ring" and
    // "End". The object hangs under the level but is placed in world space from the plane's
    // position at the time of the call, so it does not follow the plane afterwards.
    GameObject* go = GameObject::Create(tag, sky->transform());
    go->tag = tag;
    go->transform()->SetPosition(Plane()->position() + offset);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = radius;
    return go;
  }
  // Counts every offer since the test began, so a second hit shows as 2 and not as a fresh 1.
  int Offers() const { return log.Count("[AirdodgeGame]</color> ---> Check Continue"); }
  int Wins() const { return log.Count("[AirdodgeGame]</color> ---> Win"); }

  AirdodgeGame* game = nullptr;
  AirdodgeLevel* sky = nullptr;
  AirdodgeController* controller = nullptr;
};

TEST_F(AirdodgeTest, ALevelLastsElevenSecondsAtLevelOneAndSeventeenFromLevelSeven) {
  struct Case { int level; float seconds; };
  // With a base of 10 s each level adds one second up to the seventh: level 6 gives 10 + 6 = 16,
  // level 7 gives 17, and level 12 is held at 17.
  for (Case c : {Case{1, 11}, Case{2, 12}, Case{6, 16}, Case{7, 17}, Case{12, 17}})
    EXPECT_FLOAT_EQ(AirdodgeGame::LevelDurationFor(10, c.level), c.seconds) << c.level;
}

TEST_F(AirdodgeTest, SpawnedLevelWaitsInFogForTheFirstTouch) {
  Load(1);
  EXPECT_EQ(game->state, SubGame::State::pause);
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 100);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 150);
  EXPECT_FALSE(sky->birds->activeSelf());
  EXPECT_FALSE(game->endObject->activeSelf());
  EXPECT_TRUE(game->tutorial->activeInHierarchy());
  EXPECT_EQ(game->airdodgeGamePanel->nextLevel->text->text, std::to_string(data->GetLevel() + 1));
  EXPECT_FLOAT_EQ(Fill(), 0);
  // A full second would move an 11 s bar by about 0.09, so a bar that is still at zero shows that
  // its clock has not begun.
  engine.StepSeconds(1);
  EXPECT_FLOAT_EQ(Fill(), 0) << "nothing runs before the first touch";
}

TEST_F(AirdodgeTest, TheFirstPressStartsTheLevelAndTheEndMarkerComesSixSecondsBeforeItsEnd) {
  Load(1);
  InputInjector::Press({540, 700});
  // One frame with the finger still down: the state is checked before the release, which separates
  // a start on the press from a start on the finished tap.
  engine.Step(1 / 60.f);
  controller->DisableColliders();  // nothing may end the flight early here
  EXPECT_EQ(game->state, SubGame::State::play) << "taken on the press itself";
  EXPECT_TRUE(game->isStarted);
  EXPECT_FLOAT_EQ(game->levelDuration, 11);
  EXPECT_TRUE(sky->birds->activeSelf());
  EXPECT_FALSE(game->tutorial->activeSelf());
  InputInjector::Release({540, 700});
  // With the press frame this is about 4.82 s into the flight, just short of the marker's moment
  // at 11 - 6 = 5 s. The next 0.4 s carries it past.
  engine.StepSeconds(4.8f);
  EXPECT_FALSE(game->endObject->activeSelf());
  engine.StepSeconds(0.4f);
  EXPECT_TRUE(game->endObject->activeSelf()) << "released after 11 - 6 s";
  EXPECT_NEAR(Fill(), 5.2f / 11, 0.02f);
  // About 11.2 s in all, just over the level's length, so the win must have been logged once by
  // now.
  engine.StepSeconds(6);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(Offers(), 0);
  engine.StepSeconds(2.1f);
  EXPECT_NEAR(glm::length(Plane()->position()), 0, 0.05f) << "the win move brings the plane to the middle";
}

TEST_F(AirdodgeTest, APressOnTheInterfaceDoesNotStartTheLevelButOneOnTheSkyDoes) {
  Load(1);
  vec2 centre = InterfaceButton();
  // The same spot is tried with the mouse and then with a finger, since either kind of press could
  // slip past the interface check on its own.
  MouseClick(centre);
  EXPECT_EQ(game->state, SubGame::State::pause);
  StartFlight(centre);
  EXPECT_EQ(game->state, SubGame::State::pause) << "a finger on the interface is the interface's too";
  EXPECT_FALSE(game->isStarted);
  StartFlight({540, 1300});
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_TRUE(game->isStarted);
}

// The start button starts the flight with its press, but not through a panel laid over it: the slot machine's
// lever stands where the start button does, and pulling it flew (and lost) the level behind the machine.
TEST_F(AirdodgeTest, APressOnAPanelOverTheStartButtonIsThePanelsAndTheStartButtonsOwnStartsTheFlight) {
  // The panels are built before the level is loaded, because the start button is looked up in one
  // of them below and has to be on screen by then.
  BuildLevelPanels(*menu);
  Load(1);
  engine.StepSeconds(1);
  GameObject* start = menu->GetPanel<InGamePanel>()->playButton->gameObject();
  ASSERT_TRUE(start->activeInHierarchy());
  vec2 at = start->GetComponent<ui::RectTransform>()->screenRect().center();
  // The cover is pressed at the very point where the start button lies, and later the same point
  // is pressed without it. Only the cover differs between the two presses, so it alone explains
  // the different result.
  ui::RectTransform* lever = OverlayButton({4000, 4000});  // over all of the screen
  StartFlight(at);
  EXPECT_FALSE(game->isStarted) << "the press was the panel's";
  lever->gameObject()->SetActive(false);
  // A frame passes after the cover is switched off, so that the next press meets an interface
  // without it.
  engine.Step(1 / 60.f);
  StartFlight(at);
  EXPECT_TRUE(game->isStarted);
}

TEST_F(AirdodgeTest, ThePlaneFollowsTheHeldFingerAndStaysWhenItLifts) {
  Load(1);
  StartFlight();
  vec2 finger{800, 500};
  // The expected place is asked from the controller before the finger goes down, so the flight is
  // measured against a fixed point and not against wherever the plane has got to.
  vec3 target = controller->PlaneTargetFor(finger);
  InputInjector::Press(finger);
  engine.StepSeconds(1.5f);
  EXPECT_NEAR(glm::distance(Plane()->position(), target), 0, 0.1f);
  EXPECT_GT(target.y - controller->newPosition.y, 1.1f) << "the plane flies above the finger";
  // After the lift the plane gets another second and a tighter tolerance, 0.05 instead of 0.1: it
  // may finish settling but must not drift or return.
  InputInjector::Release(finger);
  engine.StepSeconds(1);
  EXPECT_NEAR(glm::distance(Plane()->position(), target), 0, 0.05f);
}

TEST_F(AirdodgeTest, AHitOpensOneOfferAndAfterAContinueThePlaneIsImmuneForTwoSeconds) {
  Load(1);
  StartFlight();
  engine.StepSeconds(2);
  float before = Fill();
  int failures = Haptic(HapticTypes::Failure);
  GameObject* first = Thing("Obstacle", {0, 0, 0});
  // The offset equals the default radius of 0.3, so both spheres cover the plane's centre region
  // and can touch it in the same physics step.
  GameObject* second = Thing("Obstacle", {0.3f, 0, 0});
  engine.StepFrames(3);
  EXPECT_EQ(Offers(), 1) << "two obstacles in the same moment cost one level";
  EXPECT_EQ(Attributions(AirdodgeGame::kDiedEvent), 1);
  // Which of the two is met first is left open, so the check asks only that they are not both
  // still active.
  EXPECT_FALSE(first->activeSelf() && second->activeSelf()) << "the obstacle that hit is gone";
  EXPECT_FALSE(controller->canRun);
  EXPECT_FALSE(controller->CollidersEnabled());
  // A running bar would gain about 1/11, or 0.09, in this second, well beyond the 0.01 allowed.
  engine.StepSeconds(1);
  EXPECT_NEAR(Fill(), before, 0.01f) << "the bar waits while the offer is open";
  EXPECT_EQ(Haptic(HapticTypes::Failure), failures) << "no loss yet: the second chance is on offer";

  game->Continue();  // the rewarded video was watched
  EXPECT_TRUE(controller->canRun);
  // Both old obstacles go, so that a second offer can come only from the fresh one placed below.
  GameObject::Destroy(first);
  GameObject::Destroy(second);
  Thing("Obstacle", {0, 0, 0});
  // This stops short of the two seconds of immunity. The bar should have gained about 1.8/11 =
  // 0.16 meanwhile, hence the check for more than 0.1.
  engine.StepSeconds(1.8f);
  EXPECT_EQ(Offers(), 1) << "obstacles pass through the plane for two seconds";
  EXPECT_FALSE(controller->CollidersEnabled());
  EXPECT_GT(Fill(), before + 0.1f) << "the bar runs again";
  // Now 2.1 s after the continue. The obstacle has lain on the plane all along, so the hit must
  // come from the colliders waking inside it, with no new approach.
  engine.StepSeconds(0.3f);
  EXPECT_EQ(Offers(), 2) << "after the immunity the obstacle still there hits";
}

TEST_F(AirdodgeTest, ALostLevelEndsWithTheFailMoveDivingOutOfView) {
  Load(1);
  StartFlight();
  game->GameOver();  // the offer was refused
  EXPECT_EQ(log.Count("[AirdodgeGame]</color> ---> Lose"), 1);
  engine.StepSeconds(5.1f);
  EXPECT_NEAR(Plane()->position().y, -20, 0.1f);
  EXPECT_NEAR(Plane()->position().z, -15, 0.1f);
}

TEST_F(AirdodgeTest, OnlyTheFuselageCollectsARing) {
  Load(1);
  StartFlight();
  // Three units ahead with a radius of 0.3, the ring starts clear of the plane and can be wired up
  // before anything touches it.
  GameObject* ringObject = Thing("Ring", {0, 0, 3}, 0.3f);
  auto* ring = ringObject->AddComponent<AirdodgeRing>();
  GameObject* hoop = GameObject::Create("Hoop", ringObject->transform());
  ring->ringObject = hoop;
  ring->getRingFx = GameObject::Create("Fx", ringObject->transform());
  // The effect starts switched off, so finding it active later proves that the collection turned
  // it on.
  ring->getRingFx->SetActive(false);
  engine.StepFrames(2);
  // A wing tip (the fuselage is narrower than this offset) through the ring: nothing.
  ringObject->transform()->SetPosition(Plane()->TransformPoint({0.85f, -0.05f, 0.1f}));
  engine.StepFrames(3);
  EXPECT_FALSE(ring->collected());
  int success = Haptic(HapticTypes::Success);
  // The ring is taken well away for two frames first, so that its return to the plane's centre
  // counts as a new contact.
  ringObject->transform()->SetPosition(Plane()->position() + vec3(0, 0, 5));
  engine.StepFrames(2);
  ringObject->transform()->SetPosition(Plane()->position());
  engine.StepFrames(3);
  EXPECT_TRUE(ring->collected());
  EXPECT_TRUE(ring->getRingFx->activeSelf());
  // With its collider off the ring cannot be collected again while it still overlaps the plane,
  // which keeps the success haptic at one.
  EXPECT_FALSE(ring->col->enabled());
  EXPECT_EQ(Haptic(HapticTypes::Success), success + 1);
  EXPECT_EQ(Offers(), 0) << "a ring is no obstacle";
}

TEST_F(AirdodgeTest, RepeatingObstaclesComeRoundUntilSteeringStopsAndTheEndMarkerRetiresThem) {
  Load(1);
  StartFlight();
  controller->DisableColliders();
  // The pause follows the first touch because the progress does not run before it. Without the
  // pause the win would cut the passes short, as the waiting below can outlast the level.
  Tweens::Pause(AirdodgeGame::kProgressId);  // the level must not end meanwhile
  ASSERT_FALSE(sky->loopSpawners.empty());
  LoopSpawner* spawner = sky->loopSpawners.front().Get();
  // Long enough for the spawner's own delay and two whole passes, with half a second to spare.
  engine.StepSeconds(spawner->startDelay + spawner->moveDuration * 2 + 0.5f);
  EXPECT_GE(spawner->passes(), 2);
  EXPECT_TRUE(spawner->gameObject()->activeSelf());
  // A marker meeting it retires it for good.
  GameObject* end = Thing("End", vec3(0), 50);
  // Thing places objects by the plane, so the marker is moved onto the spawner by hand.
  end->transform()->SetPosition(spawner->transform()->position());
  engine.StepFrames(3);
  EXPECT_FALSE(spawner->gameObject()->activeSelf());
  // Others finishing their pass while steering is off are retired too.
  GameObject::Destroy(end);
  // The marker is already destroyed, so from here on the obstacles can be retired only because
  // steering is off. They go as each finishes its pass, which is why the wait is long.
  controller->canRun = false;
  engine.StepSeconds(12);
  for (const Ref<LoopSpawner>& s : sky->loopSpawners) EXPECT_FALSE(s->gameObject()->activeSelf()) << s->gameObject()->name;
}

TEST_F(AirdodgeTest, ABirdBehindTheCameraStopsWhileTheOtherObstaclesFlyOn) {
  Load(7);  // the third sky, with birds
  ASSERT_GT(sky->birds->transform()->childCount(), 0);
  StartFlight();
  controller->DisableColliders();
  Transform* bird = sky->birds->transform()->GetChild(0);
  float cameraZ = mainCamera->transform()->position().z;
  // Waits up to 30 s of game time for the bird to pass the camera's depth, which was read once
  // before the wait.
  ASSERT_TRUE(engine.StepUntil([&] { return bird->position().z < cameraZ; }, 60 * 30));
  // Two more frames let the bird notice that it is out of sight before its resting place is
  // recorded.
  engine.StepFrames(2);
  float stopped = bird->position().z;
  LoopSpawner* other = sky->loopSpawners.front().Get();
  float otherZ = other->transform()->position().z;
  engine.StepSeconds(0.5f);
  EXPECT_NEAR(bird->position().z, stopped, 1e-3f);
  EXPECT_NE(other->transform()->position().z, otherZ) << "one bird out of sight does not freeze the sky";
}

}  // namespace
