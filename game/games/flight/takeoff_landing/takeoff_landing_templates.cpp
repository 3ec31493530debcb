/*
 * Builds the cockpit out of primitives and connects its parts to the components that run it.
 * Registration stores a builder under the game's name; when it runs, it makes the common sub-game
 * root first and then hangs the camera, console, read-outs, warning banner and overlays on a
 * single plane object. The lever and button helpers return their components so that the cockpit
 * builder can store them in the PlaneController, which holds the references to the parts. The game
 * object receives that controller as the last step. Level templates are registered alongside, in
 * the same call.
 */
#include "game/games/flight/takeoff_landing/takeoff_landing_templates.h"

#include "engine/camera/virtual_camera.h"
#include "engine/content/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/flight/takeoff_landing/altitude_camera_shake.h"
#include "game/games/flight/takeoff_landing/altitude_indicator.h"
#include "game/games/flight/takeoff_landing/overlay_blink.h"
#include "game/games/flight/takeoff_landing/plane_button.h"
#include "game/games/flight/takeoff_landing/plane_controller.h"
#include "game/games/flight/takeoff_landing/plane_lever.h"
#include "game/games/flight/takeoff_landing/screen_flash.h"
#include "game/games/flight/takeoff_landing/takeoff_landing_game.h"

namespace airside::game {

namespace {

using P = PrimitiveType;

const Color kPanel = Color::FromHex(0x2E3440);
const Color kPanelDark = Color::FromHex(0x1F232B);
const Color kInstrumentGreen = Color::FromHex(0x7CF29A);
const Color kAmber = Color::FromHex(0xFFB627);
// Shared by the lever's glow and both buttons' glows, so a change here shows on all three
// controls. The fourth number is the alpha.
const Color kGlow = Color(1.0f, 0.93f, 0.45f, 0.45f);
// Where the landing approach starts; a takeoff parks the plane on the ground instead.
constexpr float kApproachAltitude = 600;
// The console faces the pilot's eye.
constexpr vec3 kConsoleTilt{-50, 0, 0};
// Stick length to the knob's centre: short enough that the pushed lever stays below the read-outs.
constexpr float kStick = 0.15f;

// The size grows with the distance, so the quad fills the same angle of view wherever it is put:
// at 0.45 from the eye its scale is 0.45 * 2.2 = 0.99. Parented to the camera, it stays in front
// of the eye when the plane pitches or climbs.
GameObject* Overlay(Transform* camera, const std::string& name, float distance, Color color) {
  GameObject* go = props::GlowPiece(P::Quad, name, camera, {0, 0, distance}, vec3(distance * 2.2f), color);
  go->GetComponent<MeshRenderer>()->material()->transparent = true;
  return go;
}

// The touch box and the PlaneLever sit on the fixed root, while stick, knob and glow hang on the
// pivot. Turning the pivot therefore swings the visible lever without moving the area that takes
// the touch.
PlaneLever* BuildLever(Transform* console) {
  GameObject* go = GameObject::Create("Lever", console);
  go->transform()->SetLocalPosition({-0.17f, 0.02f, 0.02f});
  auto* collider = go->AddComponent<BoxCollider>();
  // The box is 0.15 + 0.12 = 0.27 tall around a centre at 0.075, so it runs from -0.06 to 0.21 and
  // reaches 0.06 beyond the knob's centre. Both values follow kStick, so a longer stick keeps its
  // margin.
  collider->center = {0, kStick / 2, 0};
  collider->size = {0.2f, kStick + 0.12f, 0.2f};
  auto* lever = go->AddComponent<PlaneLever>();
  props::Piece(P::Cube, "Slot", go->transform(), {0, 0, 0}, {0.1f, 0.03f, 0.2f}, kPanelDark);
  GameObject* pivot = GameObject::Create("Pivot", go->transform());
  // Centring the stick half its length above the pivot puts the turning point at its foot rather
  // than at its middle.
  props::Piece(P::Cylinder, "Stick", pivot->transform(), {0, kStick / 2, 0}, {0.025f, kStick / 2, 0.025f},
               Color::FromHex(0xB8BCC6));
  props::Piece(P::Sphere, "Knob", pivot->transform(), {0, kStick, 0}, vec3(0.085f), Color::FromHex(0xF28C28));
  GameObject* glow = props::GlowPiece(P::Sphere, "Glow", pivot->transform(), {0, kStick, 0}, vec3(0.15f), kGlow);
  // The arrow hangs on the lever's root and not on the pivot, so it does not swing with the stick.
  // Its placed parent keeps it 0.27 up, which leaves the arrow's own local position at zero and
  // free to be changed.
  GameObject* arrowRoot = GameObject::Create("Direction", go->transform());
  arrowRoot->transform()->SetLocalPosition({0, kStick + 0.12f, 0});
  GameObject* arrow = GameObject::Create("Arrow", arrowRoot->transform());
  props::GlowPiece(P::Cube, "Stem", arrow->transform(), {0, -0.03f, 0}, {0.025f, 0.07f, 0.01f}, kAmber);
  props::GlowPiece(P::Cube, "HeadL", arrow->transform(), {-0.018f, 0.012f, 0}, {0.05f, 0.018f, 0.01f}, kAmber,
                   {0, 0, -45});
  props::GlowPiece(P::Cube, "HeadR", arrow->transform(), {0.018f, 0.012f, 0}, {0.05f, 0.018f, 0.01f}, kAmber,
                   {0, 0, 45});
  lever->leverObject = pivot->transform();
  lever->highlight = glow;
  lever->directionIndicator = arrow;
  // The strip of the screen the finger drags in is centred on the knob's resting height at the reference size.
  lever->areaHeightMinPercentage = 0.06f;
  // Together with the lower limit this gives a strip 0.30 long with its middle at 0.21.
  lever->areaHeightMaxPercentage = 0.36f;
  // The limits lie equally far on both sides of upright. That fits the bot's StripForPitch, where
  // the middle of the strip, 0.5, stands for a wanted pitch equal to planeRotation.
  lever->leverMinAngle = -35;
  lever->leverMaxAngle = 35;
  return lever;
}

// Only the cap, the component and the touch box belong to the button object. Rim, glow, letter and
// caption are children of the console placed relative to `at`, so they stay where they are if the
// button object itself is moved.
PlaneButton* BuildButton(Transform* console, PlaneButton::ButtonType type, vec3 at, unsigned colour,
                         const char* caption) {
  GameObject* go = GameObject::Create(type == PlaneButton::ButtonType::A ? "ButtonA" : "ButtonB", console);
  go->transform()->SetLocalPosition(at);
  GameObject* cap = props::Piece(P::Cylinder, "Cap", go->transform(), {0, 0.012f, 0}, {0.11f, 0.025f, 0.11f},
                                 Color::FromHex(colour));
  auto* button = go->AddComponent<PlaneButton>();
  button->buttonType = type;
  auto* collider = go->AddComponent<BoxCollider>();
  collider->size = {0.13f, 0.1f, 0.13f};
  button->buttonCollider = collider;
  button->meshRenderer = cap->GetComponent<MeshRenderer>();
  // The active material repeats the colour the cap was built with and adds a faint emission. The
  // inactive grey is the same for both buttons, so colour tells them apart only while the active
  // material is on.
  button->activeMaterial = Material::Create(Color::FromHex(colour), "ButtonActive");
  button->activeMaterial->emissionColor = Color(0.15f, 0.15f, 0.1f, 1);
  button->inactiveMaterial = Material::Create(Color::FromHex(0x6B7280), "ButtonInactive");
  // The discs widen from the 0.11 cap to the 0.135 rim and the 0.17 glow, and both lie lower than
  // the cap, so they show as rings around it.
  props::Piece(P::Cylinder, "Rim", console, at - vec3(0, 0.015f, 0), {0.135f, 0.012f, 0.135f}, kPanelDark);
  GameObject* glow = props::GlowPiece(P::Cylinder, "Glow", console, at - vec3(0, 0.01f, 0), {0.17f, 0.008f, 0.17f},
                                      kGlow);
  button->highlight = glow;
  // The 90 degree turn about X lays the text flat on the deck. The letter is raised above the cap,
  // and the caption is moved 0.09 along -Z, towards the pilot.
  props::Label("Letter", console, type == PlaneButton::ButtonType::A ? "A" : "B", at + vec3(0, 0.03f, 0), 0.07f,
               Color::White(), {90, 0, 0});
  props::Label("Caption", console, caption, at + vec3(0, 0.005f, -0.09f), 0.022f, Color::FromHex(0xD8DEE9),
               {90, 0, 0});
  return button;
}

// The game's subGameCamera must be set before this runs, because it is reparented to the plane
// here. The controller is created first since nearly every later step stores a part in it.
void BuildCockpit(GameObject& root, TakeoffLandingGame& game) {
  GameObject* planeObject = GameObject::Create("Plane", root.transform());
  planeObject->transform()->SetLocalPosition({0, kApproachAltitude, 0});
  Transform* plane = planeObject->transform();
  auto* controller = planeObject->AddComponent<PlaneController>();
  controller->rotateAmount = 1;
  // The bot's landing maths depends on this value too. On the glide path at a planeSpeed of 8 the
  // sink is 8 * 0.14 = 1.12, which asks for a pitch of 1.12 * 90 / 12 = 8.4, still inside its
  // limit of 10. A much smaller moveAmount would push the bot into that limit.
  controller->moveAmount = 12;
  controller->planeSpeedOnAir = 8;
  // The bot waits for 20 above this altitude, so it presses A for the level-off only beyond 220.
  controller->takeOffSafeAreaMinAltitude = 200;
  // The trigger sits behind the pilot's eye, so it never catches a touch meant for the controls.
  auto* body = planeObject->AddComponent<BoxCollider>();
  body->isTrigger = true;
  // With a depth of 16 the box runs from z = -18 to z = -2, and its front face lies exactly at the
  // camera's z. Moving the camera back or deepening the box would put the eye inside the trigger.
  body->center = {0, 0, -10};
  body->size = {40, 10, 16};

  // The cockpit camera rides with the plane.
  VirtualCamera* camera = game.subGameCamera.Get();
  // The local position and angles are set outright after the reparenting, so the camera's earlier
  // pose does not matter. From here on it moves and turns with the plane.
  camera->transform()->SetParent(plane, false);
  camera->transform()->SetLocalPosition({0, 1.25f, -2.0f});
  // Level with the nose: the windscreen gets the upper two thirds, the console the rest.
  camera->transform()->SetLocalEulerAngles({0, 0, 0});
  auto* shake = planeObject->AddComponent<AltitudeCameraShake>();
  shake->virtualCamera = camera;
  controller->altitudeCameraShake = shake;

  // Windscreen frame.
  props::Piece(P::Cube, "PillarL", plane, {-0.62f, 1.3f, -0.45f}, {0.12f, 1.4f, 0.12f}, kPanel, {0, 0, -12});
  props::Piece(P::Cube, "PillarR", plane, {0.62f, 1.3f, -0.45f}, {0.12f, 1.4f, 0.12f}, kPanel, {0, 0, 12});
  props::Piece(P::Cube, "Roof", plane, {0, 2.0f, -0.5f}, {1.6f, 0.12f, 0.6f}, kPanel);

  // Console with the lever, the buttons and the read-outs.
  GameObject* consoleObject = GameObject::Create("Console", plane);
  consoleObject->transform()->SetLocalPosition({0, 0.72f, -0.5f});
  // Everything parented to the console is placed in this tilted frame: X runs across the deck, Y
  // points out of it and Z runs along it, away from the pilot.
  consoleObject->transform()->SetLocalEulerAngles(kConsoleTilt);
  Transform* console = consoleObject->transform();
  // The deck runs on towards the eye so that tall screens still see panel, not ground, under the controls.
  props::Piece(P::Cube, "Deck", console, {0, -0.03f, -0.2f}, {1.4f, 0.04f, 1.08f}, kPanel);
  controller->planeLever = BuildLever(console);
  // The controls are spaced by their touch boxes. The lever's ends at x = -0.07, B's spans -0.035
  // to 0.095 and A's spans 0.105 to 0.235, so only 0.01 separates the two buttons. Wider boxes
  // would overlap and make a touch ambiguous.
  controller->planeButtonB = BuildButton(console, PlaneButton::ButtonType::B, {0.03f, 0.01f, 0.0f}, 0xF28C28,
                                         "THRUST");
  controller->planeButtonA = BuildButton(console, PlaneButton::ButtonType::A, {0.17f, 0.01f, 0.0f}, 0x3DBE5C,
                                         "SEAT BELT");

  // Instrument strip on the glareshield: altitude, speed, seat-belt sign, horizon.
  GameObject* strip = GameObject::Create("Instruments", plane);
  // The strip moves under the console before its pose is set, so the position and angles below are
  // measured on the tilted deck and not on the plane.
  strip->transform()->SetParent(console, false);
  strip->transform()->SetLocalPosition({0.02f, 0.005f, 0.24f});
  strip->transform()->SetLocalEulerAngles({90, 0, 0});
  Transform* s = strip->transform();
  // In the strip's turned frame positive Z goes into the deck. A screen centred at 0.012 and 0.02
  // thick has its front at 0.002, just behind the text at 0; a smaller Z would bury the digits.
  props::Piece(P::Cube, "AltScreen", s, {-0.13f, 0, 0.012f}, {0.2f, 0.075f, 0.02f}, Color::FromHex(0x0E1A14));
  props::Piece(P::Cube, "SpeedScreen", s, {0.1f, 0, 0.012f}, {0.22f, 0.075f, 0.02f}, Color::FromHex(0x0E1A14));
  controller->altitudeText = props::Label("Altitude", s, "0ft", {-0.13f, 0, 0}, 0.05f, kInstrumentGreen);
  controller->speedText = props::Label("Speed", s, "0mph", {0.1f, 0, 0}, 0.05f, kInstrumentGreen);
  GameObject* seatbelt = GameObject::Create("SeatbeltIcon", s);
  seatbelt->transform()->SetLocalPosition({0.26f, 0.085f, 0.01f});
  props::GlowPiece(P::Cube, "Plate", seatbelt->transform(), {0, 0, 0.005f}, {0.09f, 0.09f, 0.01f}, kAmber);
  props::Piece(P::Sphere, "Head", seatbelt->transform(), {0, 0.022f, -0.004f}, vec3(0.022f), kPanelDark);
  props::Piece(P::Cube, "Belt", seatbelt->transform(), {0, -0.012f, -0.004f}, {0.06f, 0.012f, 0.004f}, kPanelDark);
  props::Piece(P::Cube, "Torso", seatbelt->transform(), {0, -0.01f, -0.002f}, {0.03f, 0.04f, 0.004f}, kPanelDark);
  controller->seatbeltIcon = seatbelt;
  GameObject* horizon = props::Piece(P::Cube, "Horizon", s, {-0.26f, 0.085f, -0.005f}, {0.09f, 0.008f, 0.004f},
                                     Color::White());
  // The dial is turned about X so that its flat face looks at the pilot. It lies deeper than the
  // white bar, which stays visible on top of it.
  props::Piece(P::Cylinder, "HorizonDial", s, {-0.26f, 0.085f, 0.01f}, {0.1f, 0.005f, 0.1f}, Color::FromHex(0x3D6FB6),
               {90, 0, 0});
  // The component goes on the bar alone, so the dial behind it is not affected by what it does to
  // its own object.
  horizon->AddComponent<AltitudeIndicator>();

  // Warning banner in the upper windscreen, narrow enough to stay clear of the coin counter and the Skip button.
  GameObject* warning = GameObject::Create("WarningScreen", plane);
  warning->transform()->SetLocalPosition({0, 1.5f, -0.3f});
  warning->transform()->SetLocalEulerAngles({-12, 0, 0});
  GameObject* band = props::GlowPiece(P::Quad, "Band", warning->transform(), {0, 0, 0.01f}, {0.66f, 0.13f, 1},
                                      Color(1.0f, 0.71f, 0.15f, 0.8f));
  auto* blink = warning->AddComponent<OverlayBlink>();
  // Only the band is listed, which leaves the text's renderer out of the blinking set.
  blink->renderers.push_back(band->GetComponent<MeshRenderer>());
  controller->warningText = props::Label("WarningText", warning->transform(), "", {0, 0, 0}, 0.055f,
                                         Color::FromHex(0x2B1B00));
  controller->warningScreen = warning;

  // Overlays in front of the eye: red fail flash, cracked windscreen, confetti.
  Transform* eye = camera->transform();
  GameObject* red = Overlay(eye, "FailRedScreen", 0.45f, Color(0.9f, 0.1f, 0.1f, 0.6f));
  auto* flash = red->AddComponent<ScreenFlash>();
  flash->overlay = red->GetComponent<MeshRenderer>();
  controller->failRedScreen = red;
  GameObject* cracks = GameObject::Create("CrackedGlass", eye);
  // At 0.6 the cracks lie behind the red quad at 0.45, so the flash tints them when both are
  // showing.
  cracks->transform()->SetLocalPosition({0.05f, 0.05f, 0.6f});
  // Each bar passes through the shared centre and so makes two rays. The angles run 7, 33, 59 and
  // so on to 163; the first bar's other end lies at 187, 24 degrees on, so the 14 rays are spread
  // almost evenly.
  for (int i = 0; i < 7; ++i)
    props::GlowPiece(P::Cube, "Crack", cracks->transform(), {0, 0, 0}, {0.45f, 0.006f, 0.001f},
                     Color(1, 1, 1, 0.85f), {0, 0, i * 26.0f + 7});
  props::GlowPiece(P::Sphere, "Impact", cracks->transform(), {0, 0, 0}, vec3(0.03f), Color(1, 1, 1, 0.9f));
  controller->crackedGlass = cracks;
  props::ConfettiBurst burst;
  burst.count = 90;
  burst.duration = 2;
  burst.lifetime = MinMax(1.2f, 2.2f);
  burst.speed = MinMax(1, 3);
  burst.size = MinMax(0.05f, 0.1f);
  burst.gravity = 0.2f;
  burst.coneAngle = 50;
  burst.coneRadius = 1;
  // The particles have to travel with the emitter, which rides on the camera. In world space a
  // moving plane would leave the burst behind.
  burst.worldSpace = false;
  GameObject* fx = props::Confetti("WinFx", eye, {0, 0.5f, 3}, {90, 0, 0}, burst)->gameObject();
  controller->winFx = fx;
  game.planeController = controller;
}

}  // namespace

// The builder fills a fresh info each time it runs. BuildSubGameTemplate has to come before
// BuildCockpit, which needs the game component and its camera.
void RegisterTakeoffLandingTemplates() {
  Templates::Register(TakeoffLandingGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = TakeoffLandingGame::kDisplayName;
    info.levelsPath = "_data/takeoff_landing_levels";
    info.colorsPath = "_data/takeoff_landing_colors";
    info.fieldOfView = 50;
    // Before take-off the start button stands in the open sky, clear of the console's gauges and lever.
    info.startButtonHeight = 0.6f;
    auto& game = BuildSubGameTemplate<TakeoffLandingGame>(root, info);
    BuildCockpit(root, game);
  });
  RegisterTakeoffLandingLevels();
}

}  // namespace airside::game
