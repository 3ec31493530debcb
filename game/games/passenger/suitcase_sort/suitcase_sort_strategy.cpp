/*
 * Plays the level by touch, one small step per Tick. A running drag comes first, then a pending
 * wait, then the closed hatch, and last the choice of a bag and a free grid point. It reads the
 * game's state but changes it through touches alone, so each new drag waits until the last bag has
 * landed.
 */
#include "game/games/passenger/suitcase_sort/suitcase_sort_strategy.h"

#include "engine/core/game_object.h"
#include "game/games/common/bot_touch.h"
#include "game/games/common/drag_gesture.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_game.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_level.h"

namespace airside::game {

namespace {

// Has to match the offset the game passes to FollowHit, or the bags land beside the aimed point.
constexpr vec3 kLift{0, 0, 0.1f};
// A bag lies on a grid point when it is this close to it across the floor.
constexpr float kOnPoint = 0.3f;

float Across(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

class SuitcaseSortStrategy : public BotStrategy {
 public:
  void Tick(SubGame& subGame, BotTouch& touch, RandomSource&) override {
    if (drag_.active()) {
      drag_.Advance(touch);
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    auto* game = ComponentAs<SuitcaseSortGame>(&subGame);
    SuitcaseSortLevel* level = game ? game->lvl.Get() : nullptr;
    if (!level) return;
    if (!game->isDoorOpen) {
      // The lid's panel is aimed at because the Hatch object itself has its origin on the hinge,
      // at the edge. A tap that fails sets no wait and is tried again next tick.
      Transform* hatch = level->transform()->Find("Hatch/Panel");
      if (hatch && touch.TapWorld(hatch->position())) wait_ = 10;
      return;
    }
    // After the opening tap the selection is still the hatch, so a bare null test would block here
    // before the first bag.
    Transform* held = game->selectedObj.Get();
    if (!game->bagsArrived() || !game->pickable || (held && held->gameObject()->CompareTag(SuitcaseSortGame::kSuitcaseTag)))
      return;
    Transform* bag = nullptr;
    for (Transform* b : level->Suitcases())
      if (!OnAPoint(*level, b->position())) {
        bag = b;
        break;
      }
    Transform* node = FreePoint(*level);
    Transform* surface = level->transform()->Find("DragSurface");
    if (!bag || !node || !surface) return;
    // The finger aims 0.1 short in z to make up for the lift: a point at z 0.7 is touched at 0.6.
    vec3 target = node->position();
    target.y = surface->position().y;
    vec2 from, to;
    if (!BotTouch::ScreenOf(bag->position(), from) || !BotTouch::ScreenOf(target - kLift, to)) return;
    drag_.Start(from, to, {4, 14, 10});
    drag_.Advance(touch);
  }

 private:
  static bool OnAPoint(const SuitcaseSortLevel& level, vec3 p) {
    for (const Ref<Transform>& n : level.gridPositions)
      if (n && Across(n->position(), p) < kOnPoint && std::abs(n->position().y - p.y) < 0.05f) return true;
    return false;
  }
  static Transform* FreePoint(const SuitcaseSortLevel& level) {
    for (const Ref<Transform>& n : level.gridPositions) {
      if (!n) continue;
      bool taken = false;
      // Unlike OnAPoint this ignores height, so a point below or above a bag also counts as taken.
      for (Transform* b : level.Suitcases()) taken = taken || Across(n->position(), b->position()) < kOnPoint;
      if (!taken) return n.Get();
    }
    return nullptr;
  }

  DragGesture drag_;
  int wait_ = 0;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeSuitcaseSortStrategy() { return std::make_unique<SuitcaseSortStrategy>(); }

}  // namespace airside::game
