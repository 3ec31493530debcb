#include "game/games/passenger/window_cleaning/window_game_strategy.h"

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "game/games/common/bot_touch.h"
#include "game/games/common/key_object.h"
#include "game/games/passenger/window_cleaning/window_game.h"
#include "game/games/passenger/window_cleaning/window_game_foam_manager.h"
#include "game/games/passenger/window_cleaning/window_game_level.h"

namespace airside::game {

namespace {

// Frames the finger rests on each target, and frames between two strokes.
constexpr int kDwell = 4;
constexpr int kGap = 2;

// One short stroke per target: the finger goes down on it, rests, and comes up again, so it is never left
// on the glass when the last wipe wins the level.
class WindowGameStrategy : public BotStrategy {
 public:
  ~WindowGameStrategy() override {
    if (holding_) InputInjector::Release(finger_);
  }

  void Begin(SubGame&, BotTouch&, RandomSource& random) override {
    wander_ = LevelPlayedWrongly(random);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource& random) override {
    auto* game = ComponentAs<WindowGame>(&subGame);
    WindowGameLevel* level = WindowGameLevel::current();
    Camera* cam = Camera::main();
    if (!game || !level || !cam) return;
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (holding_) {
      if (++rested_ < kDwell) {
        touch.Move(finger_);
        return;
      }
      touch.Release(finger_);
      holding_ = false;
      wait_ = kGap;
      return;
    }
    if (level->isCompleted || !PickTarget(*game, *level, *cam, random)) return;
    touch.Press(finger_);
    holding_ = true;
    rested_ = 0;
  }

 private:
  // The next place for the finger: the key while it floats, a wasted stroke on the nose below the glass now
  // and then with mistakes, else the nearest spot still to do in this phase.
  bool PickTarget(WindowGame& game, WindowGameLevel& level, Camera& cam, RandomSource& random) {
    auto screenOf = [&](vec3 world) { return vec2(cam.WorldToScreenPoint(world)); };
    if (game.spawnedKey && game.spawnedKey->activeInHierarchy() && !level.sprayPhaseOver()) {
      SetTarget(screenOf(game.spawnedKey->transform()->position()));
      return true;
    }
    if (wander_ && random.Value() < 0.25f && wasted_ < 6) {
      ++wasted_;
      SetTarget({random.Range(0.15f, 0.85f) * float(Screen::width()), random.Range(0.1f, 0.25f) * float(Screen::height())});
      return true;
    }
    bool wiping = level.sprayPhaseOver();
    float best = 1e9f;
    vec2 pick{0};
    if (!level.foamHolder) return false;
    for (int i = 0; i < level.foamHolder->childCount(); ++i) {
      auto* spot = level.foamHolder->GetChild(i)->gameObject()->GetComponent<WindowGameFoamManager>();
      if (!spot || !spot->gameObject()->activeInHierarchy()) continue;
      if (wiping ? spot->isCleanCompleted : spot->isSprayCompleted) continue;
      vec2 p = screenOf(spot->transform()->position());
      float d = glm::distance(p, finger_);
      if (d < best) {
        best = d;
        pick = p;
      }
    }
    if (best >= 1e9f) return false;
    SetTarget(pick);
    return true;
  }
  void SetTarget(vec2 p) { finger_ = p; }

  bool wander_ = false;
  int wasted_ = 0;
  bool holding_ = false;
  int rested_ = 0;
  int wait_ = 0;
  vec2 finger_{0};
};

}  // namespace

std::unique_ptr<BotStrategy> MakeWindowGameStrategy() { return std::make_unique<WindowGameStrategy>(); }

}  // namespace airside::game
