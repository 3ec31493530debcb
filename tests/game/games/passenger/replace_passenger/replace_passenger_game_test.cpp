// The seat-swap rules, played with the finger: who sits where at the start, the ticket while a traveller is
// held, the seat probe, landing back, the settled traveller, the swap through a free seat and the win.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/games/passenger/replace_passenger/replace_passenger_game.h"
#include "game/games/passenger/replace_passenger/replace_passenger_level.h"
#include "game/games/passenger/replace_passenger/replace_passenger_panel.h"
#include "game/games/passenger/replace_passenger/replacing_passenger.h"
#include "game/games/passenger/replace_passenger/seat_controller.h"
#include "tests/game/games/mini_game_fixture.h"

using namespace airside;
using namespace airside::game;

namespace {

// Over subtracts the x and z of this offset so that the traveller, and not the finger, ends up
// above the seat. For a seat at x 1.0, z 2.0 the finger is sent to x 0.8, z 2.5. The y part plays
// no role there, since Over takes its height from the drag surface.
constexpr vec3 kHang{0.2f, 0.3f, -0.5f};

// The tests act through injected touches and read the result from the cabin, the panel and the
// log. Start has to run first, because the other helpers use the game and cabin pointers it fills
// in.
class ReplacePassengerTest : public test::MiniGameTest {
 protected:
  ReplacePassengerTest() : MiniGameTest({"ReplacePassengerGame"}) {}

  // The ASSERT macros return from the enclosing function, so this helper has to stay void. Calling
  // it again loads another level and replaces both pointers.
  void Start(int level = 1) {
    game = Load<ReplacePassengerGame>(level);
    ASSERT_NE(game, nullptr);
    cabin = ReplacePassengerLevel::current();
    ASSERT_NE(cabin, nullptr);
    engine.StepFrames(2);
  }
  ReplacingPassenger* Passenger(int i) const {
    return cabin->myPassengers[size_t(i)]->gameObject()->GetComponent<ReplacingPassenger>();
  }
  // Aimed 0.45 above the traveller's origin and worked out from the current position on each call,
  // so it still finds a traveller who has changed seats.
  vec2 Grip(ReplacingPassenger* p) const { return ScreenOf(p->transform()->position() + vec3(0, 0.45f, 0)); }
  // The finger point that carries a traveller right over the seat.
  vec2 Over(const std::string& seat) const {
    vec3 at = cabin->SeatNamed(seat)->passengerPos->position();
    // The height comes from DragSurface and not from the seat, since a point at another height
    // would generally project to another place on the screen.
    float y = cabin->transform()->Find("DragSurface")->position().y;
    return ScreenOf(vec3(at.x - kHang.x, y, at.z - kHang.z));
  }
  // Picks the traveller up, carries them over each seat in turn and lets go over the last.
  void Carry(ReplacingPassenger* p, const std::vector<std::string>& via, std::string* litAtRelease = nullptr) {
    // Holds the finger's current screen point throughout: first the grip, then the last seat
    // reached, which is also where the release happens.
    vec2 at = Grip(p);
    InputInjector::Press(at);
    engine.StepFrames(3);
    for (const std::string& seat : via) {
      vec2 to = Over(seat);
      // Eight moves with a frame after each, so the seats on the way are passed over gradually and
      // not jumped across; at i = 4 the finger is halfway.
      for (int i = 1; i <= 8; ++i) {
        InputInjector::Move(glm::mix(at, to, float(i) / 8));
        engine.StepFrames(1);
      }
      at = to;
      engine.StepFrames(4);
    }
    // Read before the release, because landing turns the seats back to their normal colour. With
    // nothing lit the caller's string stays as it was.
    if (litAtRelease)
      for (const auto& seat : cabin->seats)
        if (seat->color() == cabin->highlighted) *litAtRelease = seat->SeatName;
    InputInjector::Release(at);
    engine.StepFrames(1);
  }
  // Carry steps a single frame after letting go, so a test waits here before it checks where the
  // traveller ended up.
  void Land() { engine.StepSeconds(0.35f); }
  GameObject* Ticket() const { return game->pnl->ticketUI->gameObject(); }
  // An empty seat that no ticket names.
  std::string FreeSeat() const {
    // Judged by the tickets as they stand at the call, so a test that rewrites a ticket can get a
    // different seat before and after. An empty string means that no seat qualifies.
    for (const auto& s : cabin->seats) {
      bool named = false;
      for (int i = 0; i < 3; ++i) named = named || Passenger(i)->trueSeatNumber == s->SeatName;
      if (cabin->SeatIsEmpty(*s) && !named) return s->SeatName;
    }
    return "";
  }
  int Wins() const { return log.Count("[ReplacePassengerGame]</color> ---> Win"); }

  ReplacePassengerGame* game = nullptr;
  ReplacePassengerLevel* cabin = nullptr;
};

TEST_F(ReplacePassengerTest, ThreeTravellersStartInWrongSeatsWithThreeDifferentTickets) {
  for (int level = 1; level <= 5; ++level) {
    Start(level);
    ASSERT_EQ(cabin->myPassengers.size(), 3u);
    // Three travellers are entered into each set, so a size of three at the end proves that no
    // look, ticket or seat occurs twice.
    std::set<std::string> looks, tickets, seats;
    for (int i = 0; i < 3; ++i) {
      ReplacingPassenger* p = Passenger(i);
      const std::string& name = p->gameObject()->name;
      // Cuts an instance suffix, so "Name(Clone)" counts as "Name". Without a bracket, find
      // returns npos and substr keeps the whole name.
      looks.insert(name.substr(0, name.find('(')));
      // rfind with position 0 can match only at the start, so a result of 0 would mean that the
      // name begins with the last look.
      EXPECT_NE(name.rfind(cabin->passengersPrefs.back(), 0), 0u) << "the last look is never drawn";
      tickets.insert(p->trueSeatNumber);
      seats.insert(p->mySeat->SeatName);
      EXPECT_NE(p->trueSeatNumber, p->mySeat->SeatName);
      EXPECT_NE(p->mySeat.Get(), cabin->seats.back().Get()) << "the last seat is never a starting seat";
      const auto& names = ReplacePassengerLevel::TicketSeatNames();
      EXPECT_NE(std::find(names.begin(), names.end(), p->trueSeatNumber), names.end()) << p->trueSeatNumber;
      EXPECT_NE(cabin->SeatNamed(p->trueSeatNumber), nullptr) << "every ticket seat exists";
      // The seat's angle is applied with a negative sign and read back as a positive angle: a
      // SeatAngle of 10 is expected as 350.
      EXPECT_NEAR(p->transform()->localEulerAngles().x, 360 - p->mySeat->SeatAngle, 0.01f);
    }
    EXPECT_EQ(looks.size(), 3u);
    EXPECT_EQ(tickets.size(), 3u);
    EXPECT_EQ(seats.size(), 3u);
  }
}

TEST_F(ReplacePassengerTest, TooFewLooksForTheTravellersIsLoggedAndTheLevelStillSeatsThem) {
  Start();
  cabin->passengersPrefs.resize(2);  // one drawable look, already used by the first traveller... or not
  // The last look is never drawn, so of the two left only the first could be, and marking it as
  // used leaves nothing to choose from.
  cabin->usedPassengers = {cabin->passengersPrefs[0]};
  cabin->CreatePassengers();
  EXPECT_EQ(log.Count("Every entry of the seat-swap traveller looks"), 1);
  // One more than the three travellers that Start leaves in the cabin: running out of looks must
  // not cost a traveller.
  EXPECT_EQ(cabin->myPassengers.size(), 4u);
}

TEST_F(ReplacePassengerTest, TheTicketShowsWhileATravellerIsHeldAndHidesOnEveryRelease) {
  Start();
  ReplacingPassenger* p = Passenger(0);
  InputInjector::Press(Grip(p));
  engine.StepFrames(2);
  EXPECT_TRUE(Ticket()->activeSelf());
  EXPECT_EQ(game->pnl->ticketUI->seatText->text, p->trueSeatNumber);
  EXPECT_EQ(game->selectedObj.Get(), p->transform());
  InputInjector::Release(Grip(p));
  engine.StepFrames(1);
  EXPECT_FALSE(Ticket()->activeSelf());
  Land();
  // A release with nobody held hides it too.
  Ticket()->SetActive(true);
  // The ticket was switched on by hand just before, so finding it hidden after this tap shows that
  // the release did it.
  Tap(cabin->transform()->Find("Row")->position(), 2);
  EXPECT_FALSE(Ticket()->activeSelf());
}

TEST_F(ReplacePassengerTest, ATouchOverTheInterfaceNeitherStartsPlayNorPicks) {
  Start();
  ui::Canvas* canvas = ui::Canvas::Create("Cover", 50);
  ui::RectTransform* cover = ui::RectTransform::Create("Sheet", canvas->rectTransform());
  // Anchors from corner to corner with no extra size stretch the sheet over the whole canvas, so a
  // press on a traveller also lands on the sheet.
  cover->SetAnchors({0, 0}, {1, 1});
  cover->sizeDelta = {0, 0};
  cover->gameObject()->AddComponent<ui::Image>()->raycastTarget = true;
  engine.StepFrames(1);
  // Asserted up front, since the check after the press proves something only if play had not begun
  // already.
  ASSERT_EQ(game->state, SubGame::State::pause);
  InputInjector::Press(Grip(Passenger(0)));
  engine.StepFrames(2);
  EXPECT_EQ(game->state, SubGame::State::pause) << "the press belongs to the interface";
  EXPECT_EQ(game->selectedObj.Get(), nullptr);
  EXPECT_FALSE(Ticket()->activeSelf());
  InputInjector::Release(Grip(Passenger(0)));
  engine.StepFrames(1);
}

TEST_F(ReplacePassengerTest, ATravellerSettledInTheTicketSeatGlowsAndCannotBePickedAgain) {
  Start();
  ReplacingPassenger* p = Passenger(0);
  std::string free = FreeSeat();
  ASSERT_FALSE(free.empty());
  // The ticket is rewritten to name an empty seat, so a single drag is enough to settle this
  // traveller whatever the level dealt.
  p->trueSeatNumber = free;
  Carry(p, {free});
  // Carry has released the finger but stepped only one frame, so the landing is not over and the
  // seat is still lit.
  EXPECT_EQ(cabin->SeatNamed(free)->color(), cabin->highlighted) << "lit while the traveller hangs over it";
  Land();
  EXPECT_EQ(p->mySeat->SeatName, free);
  EXPECT_LT(glm::distance(p->transform()->position(), cabin->SeatNamed(free)->passengerPos->position()), 0.01f);
  EXPECT_TRUE(cabin->SeatNamed(free)->truePassengerFX->activeSelf());
  EXPECT_FALSE(p->gameObject()->GetComponent<Collider>()->enabled());
  EXPECT_EQ(cabin->SeatNamed(free)->color(), cabin->normal) << "every seat back to normal on landing";
  // Both flags are on again, so the pick that fails below is refused because of this traveller's
  // disabled collider and not because the game ignores input.
  EXPECT_TRUE(game->selectable && game->dragable);
  InputInjector::Press(Grip(p));
  engine.StepFrames(2);
  EXPECT_EQ(game->selectedObj.Get(), nullptr);
  EXPECT_FALSE(Ticket()->activeSelf());
  InputInjector::Release(Grip(p));
  engine.StepFrames(1);
}

TEST_F(ReplacePassengerTest, TwoTravellersOnEachOthersSeatsSwapThroughAFreeSeat) {
  Start();
  ReplacingPassenger *a = Passenger(0), *b = Passenger(1), *c = Passenger(2);
  std::string seatA = a->mySeat->SeatName, seatB = b->mySeat->SeatName;
  a->trueSeatNumber = seatB;
  b->trueSeatNumber = seatA;
  c->trueSeatNumber = "";
  std::string spare = FreeSeat();
  // c's ticket was blanked before spare was chosen, so its old seat could be chosen too. Now that
  // c names spare, the next FreeSeat call has to return a different seat.
  c->trueSeatNumber = spare;
  std::string free = FreeSeat();
  ASSERT_FALSE(free.empty());
  // Over the occupied seat the probe changes nothing: a lands in the last empty seat it passed over.
  std::string lit;
  // The path runs over free and ends on b's seat. Other empty seats may be lit on the way, so the
  // checks compare with the seat actually lit at release and not with free.
  Carry(a, {free, seatB}, &lit);
  Land();
  EXPECT_FALSE(lit.empty());
  EXPECT_NE(lit, seatB);
  EXPECT_EQ(a->mySeat->SeatName, lit);
  EXPECT_FALSE(cabin->SeatIsEmpty(*cabin->SeatNamed(seatB)));
  EXPECT_EQ(Wins(), 0);
  // Let go over nothing empty: back into the seat it left.
  Carry(b, {seatB});
  Land();
  EXPECT_EQ(b->mySeat->SeatName, seatB);
  // Seat A is empty because a has moved aside. This drag in turn empties seat B, which lets a go
  // home next; in the other order a would find seat B taken.
  Carry(b, {seatA});
  Land();
  Carry(a, {seatB});
  Land();
  EXPECT_TRUE(a->Settled() && b->Settled());
  // Two of the three are settled, which must not be enough; the win comes with c's landing.
  EXPECT_EQ(Wins(), 0);
  Carry(c, {spare});
  Land();
  EXPECT_EQ(Wins(), 1);
  EXPECT_TRUE(game->conf1->activeSelf());
  EXPECT_EQ(game->state, SubGame::State::pause);
  EXPECT_EQ(Haptic(HapticTypes::Success), 1);
}

}  // namespace
