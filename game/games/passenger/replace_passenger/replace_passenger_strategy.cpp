/*
 * Plays the seat swap for the bot, one drag at a time. Each tick either advances the running drag
 * or, once the game accepts a touch, picks a traveller and an empty seat, projects both ends to
 * the screen and starts a new drag. No plan is kept between drags: the choice is made afresh from
 * the seating the last one left.
 */
#include "game/games/passenger/replace_passenger/replace_passenger_strategy.h"

#include "engine/core/game_object.h"
#include "game/games/common/bot_touch.h"
#include "game/games/common/drag_gesture.h"
#include "game/games/passenger/replace_passenger/replace_passenger_game.h"
#include "game/games/passenger/replace_passenger/replace_passenger_level.h"
#include "game/games/passenger/replace_passenger/replacing_passenger.h"
#include "game/games/passenger/replace_passenger/seat_controller.h"

namespace airside::game {

namespace {

// Where a carried traveller hangs relative to the point under the finger.
constexpr vec3 kHang{0.2f, 0.3f, -0.5f};

class ReplacePassengerStrategy : public BotStrategy {
 public:
  void Tick(SubGame& subGame, BotTouch& touch, RandomSource&) override {
    if (drag_.active()) {
      drag_.Advance(touch);
      return;
    }
    auto* game = ComponentAs<ReplacePassengerGame>(&subGame);
    ReplacePassengerLevel* level = game ? game->lvl.Get() : nullptr;
    if (!level || !game->selectable || !game->dragable || game->selectedObj) return;
    ReplacingPassenger* mover = nullptr;
    SeatController* target = nullptr;
    std::vector<ReplacingPassenger*> waiting;
    for (const Ref<Transform>& t : level->myPassengers)
      if (auto* p = t ? t->gameObject()->GetComponent<ReplacingPassenger>() : nullptr; p && !p->Settled())
        waiting.push_back(p);
    for (ReplacingPassenger* p : waiting) {
      SeatController* ticket = level->SeatNamed(p->trueSeatNumber);
      if (ticket && level->SeatIsEmpty(*ticket)) {
        mover = p;
        target = ticket;
        break;
      }
    }
    // Every ticket seat is taken by another waiting traveller: free one by moving its sitter aside.
    if (!mover && !waiting.empty()) {
      // Example: one traveller sits in 4A with a ticket for 5B, another in 5B with a ticket for
      // 4A. The first goes to an empty seat such as 2A, which frees 4A for the second, and that in
      // turn frees 5B for the first.
      mover = waiting.front();
      for (const Ref<SeatController>& s : level->seats) {
        if (!s || !level->SeatIsEmpty(*s)) continue;
        bool someonesTicket = false;
        for (ReplacingPassenger* p : waiting) someonesTicket = someonesTicket || p->trueSeatNumber == s->SeatName;
        if (!someonesTicket) {
          target = s.Get();
          break;
        }
      }
    }
    if (!mover || !target || !target->passengerPos) return;
    Transform* surface = level->transform()->Find("DragSurface");
    if (!surface) return;
    vec3 seat = target->passengerPos->position();
    // The traveller hangs at the finger plus kHang, so x and z are subtracted to bring the
    // traveller, not the finger, over the seat. For a seat at x 0.88 the finger goes to x 0.68 and
    // 0.5 further along z.
    vec3 finger = vec3(seat.x, surface->position().y, seat.z) - vec3(kHang.x, 0, kHang.z);
    vec2 from, to;
    // The touch starts 0.45 above the traveller's origin, the height of the centre of their
    // collider.
    if (!BotTouch::ScreenOf(mover->transform()->position() + vec3(0, 0.45f, 0), from) ||
        !BotTouch::ScreenOf(finger, to))
      return;
    drag_.Start(from, to, {3, 14, 8});
    drag_.Advance(touch);
  }

 private:
  DragGesture drag_;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeReplacePassengerStrategy() { return std::make_unique<ReplacePassengerStrategy>(); }

}  // namespace airside::game
