#include "game/games/passenger/rope_around/rope_around_strategy.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "game/games/common/bot_touch.h"
#include "game/games/passenger/rope_around/joystick_controller.h"
#include "game/games/passenger/rope_around/rope_around_game.h"
#include "game/games/passenger/rope_around/rope_around_level.h"

namespace airside::game {

namespace {

// How far outside a barrel's centre the character passes, and how near counts as arrived.
constexpr float kPassBy = 1.05f;
constexpr float kArrived = 0.3f;

class RopeAroundStrategy : public BotStrategy {
 public:
  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    detour_ = LevelPlayedWrongly(random);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource&) override {
    auto* game = ComponentAs<RopeAroundGame>(&subGame);
    JoystickController* stick = game ? game->joystickController.Get() : nullptr;
    RopeAroundLevel* level = game ? game->currentLevel.Get() : nullptr;
    if (!game || !stick || !level || !game->player) return;
    if (game->hasWon) {
      finger_.Lift(touch);
      return;
    }
    if (waypoints_.empty()) Plan(*game, *level);
    if (waypoints_.empty()) return;
    vec3 at = game->player->transform()->position();
    vec3 goal = waypoints_.front();
    vec3 d{goal.x - at.x, 0, goal.z - at.z};
    if (glm::length(d) < kArrived) {
      waypoints_.erase(waypoints_.begin());
      if (waypoints_.empty()) Plan(*game, *level);
      return;
    }
    vec3 area = stick->AreaPosition();
    // Screen up is the yard's far side: the finger goes where the character should walk.
    vec2 dir = glm::normalize(vec2(d.x, d.z));
    vec2 p = vec2(area) + dir * stick->joystickAreaMaxRadius;
    if (!finger_.down()) {
      finger_.To(touch, vec2(stick->initialPosition));
      return;
    }
    finger_.To(touch, p);
  }

 private:
  // The rest of the walk from here: round each barrel the rope does not touch yet (nearest the start
  // first), then into the finish and out again should the finish still be closed.
  void Plan(RopeAroundGame& game, RopeAroundLevel& level) {
    waypoints_.clear();
    RopeAroundLevelLayout* layout =
        game.layoutIndex < int(level.layouts.size()) ? level.layouts[size_t(game.layoutIndex)].Get() : nullptr;
    if (!layout) return;
    if (detour_ && !layout->obstacles.empty()) {
      detour_ = false;
      vec3 o = layout->obstacles.front()->transform()->position();
      vec3 from = game.player->transform()->position();
      vec3 away = glm::normalize(vec3(from.x - o.x, 0, from.z - o.z));
      waypoints_.push_back(o + away * 1.0f);
      waypoints_.push_back(from);
    }
    std::vector<RopeAroundBarrel*> barrels;
    for (auto& b : layout->barrels)
      if (b && !b->isTouching) barrels.push_back(b.Get());
    std::sort(barrels.begin(), barrels.end(), [](RopeAroundBarrel* a, RopeAroundBarrel* b) {
      return a->transform()->position().z < b->transform()->position().z;
    });
    for (RopeAroundBarrel* b : barrels) {
      vec3 c = b->transform()->position();
      float side = c.x < 0 ? -1.f : 1.f;
      waypoints_.push_back(c + vec3(side * kPassBy, 0, 0));
    }
    if (level.finish) {
      vec3 f = level.finish->transform()->position();
      waypoints_.push_back(f);
      // Not open on arrival: step out so that coming back in is a new entry.
      waypoints_.push_back(f - vec3(0, 0, 2.0f));
    }
  }

  bool detour_ = false;
  HeldFinger finger_;
  std::vector<vec3> waypoints_;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeRopeAroundStrategy() { return std::make_unique<RopeAroundStrategy>(); }

}  // namespace airside::game
