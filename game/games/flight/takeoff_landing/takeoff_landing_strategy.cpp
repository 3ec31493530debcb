#include "game/games/flight/takeoff_landing/takeoff_landing_strategy.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "game/games/common/bot_touch.h"
#include "game/games/flight/takeoff_landing/plane_button.h"
#include "game/games/flight/takeoff_landing/plane_controller.h"
#include "game/games/flight/takeoff_landing/plane_lever.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_game.h"

namespace airside::game {

namespace {

enum class Mistake { None, ClimbOn, NoClimb, NoBrake };

// Landing glide path: altitude by the distance to the runway's near end, touching down past it.
constexpr float kGlideSlope = 0.14f;
constexpr float kTouchdownPastThreshold = 400;
constexpr float kApproachCeiling = 380;

class TakeoffLandingStrategy : public BotStrategy {
 public:
  // A level that ends under the finger must not leave the pointer held for the panels that follow.
  ~TakeoffLandingStrategy() override {
    if (holding_) InputInjector::Release({float(Screen::width()) * 0.3f, 10});
  }
  void Begin(SubGame& subGame, BotTouch&, RandomSource& random) override {
    if (!LevelPlayedWrongly(random)) return;
    auto* game = ComponentAs<TakeoffLandingGame>(&subGame);
    bool landing = game && game->planeController && game->planeController->planeGameType == PlaneGameType::LANDING;
    mistake_ = landing ? Mistake::NoBrake : (random.Range(0, 2) == 0 ? Mistake::ClimbOn : Mistake::NoClimb);
  }

  void Tick(SubGame& subGame, BotTouch& touch, RandomSource&) override {
    auto* game = ComponentAs<TakeoffLandingGame>(&subGame);
    PlaneController* plane = game ? game->planeController.Get() : nullptr;
    if (!plane || !plane->isReady || plane->hasCrashed) return;
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (plane->planeGameType == PlaneGameType::LANDING) Land(*plane, touch);
    else TakeOff(*plane, touch);
  }

 private:
  bool TapButton(PlaneButton* button, BotTouch& touch) {
    if (!button || !button->IsInteractable() || !button->canBePressed) return false;
    if (touch.TapWorld(button->transform()->position())) wait_ = 4;
    return true;
  }

  // Keeps the finger on the lever at a height of its strip (0 pulls, 1 pushes).
  void Steer(PlaneLever& lever, BotTouch& touch, float strip) {
    float y = lever.areaHeightMinAmount + glm::clamp(strip, 0.f, 1.f) * lever.areaHeightDistance;
    vec2 p{float(Screen::width()) * 0.3f, y};
    if (!holding_) {
      Camera* cam = Camera::main();
      if (!cam) return;
      touch.Press(vec2(cam->WorldToScreenPoint(lever.transform()->TransformPoint({0, 0.1f, 0}))));
      holding_ = true;
      return;
    }
    touch.Move(p);
  }
  void LetGo(BotTouch& touch) {
    if (!holding_) return;
    touch.Release({float(Screen::width()) * 0.3f, 10});
    holding_ = false;
    wait_ = 2;
  }
  // Lever setting that brings the target pitch to `pitch` (positive: nose down).
  static float StripForPitch(const PlaneController& plane, float pitch) {
    float d = (pitch - plane.planeRotation) / (2 * std::max(plane.rotateAmount, 0.01f));
    return 0.5f + glm::clamp(d, -0.5f, 0.5f);
  }

  void TakeOff(PlaneController& plane, BotTouch& touch) {
    PlaneLever* lever = plane.planeLever.Get();
    if (!lever) return;
    float y = plane.transform()->position().y;
    if (plane.planeSpeed == 0 && TapButton(plane.planeButtonB.Get(), touch)) return;
    if (!lever->canBeInteracted || mistake_ == Mistake::NoClimb) return;
    bool inBand = y > plane.takeOffSafeAreaMinAltitude + 20 && y < PlaneController::kBandTop - 50;
    if (mistake_ != Mistake::ClimbOn && inBand && plane.planeButtonA && plane.planeButtonA->IsInteractable()) {
      if (holding_) {
        LetGo(touch);
        return;
      }
      TapButton(plane.planeButtonA.Get(), touch);
      return;
    }
    if (plane.overridePlaneControls) return;
    if (mistake_ == Mistake::ClimbOn && y > 700) {
      // The lever stays fully pulled once let go: the climb carries on past the limit with the finger off.
      LetGo(touch);
      return;
    }
    Steer(*lever, touch, mistake_ == Mistake::ClimbOn || y < 300 ? 0.f : StripForPitch(plane, 0));
  }

  void Land(PlaneController& plane, BotTouch& touch) {
    if (!plane.hasLanded) {
      PlaneLever* lever = plane.planeLever.Get();
      if (!lever) return;
      if (!lever->canBeInteracted) {
        TapButton(plane.planeButtonA.Get(), touch);
        return;
      }
      float y = plane.transform()->position().y;
      float ahead = plane.runway ? plane.runway->position().z : 0;
      float wanted = std::clamp((ahead + kTouchdownPastThreshold) * kGlideSlope, 0.f, kApproachCeiling);
      // Sink rate of the glide path at this speed, corrected towards the path.
      float sink = plane.planeSpeed * kGlideSlope + (y - wanted) * 0.03f;
      float pitch = glm::clamp(sink * 90 / std::max(plane.moveAmount, 0.01f), -10.f, 10.f);
      Steer(*lever, touch, StripForPitch(plane, pitch));
      return;
    }
    if (holding_) {
      LetGo(touch);
      return;
    }
    if (mistake_ != Mistake::NoBrake) TapButton(plane.planeButtonB.Get(), touch);
  }

  Mistake mistake_ = Mistake::None;
  bool holding_ = false;
  int wait_ = 0;
};

}  // namespace

std::unique_ptr<BotStrategy> MakeTakeoffLandingStrategy() { return std::make_unique<TakeoffLandingStrategy>(); }

}  // namespace airside::game
