/*
 * SetLevel has to run first, since it fills in the level data and sets isReady. From then on the
 * lever's percentage drives the target rotation, the rotation drives the real pitch, and the pitch
 * drives the altitude. The progress flags decide which controls, warnings and button presses
 * count.
 */
#pragma once
// The plane of the cockpit mini-game. It never leaves x = 0, z = 0: the world slides past at its speed while
// it climbs, descends and pitches. Runs the takeoff or landing controls, the read-outs and the crash.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_level.h"

namespace airside::game {

class AltitudeCameraShake;
class PlaneButton;
class PlaneLever;
class SubGame;

class PlaneController : public Component {
 public:
  static constexpr const char* kObstacleTag = "Obstacle";
  static constexpr float kMaxAltitude = 1300;
  // Upper edge of the safe band on takeoff; takeOffSafeAreaMinAltitude is the lower edge.
  static constexpr float kBandTop = 650;
  static constexpr float kTakenOffAltitude = 150;
  static constexpr float kRunwayApproachAltitude = 400;

  PlaneGameType planeGameType = PlaneGameType::TAKEOFF;
  Ref<PlaneLever> planeLever;
  Ref<TextMesh> altitudeText;
  Ref<TextMesh> speedText;
  Ref<TextMesh> warningText;
  Ref<GameObject> warningScreen;
  Ref<GameObject> winFx;
  Ref<GameObject> seatbeltIcon;
  Ref<GameObject> failRedScreen;
  Ref<GameObject> crackedGlass;
  Ref<AltitudeCameraShake> altitudeCameraShake;
  Ref<PlaneButton> planeButtonA;
  Ref<PlaneButton> planeButtonB;

  float backgroundPieceLength = 0;
  std::vector<Ref<Transform>> backgrounds;
  Ref<Transform> runway;

  float rotateAmount = 1;
  float moveAmount = 1;
  float planeSpeedOnAir = 8;
  float takeOffSafeAreaMinAltitude = 200;

  // Distance the world slides per Update call.
  float planeSpeed = 0;
  float rotatePercentage = 0;
  // Target pitch in degrees, from -15 (nose up) to 10, or to 2.5 near the ground.
  float planeRotation = 0;
  // Actual pitch divided by 90; negative values climb.
  float movePercentage = 0;
  float planePosition = 0;
  float distanceTravelled = 0;
  // Value of distanceTravelled that triggers the next ground haptic.
  float nextDistance = 0;
  bool hasTakenOff = false;
  bool isInSafeArea = false;
  bool hasShownLever = false;
  bool hasLanded = false;
  bool moveRunway = false;
  // Set when button A levels the plane off; the lever is ignored afterwards.
  bool overridePlaneControls = false;
  bool hasCrashed = false;
  bool isReady = false;
  Ref<SubGame> subGame;

  void SetLevel();
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void PressedButtonA();
  void PressedButtonB();
  void CheckWinUponLanding();
  void Win();
  void PlaneControls();

 private:
  void TakeoffControls();
  void LandingControls();
  void MoveWorld();
  void GroundRollHaptic();
  void ShowWarning(std::string_view text);
  void HideWarning();
  void SetText(TextMesh* label, std::string_view text);  // copies only when the text changes
  Tween SpeedTo(float speed, float duration);
  // Kept so that each new pitch turn can kill the one before.
  Tween pitch_;
};

}  // namespace airside::game
