// The airfield rules, played through the finger: landings to win per rotation pass, runway places and entry
// points, drawing and binding paths, landing, crashes and the second chance, and broken level content.
#include <gtest/gtest.h>

#include <set>

#include "engine/content/templates.h"
#include "engine/kits/offscreen_indicator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/games/flight/air_control/air_control_game.h"
#include "game/games/flight/air_control/air_control_level.h"
#include "game/games/flight/air_control/air_control_panel.h"
#include "game/games/flight/air_control/aircraft_behaviour.h"
#include "game/games/flight/air_control/aircraft_controller.h"
#include "game/games/flight/air_control/proximity_check.h"
#include "game/games/flight/air_control/runway.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

// Must match the number of names given to the fixture's constructor. They are all the same game,
// so any level number loads it and just the pass through the rotation changes.
constexpr int kRotation = 3;
constexpr float kFlight = AirControlLevel::kFlightLevel;

class AirControlTest : public test::MiniGameTest {
 protected:
  AirControlTest() : MiniGameTest({"AirControlGame", "AirControlGame", "AirControlGame"}) {}

  // Loads a level and points game and field at it. Calling it again replaces the sub-game, so
  // pointers a test took from the earlier level must not be used afterwards. The checks are
  // EXPECTs because gtest's ASSERT cannot be used in a function that returns a value.
  AirControlGame* Start(int level) {
    game = Load<AirControlGame>(level);
    EXPECT_NE(game, nullptr);
    field = AirControlLevel::current();
    EXPECT_NE(field, nullptr);
    return game;
  }
  // Null when the field is empty. Right after Start it is the aircraft waiting at the centre.
  AircraftController* First() const {
    auto all = field->Aircraft();
    return all.empty() ? nullptr : all.front();
  }
  // The controller holds the path; the plane it refers to is the body that is seen, touched and
  // landed. Positions in these tests are read from the body.
  AircraftBehaviour* Body(AircraftController* c) const { return c->plane.Get(); }
  // The collider's centre is in the runway's own space, so it is transformed to the world; it need
  // not coincide with the runway's origin.
  vec3 StripCentre(const Runway* runway) const {
    return runway->transform()->TransformPoint(runway->GetComponent<BoxCollider>()->center);
  }
  // Presses on the aircraft, drags the finger through the points (one a frame) and lifts it.
  void Drag(AircraftController* c, const std::vector<vec3>& points) {
    vec2 p = ScreenOf(Body(c)->transform()->position());
    InputInjector::Press(p);
    engine.Step(1 / 60.f);
    for (vec3 at : points) {
      // The point is raised to flight height before it is projected. A ground point would land on
      // another pixel under a tilted or perspective view, and the path would be off.
      p = ScreenOf({at.x, kFlight, at.z});
      InputInjector::Move(p);
      // Each move gets its own frame; several moves in one frame would leave the game with just
      // the last position.
      engine.Step(1 / 60.f);
    }
    InputInjector::Release(p);
    engine.Step(1 / 60.f);
  }
  // The straight line from the aircraft to a point, in steps of `step`, ending on the point.
  std::vector<vec3> Line(AircraftController* c, vec3 to, float step) const {
    vec3 from = Body(c)->transform()->position();
    // Both ends are put at flight height, so the length is measured in the plane of flight.
    from.y = to.y = kFlight;
    std::vector<vec3> out;
    float length = glm::distance(from, to);
    // With a length of 12 and a step of 5 this gives points at 5 and 10, and the end is added
    // after the loop. The step must be above zero or the loop would not finish.
    for (float d = step; d < length; d += step) out.push_back(from + (to - from) * (d / length));
    out.push_back(to);
    return out;
  }
  // Makes one more aircraft arrive and moves it to the given place and heading. The newcomer is
  // found by comparing the list with a copy taken before, and null means that nothing arrived. It
  // leaves canSpawnPlanes on, so a test that wants no further arrivals has to switch it off
  // afterwards.
  AircraftController* SpawnOther(vec3 at, float yaw) {
    auto before = field->Aircraft();
    field->canSpawnPlanes = true;
    field->SpawnPlanes();
    for (AircraftController* c : field->Aircraft())
      if (std::find(before.begin(), before.end(), c) == before.end()) {
        c->transform()->SetPosition({at.x, kFlight, at.z});
        c->transform()->SetRotation(math::Euler(0, yaw, 0));
        return c;
      }
    return nullptr;
  }
  // Counts over the whole test, not since the last Start, so a test with two levels expects
  // running totals.
  int Count(const char* what) const { return log.Count(what); }
  // Looks at the direct children of the field and compares the full name, so callers include the
  // (Clone) suffix.
  int Effects(const std::string& name) const {
    int n = 0;
    for (int i = 0; i < field->transform()->childCount(); ++i)
      if (field->transform()->GetChild(i)->gameObject()->name == name) ++n;
    return n;
  }

  AirControlGame* game = nullptr;
  AirControlLevel* field = nullptr;
};

TEST_F(AirControlTest, LandingsToWinFollowTheRotationPasses) {
  struct Case { int level, toWin; };
  // The number is level / 3 + 1, limited to 3. Level 2 gives 0 + 1 = 1, level 3 gives 1 + 1 = 2,
  // level 6 gives 2 + 1 = 3, and level 15 would give 6 but stays at 3.
  for (Case c : {Case{1, 1}, Case{kRotation - 1, 1}, Case{kRotation, 2}, Case{2 * kRotation - 1, 2},
                 Case{2 * kRotation, 3}, Case{5 * kRotation, 3}}) {
    SCOPED_TRACE(c.level);
    Start(c.level);
    EXPECT_EQ(field->planeToWinCount, c.toWin);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game->airControlPanel->indicators[size_t(i)]->activeSelf(), i < c.toWin);
  }
}

TEST_F(AirControlTest, RunwaysTakeTwoDifferentPlacesAndTheFirstAircraftWaitsAtTheCentre) {
  // Collects the places of the orange runway over twelve loads. More than two different ones show
  // that the choice varies.
  std::set<const Transform*> used;
  for (int i = 0; i < 12; ++i) {
    Start(1);
    Runway* orange = field->orangeRunwayObject.Get();
    Runway* blue = field->blueRunwayObject.Get();
    ASSERT_TRUE(orange && blue);
    EXPECT_EQ(orange->planeColor, PlaneColor::Orange);
    EXPECT_EQ(blue->planeColor, PlaneColor::Blue);
    EXPECT_NE(orange->transform()->parent(), blue->transform()->parent());
    used.insert(orange->transform()->parent());
    ASSERT_EQ(field->Aircraft().size(), 1u);
    vec3 at = Body(First())->transform()->position();
    EXPECT_NEAR(glm::distance(at, vec3(0, kFlight, 0)), 0, 1e-3f);
    EXPECT_TRUE(field->offScreenIndicator->IsTracking(Body(First())->transform()));
  }
  EXPECT_GT(used.size(), 2u) << "the places are drawn, not fixed";
  engine.StepSeconds(2);
  EXPECT_NEAR(glm::distance(Body(First())->transform()->position(), vec3(0, kFlight, 0)), 0, 1e-3f)
      << "nothing flies before the first touch";
  EXPECT_EQ(field->Aircraft().size(), 1u) << "nor does anything arrive";
}

TEST_F(AirControlTest, ARunwayClearsTheGroundObstaclesItIsLaidOver) {
  Start(1);
  Runway* runway = field->orangeRunwayObject.Get();
  GameObject* shed = GameObject::Create("Shed", field->transform());
  // The tag is what sets the shed apart from the tree below, which also has a trigger sphere on
  // the strip.
  shed->tag = "Obstacle";
  shed->transform()->SetPosition(StripCentre(runway));
  shed->AddComponent<SphereCollider>()->isTrigger = true;
  GameObject* tree = GameObject::Create("Tree", field->transform());
  tree->transform()->SetPosition(StripCentre(runway) + vec3(1, 0, 0));
  tree->AddComponent<SphereCollider>()->isTrigger = true;  // not an obstacle: it stays
  // Gives physics a few frames to report the overlap before the result is read.
  engine.StepFrames(3);
  EXPECT_FALSE(shed->activeSelf());
  EXPECT_TRUE(tree->activeSelf());
}

TEST_F(AirControlTest, FirstTouchStartsAndEntriesNeverRepeatAPoint) {
  Start(1);
  // A spot well away from the aircraft at the centre, so the touch starts the level without
  // beginning a path.
  Tap({20, 0, -40});
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_TRUE(field->canSpawnPlanes);
  EXPECT_FALSE(game->airControlPanel->tutorialText->activeSelf());
  int previous = field->prevPoint;
  for (int i = 0; i < 40; ++i) {
    // Called directly with no frames stepped in between, so the timed arrivals add nothing and the
    // count below is exact: 40 new ones and the one that waited.
    field->SpawnPlanes();
    if (i == 0) EXPECT_NE(field->prevPoint, 0) << "the first entry never uses point 0";
    EXPECT_NE(field->prevPoint, previous);
    previous = field->prevPoint;
  }
  EXPECT_EQ(field->Aircraft().size(), 41u);
}

TEST_F(AirControlTest, AMousePressOnTheInterfaceLeavesTheLevelWaitingButATouchStartsIt) {
  Start(1);
  vec2 centre = InterfaceButton();
  MouseClick(centre);
  EXPECT_EQ(game->state, SubGame::State::pause);
  EXPECT_FALSE(field->canSpawnPlanes);
  EXPECT_EQ(Count("press over the interface ignored"), 1);
  // The same spot as the mouse click, now as a touch, so the kind of input is the one difference.
  InputInjector::Press(centre);
  engine.Step(1 / 60.f);
  InputInjector::Release(centre);
  engine.Step(1 / 60.f);
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_TRUE(field->canSpawnPlanes);
}

TEST_F(AirControlTest, APathToItsOwnRunwayLandsTheAircraftAndWins) {
  Start(1);
  AircraftController* plane = First();
  AircraftBehaviour* body = Body(plane);
  Runway* runway = field->RunwayFor(body->planeColor);
  // Taken as a baseline, so that the check below counts just the haptics of this drag.
  int heavy = Haptic(HapticTypes::HeavyImpact);
  Drag(plane, Line(plane, StripCentre(runway), 5));
  EXPECT_EQ(Haptic(HapticTypes::HeavyImpact), heavy + 2) << "one for the touch, one for the runway";
  EXPECT_GT(Haptic(HapticTypes::LightImpact), 0);
  EXPECT_EQ(body->runway.Get(), runway);
  EXPECT_TRUE(runway->IsLocked(body->gameObject()));
  EXPECT_GT(plane->computer->pointCount(), 2);
  // The outline is looked at one frame after the drag, once the runway has had an update with its
  // new aircraft.
  engine.Step(1 / 60.f);
  EXPECT_TRUE(runway->indicatorOutline->activeSelf());
  // The aircraft has to fly the path and roll out by itself; the cap keeps one that never lands
  // from hanging the test.
  EXPECT_TRUE(engine.StepUntil([&] { return field->planeLandCount == 1; }, 60 * 20));
  EXPECT_FALSE(body->gameObject()->activeSelf());
  EXPECT_FALSE(field->offScreenIndicator->IsTracking(body->transform()));
  EXPECT_EQ(Count("[AirControlGame]</color> ---> Win"), 1);
  EXPECT_TRUE(game->winFx->activeSelf());
  // The win also has to stop the repeating arrivals, or aircraft would keep coming after the level
  // is over.
  EXPECT_FALSE(field->IsInvoking("SpawnPlanes"));
  EXPECT_EQ(Effects("AirControl_LandFx(Clone)"), 1);
  // The landing mark fills over time, so it is compared after 1.2 s and not right at the landing.
  engine.StepSeconds(1.2f);
  EXPECT_NEAR(game->airControlPanel->landIndicators[0]->fillAmount, 1, 1e-3f);
  engine.StepSeconds(1.0f);
  EXPECT_EQ(Effects("AirControl_LandFx(Clone)"), 0) << "effects go once played";
}

TEST_F(AirControlTest, LandingsAfterTheLevelEndedNeverWinItTwiceAndOneDuringTheOfferWinsOnContinue) {
  Start(1);
  Tap({20, 0, -40});
  // Landings are reported directly here, without flying an aircraft in. Level 1 needs one, so this
  // call wins.
  field->PlaneLand();
  ASSERT_EQ(Count("[AirControlGame]</color> ---> Win"), 1);
  field->PlaneLand();  // a second aircraft rolling out after the win
  EXPECT_EQ(Count("[AirControlGame]</color> ---> Win"), 1);
  EXPECT_EQ(data->GetLevel(), 2) << "the level is counted once";

  Start(kRotation);  // two landings to win
  Tap({20, 0, -40});
  field->PlaneLand();
  // The crash opens the second-chance offer with one of the two landings made. The landing that
  // follows is counted, but the win is held back until Continue. The total therefore stays at 1,
  // from the first half of the test, and then becomes 2.
  field->PlaneCrash();
  field->PlaneLand();  // the second landing comes in while the offer is open
  EXPECT_EQ(Count("[AirControlGame]</color> ---> Win"), 1);
  game->Continue();
  EXPECT_EQ(Count("[AirControlGame]</color> ---> Win"), 2);
}

TEST_F(AirControlTest, APathEndingElsewhereIsFlownThenTheAircraftFliesStraightOn) {
  Start(1);
  AircraftController* plane = First();
  AircraftBehaviour* body = Body(plane);
  Runway* other = field->RunwayFor(body->planeColor == PlaneColor::Orange ? PlaneColor::Blue : PlaneColor::Orange);
  Drag(plane, Line(plane, StripCentre(other), 5));
  EXPECT_EQ(body->runway.Get(), nullptr) << "the other colour's runway does not take it";
  EXPECT_FALSE(other->IsLocked(body->gameObject()));
  // The path is flown to its end even though no runway took the aircraft; the list is empty once
  // the last point is reached.
  ASSERT_TRUE(engine.StepUntil([&] { return plane->wayPoints.empty(); }, 60 * 20));
  vec3 a = body->transform()->position();
  engine.StepSeconds(1);
  // Over one second the distance between start and end equals the speed only if the flight is
  // straight; a turn would make it shorter.
  EXPECT_NEAR(glm::distance(body->transform()->position(), a), body->speed, 0.3f);
  EXPECT_EQ(field->planeLandCount, 0);
}

TEST_F(AirControlTest, TouchingAnAircraftAgainDropsItsPathAndItsRunway) {
  Start(1);
  AircraftController* plane = First();
  AircraftBehaviour* body = Body(plane);
  Runway* runway = field->RunwayFor(body->planeColor);
  Drag(plane, Line(plane, StripCentre(runway), 5));
  ASSERT_EQ(body->runway.Get(), runway);
  engine.StepFrames(3);
  // Read again because the aircraft has been flying its path for three frames; a press at the old
  // spot could miss it.
  vec2 p = ScreenOf(body->transform()->position());
  InputInjector::Press(p);
  engine.Step(1 / 60.f);
  EXPECT_EQ(plane->wayPoints.size(), 1u) << "the new path starts at the aircraft";
  EXPECT_EQ(body->runway.Get(), nullptr);
  EXPECT_FALSE(runway->IsLocked(body->gameObject()));
  InputInjector::Release(p);
  // The outline follows the binding in a later update, so it gets two frames to go out.
  engine.StepFrames(2);
  EXPECT_FALSE(runway->indicatorOutline->activeSelf());
}

TEST_F(AirControlTest, AFullPathStillBindsAndTheAircraftLandsFromItsLastPoint) {
  Start(1);
  AircraftController* plane = First();
  AircraftBehaviour* body = Body(plane);
  Runway* runway = field->RunwayFor(body->planeColor);
  // A zigzag of many points over open grass (between the runway places) before reaching the runway.
  std::vector<vec3> points;
  // Fourteen points with x from -9 to 9.2 (13 * 1.4 - 9) and z switching between 6 and 12. The
  // long legs keep the points well apart, so they use up the path's room.
  for (int i = 0; i < 14; ++i) points.push_back({float(i) * 1.4f - 9, kFlight, i % 2 ? 12.f : 6.f});
  for (vec3 p : Line(plane, StripCentre(runway), 6)) points.push_back(p);
  Drag(plane, points);
  // The path stops growing at pointCount, but the finger is still followed: reaching the runway
  // binds it even when no further point can be stored.
  EXPECT_EQ(plane->wayPoints.size(), size_t(plane->pointCount));
  EXPECT_EQ(body->runway.Get(), runway);
  EXPECT_TRUE(engine.StepUntil([&] { return field->planeLandCount == 1; }, 60 * 30));
}

TEST_F(AirControlTest, TwoAircraftMeetingOverTheFieldOpenOneOfferAndAContinueResumesTheArrivals) {
  Start(1);
  Tap({20, 0, -40});
  AircraftController* a = First();
  // Placed 14 ahead and turned by 180 degrees, so the two fly head-on at each other.
  AircraftController* b = SpawnOther({0, 0, 14}, 180);
  ASSERT_NE(b, nullptr);
  // The crash destroys both aircraft, which leaves the raw pointers dangling. The Refs become
  // empty instead and can be tested.
  Ref<AircraftController> keepA(a), keepB(b);
  ASSERT_TRUE(engine.StepUntil([&] { return field->isGameOver; }, 120));
  // Each aircraft can report the same collision. These extra frames give a second offer time to
  // show before the count is checked.
  engine.StepFrames(3);
  EXPECT_EQ(Count("---> Check Continue"), 1);
  EXPECT_EQ(Attributions(AirControlGame::kDiedEvent), 1);
  EXPECT_FALSE(keepA) << "both aircraft are gone";
  EXPECT_FALSE(keepB);
  EXPECT_EQ(Effects("AirControl_CrashFx(Clone)"), 2);
  EXPECT_FALSE(field->IsInvoking("SpawnPlanes"));
  EXPECT_EQ(field->offScreenIndicator->trackedCount(), 0);

  game->Continue();  // the rewarded video was watched
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_FALSE(field->isGameOver);
  // Stops 0.2 s short of the first arrival. The 0.4 s stepped below then goes 0.2 s past it, so
  // exactly one aircraft has come.
  engine.StepSeconds(field->planeSpawnInterval - 0.2f);
  EXPECT_TRUE(field->Aircraft().empty()) << "the first arrival waits one interval";
  engine.StepSeconds(0.4f);
  EXPECT_EQ(field->Aircraft().size(), 1u);
  engine.StepSeconds(3);
  EXPECT_EQ(Effects("AirControl_CrashFx(Clone)"), 0);
}

TEST_F(AirControlTest, NearbyTrafficLightsTheWarningRingUntilItHasPassed) {
  Start(1);
  Tap({20, 0, -40});
  AircraftController* a = First();
  // Side by side, close but not touching, flying the same way.
  AircraftController* b = SpawnOther({11, 0, 0}, 0);
  GameObject* warning = a->plane->GetComponentInChildren<ProximityCheck>()->indicator.Get();
  engine.StepFrames(3);
  EXPECT_TRUE(warning->activeSelf());
  EXPECT_FALSE(field->isGameOver);
  // Moves the neighbour far to the side at the same height, so the ring has to go out because of
  // the distance and not because an aircraft was removed.
  b->plane->transform()->SetPosition({30, kFlight, 0});
  engine.StepFrames(3);
  EXPECT_FALSE(warning->activeSelf());
}

TEST_F(AirControlTest, OutsideTheFieldAircraftPassThroughEachOtherAndLeaveWithoutPenalty) {
  Start(1);
  Tap({20, 0, -40});
  // The aircraft from the centre is taken out so that it cannot meet the two placed below or add
  // to the tracked count.
  GameObject::Destroy(First()->gameObject());
  // At x -32 both are beside the playing area. They start 14 apart, head-on, the same meeting that
  // ends in a crash over the field.
  AircraftController* a = SpawnOther({-32, 0, -20}, 0);
  AircraftController* b = SpawnOther({-32, 0, -6}, 180);
  Ref<AircraftController> keepA(a), keepB(b);
  // Has to come after the SpawnOther calls, which switch arrivals on; a further aircraft would
  // upset the count at the end.
  field->canSpawnPlanes = false;
  engine.StepSeconds(1.5f);
  ASSERT_TRUE(keepA && keepB) << "no crash outside the playing area";
  EXPECT_FALSE(field->isGameOver);
  // Out of the airspace: removed with their arrows, nothing lost.
  keepA->plane->transform()->SetRotation(math::Euler(0, 270, 0));
  // Turned to 270 degrees it flies towards smaller x, away from the field, and leaves the airspace
  // within these 3 s.
  engine.StepSeconds(3);
  EXPECT_FALSE(keepA);
  EXPECT_EQ(Count("---> Check Continue"), 0);
  // The aircraft that left has given up its arrow; the one still tracked is the other of the pair.
  EXPECT_EQ(field->offScreenIndicator->trackedCount(), 1);
}

TEST_F(AirControlTest, ALevelWithOneEntryPointOrOneRunwayPlaceReportsItAndKeepsGoing) {
  Start(1);
  Tap({20, 0, -40});
  // With a single entry the rule against using the same point twice in a row cannot be kept. The
  // second SpawnPlanes call has to reuse it instead of searching without end or skipping the
  // arrival.
  field->planeSpawnPoints.resize(1);
  size_t before = field->Aircraft().size();
  field->SpawnPlanes();
  field->SpawnPlanes();
  EXPECT_EQ(field->Aircraft().size(), before + 2) << "the one entry is used";
  EXPECT_GE(Count("at least two are needed"), 1);

  // The old runways are removed so that the level can be laid out again on the one place that is
  // left.
  GameObject::Destroy(field->orangeRunwayObject->gameObject());
  GameObject::Destroy(field->blueRunwayObject->gameObject());
  field->points.resize(1);
  field->CreateLevel(0);
  // The orange runway is the one that gets the single place; the blue one is left out, since two
  // runways may not share a place.
  EXPECT_TRUE(field->orangeRunwayObject);
  EXPECT_FALSE(field->blueRunwayObject) << "no second runway on one place";
  EXPECT_GE(Count("runway points: at least two"), 1);
}

}  // namespace
