// The cabin-service rules, played with the finger: the order, carrying dishes onto the tray, what the tray
// accepts, the tray's flight to the seat and the one verdict.
#include <gtest/gtest.h>

#include <set>

#include "engine/content/templates.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/games/passenger/hostess/hostess_food.h"
#include "game/games/passenger/hostess/hostess_game.h"
#include "game/games/passenger/hostess/hostess_level.h"
#include "game/games/passenger/hostess/passenger_order_control.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

// A carried object comes to rest 0.1 further along z than the point under the finger, so the
// helpers subtract this from the place they want to reach.
constexpr vec3 kLift{0, 0, 0.1f};
// The layout whose shelf holds two burgers and two soups.
constexpr int kLevelWithDoubles = 3;

// Start loads the level and refreshes both pointers. The helpers then turn world positions into
// finger drags, so dishes and tray are moved through the input path a player uses and not by
// setting their transforms.
class HostessTest : public test::MiniGameTest {
 protected:
  HostessTest() : MiniGameTest({"HostessGame"}) {}

  void Start(int level = 1) {
    game = Load<HostessGame>(level);
    ASSERT_NE(game, nullptr);
    // Fetched again after each load, because a test may call Start several times and each load
    // brings its own cabin.
    cabin = HostessLevel::current();
    ASSERT_NE(cabin, nullptr);
    engine.StepFrames(2);
  }
  // Presses on `from`, slides the finger to `to` and holds there before letting go.
  void Drag(vec3 from, vec3 to, int rest = 8) {
    // The press is held for two frames before it moves, so the game picks the object up at its
    // starting point.
    InputInjector::Press(ScreenOf(from));
    engine.StepFrames(2);
    // Slides in six equal steps with a frame after each, so step 3 is halfway. A single jump would
    // give the game no positions in between.
    for (int i = 1; i <= 6; ++i) {
      InputInjector::Move(glm::mix(ScreenOf(from), ScreenOf(to), float(i) / 6));
      engine.StepFrames(1);
    }
    engine.StepFrames(rest);
    InputInjector::Release(ScreenOf(to));
    engine.StepFrames(1);
  }
  // An enabled box marks a dish as still available, since placing it on the tray switches its box
  // off. The skip count drops only for dishes that match in name and box, so skip 1 passes over
  // the first match and returns the second. When none is left, the test is marked as failed and
  // null is returned.
  HostessFood* OnShelf(const std::string& name, int skip = 0) {
    for (HostessFood* dish : cabin->gameObject()->GetComponentsInChildren<HostessFood>()) {
      auto* box = dish->gameObject()->GetComponent<BoxCollider>();
      if (dish->foodName == name && box && box->enabled() && skip-- == 0) return dish;
    }
    ADD_FAILURE() << "no " << name << " on the shelf";
    return nullptr;
  }
  // Unlike OnShelf, this returns null without failing the test, so the caller checks the result.
  HostessFood* AnyOnShelf() {
    for (HostessFood* dish : cabin->gameObject()->GetComponentsInChildren<HostessFood>()) {
      auto* box = dish->gameObject()->GetComponent<BoxCollider>();
      if (box && box->enabled()) return dish;
    }
    return nullptr;
  }
  // Aims a little above the dish's origin, so that the press meets its box.
  vec3 Grip(HostessFood* dish) const { return dish->transform()->position() + vec3(0, 0.15f, 0); }
  // Drags a dish so that it comes to rest at `where` (world) and waits for its flight.
  void CarryTo(HostessFood* dish, vec3 where) {
    Drag(Grip(dish), where - kLift);
    // Leaves time for the flight to the tray or back home, so callers can compare final positions.
    engine.StepSeconds(0.6f);
  }
  void Carry(const std::string& name, int skip = 0) {
    // A null dish has already been reported by OnShelf; the check just keeps it from being used
    // here.
    if (HostessFood* dish = OnShelf(name, skip)) CarryTo(dish, cabin->tray->position());
  }
  // Takes x and z from the seat but the height from the drag plane on the passenger's side, so
  // that the finger's point lies on that plane.
  vec3 OverSeat() const {
    vec3 seat = cabin->seatTrayPos->position();
    return {seat.x, cabin->panPlanes->Find("UserSidePlane")->position().y, seat.z};
  }
  // Returns right after the release, without waiting for the tray's flight, so callers can step
  // exactly as far as they need.
  void Serve(vec3 to) { Drag(cabin->tray->position() + vec3(0, 0.05f, 0), to - kLift); }
  // Puts this order on the sign in place of the drawn one.
  void SetOrder(const std::string& a, const std::string& b) {
    Transform* places[2] = {cabin->rawFood1.Get(), cabin->rawFood2.Get()};
    const std::string names[2] = {a, b};
    // Both places are emptied before the new dish goes in. The inner loop counts on a destroyed
    // child leaving its parent at once, as childCount would not fall otherwise.
    for (int i = 0; i < 2; ++i) {
      while (places[i]->childCount() > 0) GameObject::Destroy(places[i]->GetChild(0)->gameObject());
      Templates::Instantiate("Dish_" + names[i], places[i]);
    }
    // Confirms that the level reads its order from the dishes on the sign, so the replacement
    // really changes what is judged.
    ASSERT_EQ(cabin->OrderedName(0), a);
    ASSERT_EQ(cabin->OrderedName(1), b);
  }
  int Wins() const { return log.Count("[HostessGame]</color> ---> Win"); }
  int Losses() const { return log.Count("[HostessGame]</color> ---> Lose"); }

  HostessGame* game = nullptr;
  HostessLevel* cabin = nullptr;
};

TEST_F(HostessTest, OrderNamesTwoDifferentDishesAndEveryTravellerLooksDifferent) {
  for (int level = 1; level <= 5; ++level) {
    Start(level);
    ASSERT_EQ(cabin->orderedFoodIndex.size(), 2u);
    EXPECT_NE(cabin->orderedFoodIndex[0], cabin->orderedFoodIndex[1]);
    EXPECT_NE(cabin->OrderedName(0), cabin->OrderedName(1));
    // There is one traveller more than there are free positions, because the ordering passenger
    // has a place of their own.
    ASSERT_EQ(cabin->passengers.size(), cabin->passengersPos.size() + 1);
    std::set<std::string> looks;
    for (const auto& p : cabin->passengers) {
      const std::string& name = p->gameObject()->name;
      // Cuts the name at the bracket that marks an instance, so two copies of one model count as
      // the same look. A name without a bracket is kept whole.
      looks.insert(name.substr(0, name.find('(')));
    }
    EXPECT_EQ(looks.size(), cabin->passengers.size()) << "level " << level;
    EXPECT_TRUE(cabin->myCharacter->pancart->activeSelf());
    // Starts at 1 to leave out the first traveller; the others must have their signs hidden and
    // their rigs switched off.
    for (size_t i = 1; i < cabin->passengers.size(); ++i) {
      EXPECT_FALSE(cabin->passengers[i]->pancart->activeSelf());
      EXPECT_FALSE(cabin->passengers[i]->rig->enabled());
    }
    EXPECT_EQ(cabin->trayPointCount, 3);
  }
}

TEST_F(HostessTest, ADishDroppedOnTheTrayTakesTheNextPlaceAndOneDroppedElsewhereGoesHome) {
  Start();
  HostessFood* dish = OnShelf(cabin->OrderedName(0));
  vec3 home = dish->startPos;
  // Shows that a miss costs nothing: the same dish can be picked up again and placed by the next
  // drag.
  CarryTo(dish, home + vec3(0.4f, 0, 0.9f));  // released over the counter, away from the tray
  EXPECT_LT(glm::distance(dish->transform()->position(), home), 0.01f);
  EXPECT_EQ(cabin->usedTrayPointCount, 0);
  CarryTo(dish, cabin->tray->position());
  // A placed dish becomes a child of the tray point, which is what lets it travel with the tray
  // later.
  EXPECT_EQ(dish->transform()->parent(), cabin->trayPoint1.Get());
  EXPECT_LT(glm::distance(dish->transform()->position(), cabin->trayPoint1->position()), 0.01f);
  EXPECT_EQ(cabin->usedTrayPointCount, 1);
  EXPECT_FALSE(dish->gameObject()->GetComponent<BoxCollider>()->enabled());
  // The drop volume is on while a dish is carried and off again after the release.
  EXPECT_FALSE(cabin->totraycollider->enabled());
  Carry(cabin->OrderedName(1));
  EXPECT_EQ(cabin->PlacedName(1), cabin->OrderedName(1));
  EXPECT_EQ(cabin->usedTrayPointCount, 2);
}

TEST_F(HostessTest, ATouchStartingOverTheInterfaceIsIgnoredAndTheFirstOtherTouchStartsPlay) {
  Start();
  ASSERT_EQ(game->state, SubGame::State::pause);
  HostessFood* dish = OnShelf(cabin->OrderedName(0));
  ui::Canvas* canvas = ui::Canvas::Create("Cover", 50);
  ui::RectTransform* sheet = ui::RectTransform::Create("Sheet", canvas->rectTransform());
  // Anchors at opposite corners with no extra size stretch the sheet over the whole screen, so the
  // press must land on it.
  sheet->SetAnchors({0, 0}, {1, 1});
  sheet->sizeDelta = {0, 0};
  sheet->gameObject()->AddComponent<ui::Image>()->raycastTarget = true;
  engine.StepFrames(1);
  InputInjector::Press(ScreenOf(Grip(dish)));
  engine.StepFrames(2);
  EXPECT_EQ(game->state, SubGame::State::pause);
  EXPECT_EQ(game->selectedObj.Get(), nullptr);
  InputInjector::Release(ScreenOf(Grip(dish)));
  engine.StepFrames(1);
  // Removes the cover and lets a frame pass, so that the next press at the same point reaches the
  // dish.
  GameObject::Destroy(canvas->gameObject());
  engine.StepFrames(1);
  InputInjector::Press(ScreenOf(Grip(dish)));
  engine.StepFrames(2);
  EXPECT_EQ(game->state, SubGame::State::play);
  EXPECT_EQ(game->selectedObj.Get(), dish->transform());
  // Picking up the dish switches the drop volume on, ready for the release.
  EXPECT_TRUE(cabin->totraycollider->enabled());
  InputInjector::Release(ScreenOf(Grip(dish)));
  // The finger was lifted without moving, so the dish counts as dropped off the tray and returns
  // to its start.
  engine.StepSeconds(0.6f);
  EXPECT_LT(glm::distance(dish->transform()->position(), dish->startPos), 0.01f);
}

struct GrazeCase {
  const char* name;
  float overlap;  // how far the dish's box reaches into the drop volume at release (negative: a gap)
  bool placed;
};

// The test library calls this for its messages, which then show the case's name instead of raw
// bytes.
void PrintTo(const GrazeCase& c, std::ostream* os) { *os << c.name; }

class HostessGrazeTest : public HostessTest, public ::testing::WithParamInterface<GrazeCase> {};

TEST_P(HostessGrazeTest, WhetherTheDishOverlapsTheVolumeAtReleaseDecides) {
  Start();
  HostessFood* dish = OnShelf(cabin->OrderedName(0));
  Transform* volume = cabin->totraycollider->transform();
  Transform* frame = volume->parent();  // the cabin: the volume's sides run along its axes
  // Half the volume's width plus half the dish's width is the distance between centres at which
  // the two boxes just touch.
  float reach = cabin->totraycollider->size.x / 2 + dish->gameObject()->GetComponent<BoxCollider>()->size.x / 2;
  vec3 local = frame->InverseTransformPoint(volume->position());
  // An overlap of 0.06 puts the centres that much closer than touching, while -0.08 moves them
  // apart and leaves a gap of 0.08.
  local.x += reach - GetParam().overlap;
  // Uses the tray's height in place of the volume's centre, so that only the sideways distance
  // decides the case.
  local.y = frame->InverseTransformPoint(cabin->tray->position()).y;
  CarryTo(dish, frame->TransformPoint(local));
  EXPECT_EQ(cabin->usedTrayPointCount, GetParam().placed ? 1 : 0);
  EXPECT_EQ(dish->transform()->parent() == cabin->trayPoint1.Get(), GetParam().placed);
  if (!GetParam().placed) EXPECT_LT(glm::distance(dish->transform()->position(), dish->startPos), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Edges, HostessGrazeTest,
                         ::testing::Values(GrazeCase{"Grazing", 0.06f, true}, GrazeCase{"JustOff", -0.08f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostessTest, TheTrayWaitsForTwoDishesAndAThirdDishStaysOnTheShelf) {
  // This layout has four dishes, so some remain on the shelf after two have been placed.
  Start(kLevelWithDoubles);
  vec3 trayAt = cabin->tray->position();
  Carry(cabin->OrderedName(0));
  Serve(OverSeat());  // one dish only: the tray does not come along
  engine.StepSeconds(0.6f);
  EXPECT_LT(glm::distance(cabin->tray->position(), trayAt), 0.01f);
  EXPECT_FALSE(game->served());
  Carry(cabin->OrderedName(1));
  HostessFood* third = AnyOnShelf();
  ASSERT_NE(third, nullptr);
  // Noted before the drag, as the dish must end up exactly here again.
  vec3 home = third->transform()->position();
  // Aims beside the tray's centre, near enough to be a real attempt at a third place.
  Drag(Grip(third), trayAt + vec3(0, 0, -0.6f) - kLift);
  engine.StepSeconds(0.6f);
  EXPECT_LT(glm::distance(third->transform()->position(), home), 0.01f);
  EXPECT_EQ(cabin->usedTrayPointCount, 2);
}

TEST_F(HostessTest, TheTrayReleasedFarAwayStillFliesToTheSeatAndIsJudgedOnce) {
  Start();
  Carry(cabin->OrderedName(0));
  Carry(cabin->OrderedName(1));
  // Over the passenger's side the table folds down under the tray.
  InputInjector::Press(ScreenOf(cabin->tray->position() + vec3(0, 0.05f, 0)));
  // Two frames with the finger down let the game take hold of the tray before it moves.
  engine.StepFrames(2);
  InputInjector::Move(ScreenOf(OverSeat() - kLift));
  engine.StepSeconds(0.6f);
  // The folding table has turned to about 90 degrees although the finger is still down, so it
  // reacts to where the tray is and not to the release.
  EXPECT_NEAR(cabin->seatTray->localEulerAngles().x, 90, 1);
  // Back over the galley, far to the left, and let go there.
  vec3 far = cabin->tray->parent()->TransformPoint({-1.8f, 1.0f, -2.0f});
  InputInjector::Move(ScreenOf(far - kLift));
  engine.StepFrames(4);
  InputInjector::Release(ScreenOf(far - kLift));
  engine.StepSeconds(0.6f);
  // The release point was far from the seat, yet the tray must end on it: with two dishes aboard,
  // any release here sends it there.
  EXPECT_LT(glm::distance(cabin->tray->position(), cabin->seatTrayPos->position()), 0.01f);
  EXPECT_TRUE(game->served());
  EXPECT_FALSE(cabin->myCharacter->pancart->activeSelf());
  // Picking and releasing the tray again before the verdict neither moves it nor judges again.
  Serve(OverSeat() + vec3(1, 0, 1));
  EXPECT_LT(glm::distance(cabin->tray->position(), cabin->seatTrayPos->position()), 0.01f);
  // The verdict comes about a second after serving, so this runs well past it and would reveal a
  // second one.
  engine.StepSeconds(1.5f);
  EXPECT_EQ(Wins() + Losses(), 1);
  EXPECT_EQ(Wins(), 1);
}

// An order, the two dishes carried to the tray in that sequence, and whether the passenger should
// accept them.
struct VerdictCase {
  const char* name;
  const char* order[2];
  const char* served[2];
  bool right;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class HostessVerdictTest : public HostessTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(HostessVerdictTest, TheTrayIsRightOnlyWithBothOrderedDishes) {
  const VerdictCase& c = GetParam();
  Start(kLevelWithDoubles);
  // Replaces the drawn order, so that each case is judged against known dishes.
  SetOrder(c.order[0], c.order[1]);
  Carry(c.served[0]);
  Carry(c.served[1], c.served[0] == std::string(c.served[1]) ? 1 : 0);
  ASSERT_EQ(cabin->usedTrayPointCount, 2);
  Serve(OverSeat());
  // Stops between the reaction, which begins at once, and the verdict, which comes later, so the
  // two can be checked apart.
  engine.StepSeconds(0.45f);
  // Halfway through the nod (a roll of the look target) or the shake (a turn of its heading).
  vec3 head = math::EulerAngles(cabin->myCharacter->targetObj->rotation());
  if (c.right) EXPECT_GT(std::abs(head.z - 250), 2) << "nodding";
  else EXPECT_GT(std::abs(head.y - 89), 2) << "shaking";
  // The level's own check, the confetti and the haptics must agree on the result before the flow
  // hears of it.
  EXPECT_EQ(cabin->CheckOrder(), c.right);
  EXPECT_EQ(game->conf1->activeSelf(), c.right);
  EXPECT_EQ(Haptic(HapticTypes::Success), c.right ? 1 : 0);
  EXPECT_EQ(Haptic(HapticTypes::Failure), c.right ? 0 : 1);
  EXPECT_EQ(Wins() + Losses(), 0) << "the verdict waits a second";
  // Together with the 0.45 seconds above this makes 1.25 since the release, just past the
  // one-second wait.
  engine.StepSeconds(0.8f);
  EXPECT_EQ(Wins(), c.right ? 1 : 0);
  EXPECT_EQ(Losses(), c.right ? 0 : 1);
  EXPECT_EQ(log.Count("---> Check Continue"), 0) << "no second chance here";
  // The head comes back to its neutral pose at the end of the nod or shake.
  engine.StepSeconds(0.4f);
  head = math::EulerAngles(cabin->myCharacter->targetObj->rotation());
  EXPECT_NEAR(head.y, 89, 0.5f);
  EXPECT_NEAR(head.z, 250, 0.5f);
}

// Swapped shows that the places on the tray do not matter. SameDishTwice serves two dishes that
// each appear in the order, yet must fail because the salad is missing.
INSTANTIATE_TEST_SUITE_P(
    Orders, HostessVerdictTest,
    ::testing::Values(VerdictCase{"InOrder", {"Burger", "Salad"}, {"Burger", "Salad"}, true},
                      VerdictCase{"Swapped", {"Burger", "Salad"}, {"Salad", "Burger"}, true},
                      VerdictCase{"SameDishTwice", {"Burger", "Salad"}, {"Burger", "Burger"}, false},
                      VerdictCase{"OneWrongDish", {"Burger", "Salad"}, {"Burger", "Soup"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
