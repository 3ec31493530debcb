#include "game/games/passenger/hostess/hostess_strategy.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/games/common/bot_touch.h"
#include "game/games/common/drag_gesture.h"
#include "game/games/passenger/hostess/hostess_food.h"
#include "game/games/passenger/hostess/hostess_game.h"
#include "game/games/passenger/hostess/hostess_level.h"

namespace airside::game {

namespace {

// Where a dragged thing rides relative to the point under the finger.
constexpr vec3 kLift{0, 0, 0.1f};

class HostessStrategy : public BotStrategy {
 public:
  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    mistake_ = LevelPlayedWrongly(random);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource&) override {
    if (drag_.active()) {
      drag_.Advance(touch);
      return;
    }
    auto* game = ComponentAs<HostessGame>(&subGame);
    HostessLevel* level = game ? game->lvl.Get() : nullptr;
    if (!level || game->served() || !game->clickable || game->selectedObj || !level->tray) return;
    if (level->OrderedName(0).empty() || level->OrderedName(1).empty()) return;  // the order is not up yet
    vec2 from, to;
    if (level->usedTrayPointCount < level->trayPointCount - 1) {
      HostessFood* dish = ShelfDish(*level, NextDish(*level));
      if (!dish) return;
      if (!BotTouch::ScreenOf(dish->transform()->position() + vec3(0, 0.15f, 0), from) ||
          !BotTouch::ScreenOf(level->tray->position() - kLift, to))
        return;
    } else {
      if (!level->seatTrayPos) return;
      // Over the traveller's side of the cabin, so the table folds down under the tray.
      vec3 seat = level->seatTrayPos->position();
      float planeHeight = level->seatTrayPos->position().y;
      if (level->panPlanes)
        if (Transform* user = level->panPlanes->Find("UserSidePlane")) planeHeight = user->position().y;
      if (!BotTouch::ScreenOf(level->tray->position() + vec3(0, 0.05f, 0), from) ||
          !BotTouch::ScreenOf(vec3(seat.x, planeHeight, seat.z) - kLift, to))
        return;
    }
    drag_.Start(from, to);
    drag_.Advance(touch);
  }

 private:
  // The ordered dish not on the tray yet; with a mistake, the second dish is one that was not ordered.
  std::string NextDish(const HostessLevel& level) const {
    std::string o1 = level.OrderedName(0), o2 = level.OrderedName(1);
    std::string placed = level.PlacedName(0);
    if (placed.empty()) return o1;
    if (mistake_) {
      for (HostessFood* dish : level.gameObject()->GetComponentsInChildren<HostessFood>())
        if (dish->foodName != o1 && dish->foodName != o2) return dish->foodName;
    }
    return placed == o1 ? o2 : o1;
  }

  // A dish of that name still on the shelf (not on the sign, not on the tray).
  static HostessFood* ShelfDish(const HostessLevel& level, const std::string& name) {
    for (HostessFood* dish : level.gameObject()->GetComponentsInChildren<HostessFood>()) {
      auto* box = dish->gameObject()->GetComponent<BoxCollider>();
      if (dish->foodName == name && box && box->enabled()) return dish;
    }
    return nullptr;
  }

  DragGesture drag_;
  bool mistake_ = false;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeHostessStrategy() { return std::make_unique<HostessStrategy>(); }

}  // namespace airside::game
