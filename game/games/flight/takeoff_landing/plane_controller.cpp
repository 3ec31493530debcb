/*
 * SetLevel copies the level's data, resets the flight and sets isReady, without which Update does
 * nothing. Each frame then refreshes the read-outs and, unless paused, slides the world and runs
 * the takeoff or landing controls. The two buttons start, level off or brake the flight, and
 * touching an obstacle ends it. The delayed wins check hasCrashed first, so a crash during the
 * wait cancels them.
 */
#include "game/ui/set_shown.h"
#include "game/games/flight/takeoff_landing/plane_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/core/sub_game.h"
#include "game/games/flight/takeoff_landing/altitude_camera_shake.h"
#include "game/games/flight/takeoff_landing/overlay_blink.h"
#include "game/games/flight/takeoff_landing/plane_button.h"
#include "game/games/flight/takeoff_landing/plane_lever.h"
#include "game/core/mirel_sound_manager.h"

namespace airside::game {

namespace {
// Deactivate and reactivate, so the object's effect plays again from its start.
void Replay(const Ref<GameObject>& go) {
  if (!go) return;
  go->SetActive(false);
  go->SetActive(true);
}
}  // namespace

void PlaneController::SetLevel() {
  subGame = SubGame::current();
  auto* level = ComponentAs<TakeoffLandingLevel>(Mirel::Runtime::Level::current());
  if (!level) {
    Log::Error("Takeoff and landing: the spawned level has no TakeoffLandingLevel; the plane stays parked");
    return;
  }
  planeGameType = level->planeGameType == PlaneGameType::TAKEOFF ? PlaneGameType::TAKEOFF : PlaneGameType::LANDING;
  backgroundPieceLength = level->backgroundPieceLength;
  for (const auto& piece : level->backgrounds) backgrounds.push_back(piece);
  runway = level->runway;

  // PlaneButton forwards a press only when this link is set.
  for (PlaneButton* b : {planeButtonA.Get(), planeButtonB.Get()})
    if (b) b->planeController = this;
  SetShown(warningScreen, false);

  bool landing = planeGameType == PlaneGameType::LANDING;
  if (!landing) {
    transform()->SetPosition(vec3(0));
    planeSpeed = 0;
  } else {
    planeSpeed = planeSpeedOnAir;
  }
  // A landing opens with button A and a takeoff with button B; the other one is switched on later,
  // at touchdown or on entering the safe band.
  if (planeButtonA) planeButtonA->SetInteractable(landing);
  if (planeButtonB) planeButtonB->SetInteractable(!landing);
  SetShown(seatbeltIcon, !landing);

  if (planeLever) {
    planeLever->SetHighlight(false, false, true);
    planeLever->SetToMiddlePosition();
  }
  isInSafeArea = false;
  hasCrashed = false;
  rotatePercentage = planeRotation = movePercentage = 0;
  // PlaneControls builds on this height, so a landing descends from where the plane was placed.
  planePosition = transform()->localPosition().y;
  SetShown(crackedGlass, false);
  SetShown(failRedScreen, false);
  SetShown(winFx, false);
  isReady = true;
}

void PlaneController::SetText(TextMesh* label, std::string_view text) {
  if (label && label->text() != text) label->SetText(std::string(text));
}

void PlaneController::Update() {
  if (!isReady) return;
  float y = transform()->position().y;
  SetText(altitudeText.Get(), std::to_string(int(std::lround(y))) + "ft");
  // The default air speed of 8 reads as 160mph.
  SetText(speedText.Get(), std::to_string(int(std::lround(planeSpeed * 20))) + "mph");
  // The read-outs above still refresh during a pause; movement and controls stop here.
  if (!subGame || subGame->state == SubGame::State::pause) return;
  MoveWorld();
  if (planeGameType == PlaneGameType::LANDING) LandingControls();
  else TakeoffControls();
  GroundRollHaptic();
}

void PlaneController::MoveWorld() {
  int count = int(backgrounds.size());
  for (auto& piece : backgrounds) {
    if (!piece) continue;
    vec3 p = piece->position();
    p.z -= planeSpeed;
    // A piece one full length behind goes to the front of the row: with 6 pieces of 1000, one at
    // -1000 jumps to 5000, right after the one then at 4000.
    if (p.z <= -backgroundPieceLength) p = {0, p.y, backgroundPieceLength * float(count - 1)};
    piece->SetPosition(p);
  }
  // Unlike the background, the runway is not recycled; it simply stops once 5000 behind.
  if (moveRunway && runway && runway->position().z > -5000) {
    vec3 p = runway->position();
    runway->SetPosition({p.x, p.y, p.z - planeSpeed});
  }
}

void PlaneController::GroundRollHaptic() {
  // The speed test also keeps the division below away from zero.
  if (!(transform()->position().y < 0.5f) || !(planeSpeed > 0.1f)) return;
  // At speed 8 each call adds 1 - 1/8 = 0.875, so the 15 units between pulses take about 17 calls.
  distanceTravelled += std::fabs(1 - 1 / planeSpeed);
  if (distanceTravelled > nextDistance) {
    nextDistance += 15;
    if (subGame) subGame->Haptic(HapticTypes::LightImpact);
  }
}

void PlaneController::PlaneControls() {
  if (overridePlaneControls || !planeLever) return;
  // The lever's middle, 0.5, is neutral. At 0.75, d is 0.25 and the target pitch grows by 0.5
  // degrees per call when rotateAmount is 1; positive is nose down.
  float d = planeLever->leverPercentage - 0.5f;
  rotatePercentage = 2 * d;
  planeRotation += 2 * d * rotateAmount;
  // Below y = 1 the nose can hardly be pushed down: the wheels are on the runway.
  float most = transform()->position().y >= 1 ? 10.f : 2.5f;
  planeRotation = glm::clamp(planeRotation, -15.f, most);
  // The 4 s turn is restarted toward the new target on each call, so the nose trails behind the
  // lever.
  pitch_.Kill();
  pitch_ = Tweens::LocalRotate(transform(), {planeRotation, 0, 0}, 4).SetEase(Ease::Linear).SetId("onAir");
  float pitch = transform()->localEulerAngles().x;
  // Angles past 180 are made negative: a nose-up of 9 degrees read as 351 becomes -9.
  if (pitch > 180) pitch -= 360;
  movePercentage = pitch / 90;
  // Height follows the pitch reached so far, not the target. At -9 degrees movePercentage is -0.1,
  // so the plane climbs 0.1 per call when moveAmount is 1.
  planePosition = glm::clamp(planePosition - moveAmount * movePercentage, 0.f, kMaxAltitude);
  transform()->SetPosition({0, planePosition, 0});
}

void PlaneController::ShowWarning(std::string_view text) {
  if (warningScreen) {
    // The blink starts over when the warning comes back; while it stays up it keeps blinking.
    if (!warningScreen->activeSelf()) {
      warningScreen->SetActive(true);
      if (auto* blink = warningScreen->GetComponent<OverlayBlink>()) blink->Restart();
    }
  }
  SetText(warningText.Get(), text);
}

void PlaneController::HideWarning() { SetShown(warningScreen, false); }

void PlaneController::TakeoffControls() {
  moveRunway = true;
  // The lever takes effect only above half the air speed, 4 with the default 8. The first time
  // this is passed, the lever is also unlocked and pointed out to the player.
  if (planeSpeed > planeSpeedOnAir * 0.5f) {
    PlaneControls();
    if (!hasShownLever && planeLever) {
      hasShownLever = true;
      planeLever->canBeInteracted = true;
      planeLever->SetHighlight(true, true, false);
    }
    if (!hasTakenOff) ShowWarning("READY FOR TAKEOFF");
  }
  float y = transform()->position().y;
  // This never goes back to false here, so sinking below 150 again does not bring back the takeoff
  // prompt.
  if (y > kTakenOffAltitude) hasTakenOff = true;
  if (!hasTakenOff) return;
  // Runs once per entry into the band, because isInSafeArea blocks it until the plane leaves. With
  // the default floor, y = 300 qualifies.
  if (takeOffSafeAreaMinAltitude < y && y < kBandTop && !isInSafeArea) {
    HideWarning();
    if (planeButtonA) planeButtonA->SetInteractable(true);
    if (planeButtonB) planeButtonB->SetInteractable(false);
    isInSafeArea = true;
  }
  // Between 150 and the default floor of 200 the climbing plane is told to fly higher. Clearing
  // the flag lets a return to the band hide the warning and enable button A again.
  if (y > kBandTop || y < takeOffSafeAreaMinAltitude) {
    ShowWarning(y > kBandTop ? "WARNING" : "FLY HIGHER");
    isInSafeArea = false;
  }
}

void PlaneController::LandingControls() {
  if (hasLanded) return;
  PlaneControls();
  float y = transform()->position().y;
  if (y < 0.5f) {
    // Makes touchdown a one-time event; from the next frame the early return also keeps the lever
    // from moving the plane.
    hasLanded = true;
    // The running pitch turn has to stop, or it would compete with the levelling turn started
    // next.
    Tweens::Pause("onAir");
    Tweens::LocalRotate(transform(), vec3(0), 1.5f).SetEase(Ease::OutElastic).SetId("2");
    if (subGame) subGame->Haptic(HapticTypes::Success);
    Mirel::Runtime::MirelSoundManager::Effect("drop");  // the wheels touch down
    // Touchdown only halves the speed; the rest is shed when button B is pressed.
    SpeedTo(planeSpeedOnAir * 0.5f, 1);
    if (planeButtonA) planeButtonA->SetInteractable(false);
    if (planeButtonB) planeButtonB->SetInteractable(true);
    if (planeLever) {
      planeLever->canBeInteracted = false;
      planeLever->SetToMiddlePosition();
    }
  }
  // Until the plane is below 400 the runway holds its place ahead, however long the descent takes.
  if (y < kRunwayApproachAltitude && !moveRunway) moveRunway = true;
}

Tween PlaneController::SpeedTo(float speed, float duration) {
  // The id "2" puts this among the tweens that TakeoffLandingGame::OnEnd kills, so a speed change
  // stops with the level.
  return Tweens::To(
             Ref<PlaneController>(this), [](PlaneController& p) { return p.planeSpeed; },
             [](PlaneController& p, float v) { p.planeSpeed = v; }, speed, duration)
      .SetId("2");
}

void PlaneController::PressedButtonA() {
  if (planeGameType == PlaneGameType::LANDING) {
    if (subGame) subGame->state = SubGame::State::play;
    if (planeLever) {
      planeLever->canBeInteracted = true;
      planeLever->SetHighlight(true, true, true);
    }
    SetShown(seatbeltIcon, true);
  } else if (!isInSafeArea && !(transform()->position().y > takeOffSafeAreaMinAltitude)) {
    // Too low to level off: the button goes dark, and TakeoffControls enables it again once the
    // plane is inside the band.
    if (planeButtonA) planeButtonA->SetInteractable(false);
    return;
  } else {
    // PlaneControls returns early from now on, leaving the rotation to the levelling turn below.
    overridePlaneControls = true;
    if (altitudeCameraShake) altitudeCameraShake->canRun = false;
    Tweens::Pause("onAir");
    if (planeLever) {
      planeLever->canBeInteracted = false;
      planeLever->SetToMiddlePosition();
    }
    SetShown(seatbeltIcon, false);
    Tweens::LocalRotate(transform(), vec3(0), 2).SetEase(Ease::OutQuad).SetId("2");
    Ref<PlaneController> self(this);
    // The win waits for the 2 s levelling turn, and is dropped if the plane has crashed or is gone
    // by then.
    Invoke("Win", 2, [self] {
      if (self && !self->hasCrashed) self->Win();
    });
    HideWarning();
  }
  if (planeButtonA) planeButtonA->SetInteractable(false);
}

void PlaneController::PressedButtonB() {
  if (planeGameType == PlaneGameType::TAKEOFF) {
    if (subGame) subGame->state = SubGame::State::play;
    // The plane rocks as the engines spool up.
    Tweens::LocalRotate(transform(), transform()->localEulerAngles(), 4).From(vec3(-3, 0, 0))
        .SetEase(Ease::OutElastic).SetId("2");
    SpeedTo(planeSpeedOnAir, 15);
    if (subGame) subGame->Haptic(HapticTypes::Success);
    Mirel::Runtime::MirelSoundManager::Effect("whoosh");  // the engines spool up
  } else if (hasLanded) {
    SpeedTo(0, 3);
    Ref<PlaneController> self(this);
    // The result is decided after 2 s, one second before the 3 s braking ends, so an obstacle hit
    // within that time still counts.
    Invoke("CheckWinUponLanding", 2, [self] {
      if (self) self->CheckWinUponLanding();
    });
  }
  if (planeButtonB) planeButtonB->SetInteractable(false);
}

void PlaneController::CheckWinUponLanding() {
  if (!hasCrashed) Win();
}

void PlaneController::Win() {
  if (SubGame* game = subGame.Get()) game->Win();
  Replay(winFx);
}

void PlaneController::OnTriggerEnter(Collider* other) {
  // One crash per level: a second obstacle in the same pass does not lose it again.
  if (!other || !other->CompareTag(kObstacleTag) || hasCrashed) return;
  if (SubGame* game = subGame.Get()) game->GameOver();
  // Besides blocking a second loss, this makes a win still waiting from either button do nothing.
  hasCrashed = true;
  Tweens::LocalRotate(transform(), transform()->localEulerAngles(), 4).From(vec3(-3, 0, 10))
      .SetEase(Ease::OutElastic).SetId("2");
}

}  // namespace airside::game
