/*
 * Registers by name the templates this game is built from: two aircraft, two runways, three
 * effects, five airfields, and the game itself with its camera, panel and win confetti. A
 * registration pairs a name with a lambda that fills a root object. Templates refer to each other
 * by those names: an airfield hands its level the aircraft and runway names, and an aircraft or
 * runway holds the names of its effects. The layer numbers and strip constants tie the pieces
 * together, since colliders must sit on the layers the level's masks select and a runway place is
 * worked out from the strip's offset.
 */
#include "game/games/flight/air_control/air_control_templates.h"

#include <string>
#include <vector>

#include "engine/content/templates.h"
#include "engine/kits/offscreen_indicator.h"
#include "engine/kits/spline.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/games/common/effect_lifetime.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/flight/air_control/air_control_game.h"
#include "game/games/flight/air_control/air_control_level.h"
#include "game/games/flight/air_control/air_control_panel.h"
#include "game/games/flight/air_control/aircraft_behaviour.h"
#include "game/games/flight/air_control/aircraft_controller.h"
#include "game/games/flight/air_control/proximity_check.h"
#include "game/games/flight/air_control/runway.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// Layers: aircraft bodies (picked by the finger), the ground and runways (drawn on), and volumes that no
// ray should meet.
constexpr int kPlaneLayer = 8;
constexpr int kGroundLayer = 9;
constexpr int kVolumeLayer = 10;
constexpr float kFlight = AirControlLevel::kFlightLevel;
// A runway's strip lies at this point of its own frame; its connection glow is placed there too.
constexpr vec3 kStrip{-20, 0, -15};
// The strip runs along the runway's own z axis. The collider, paint, outline, landing markers and
// the end markers of each place are sized from these two numbers, so changing one moves them
// together; the arrow and dash offsets are partly fixed.
constexpr float kStripLength = 20;
constexpr float kStripWidth = 6;
// A landing rolls out this high over the strip; the airspace volumes start below it, above the trees.
constexpr float kRollHeight = 3;
constexpr float kVolumeFloor = 1.8f;

// These two colours tint the wings, path, runway and off-screen arrows alike, which is how the
// player matches an aircraft to its runway.
const Color kOrange = Color::FromHex(0xF28C28);
const Color kBlue = Color::FromHex(0x2F7BEA);
const Color kAsphalt = Color::FromHex(0x3B3F48);
const Color kPaint = Color::FromHex(0xF4F4F0);

// These strings are lookup keys as well as names: the same constant is used to register a template
// and to refer to it, so the two cannot drift apart.
const char* kOrangePlane = "AirControl_OrangePlane";
const char* kBluePlane = "AirControl_BluePlane";
const char* kOrangeRunway = "AirControl_OrangeRunway";
const char* kBlueRunway = "AirControl_BlueRunway";
const char* kLandFx = "AirControl_LandFx";
const char* kCrashFx = "AirControl_CrashFx";
const char* kConnectFx = "AirControl_ConnectFx";

// Anything other than Orange comes out blue, so a third PlaneColor value would need its own case
// here.
Color ColorOf(PlaneColor c) { return c == PlaneColor::Orange ? kOrange : kBlue; }

// Seen straight from above, lighting only darkens flat ground: the field's pieces are drawn unlit.
GameObject* Flat(GameObject* go) {
  // The object must carry a MeshRenderer, as the result is used without a check. The object is
  // handed back so that the call can wrap a builder call.
  go->GetComponent<MeshRenderer>()->material()->lit = false;
  return go;
}

// Used for the pieces whose colour has an alpha below 1: the shadow, the proximity warning and the
// connection pulse. Like Flat, it needs a MeshRenderer on the object.
GameObject* Transparent(GameObject* go) {
  go->GetComponent<MeshRenderer>()->material()->transparent = true;
  return go;
}

void RegisterAircraft(const char* name, PlaneColor color) {
  Templates::Register(name, [color](GameObject& root) {
    auto* controller = root.AddComponent<AircraftController>();
    // The path is a sibling of the body, not its child, so moving or turning the body does not
    // drag the drawn line along with it.
    GameObject* path = GameObject::Create("Path", root.transform());
    controller->computer = path->AddComponent<Spline>();
    auto* line = path->AddComponent<SplineRenderer>();
    line->width = 0.9f;
    Color tint = ColorOf(color);
    // Each channel is moved 40% of the way to white, so 0.2 becomes 0.52 and 1 stays 1: the line
    // keeps the aircraft's hue but is paler than its wings.
    line->color = Color(tint.r * 0.6f + 0.4f, tint.g * 0.6f + 0.4f, tint.b * 0.6f + 0.4f, 0.95f);
    controller->splineRenderer = line;

    GameObject* bodyObject = GameObject::Create("Body", root.transform());
    bodyObject->tag = "PlaneTag";
    // The level's planeLayer mask is built from this same layer number; a body on another layer
    // would not be matched by that mask.
    bodyObject->SetLayer(kPlaneLayer);
    // Larger than the drawing so that a fingertip finds the aircraft easily.
    auto* hitBox = bodyObject->AddComponent<BoxCollider>();
    hitBox->isTrigger = true;
    // The box is on the body, above the scaled model, so these are unscaled units: changing the
    // model's 1.3 does not resize it.
    hitBox->size = {7.5f, 4, 7.5f};
    auto* body = bodyObject->AddComponent<AircraftBehaviour>();
    body->planeColor = color;
    body->landFx = kLandFx;
    body->collisionFx = kCrashFx;
    controller->plane = body;
    // The drawing sits one level down, larger than its unit pieces, so it reads at a glance from above.
    GameObject* model = GameObject::Create("Model", bodyObject->transform());
    model->transform()->SetLocalScale(vec3(1.3f));
    Transform* b = model->transform();
    Color wing = ColorOf(color);
    // The nose points along +z, the forward direction the bot reads to predict where an aircraft
    // flies on. The capsule is built upright, so 90 degrees about x lays it along that axis. It
    // and the engines stay lit, unlike the flat parts.
    props::Piece(P::Capsule, "Fuselage", b, {0, 0, 0}, {1.3f, 2.9f, 1.3f}, Color::White(), {90, 0, 0});
    Flat(props::Piece(P::Cube, "Wings", b, {0, 0, 0.4f}, {7.2f, 0.3f, 1.7f}, wing));
    Flat(props::Piece(P::Cube, "Tailplane", b, {0, 0.1f, -2.4f}, {3.0f, 0.25f, 0.9f}, wing));
    Flat(props::Piece(P::Cube, "Fin", b, {0, 0.7f, -2.5f}, {0.25f, 1.2f, 1.0f}, wing));
    Flat(props::Piece(P::Cube, "Cockpit", b, {0, 0.55f, 2.0f}, {0.8f, 0.2f, 0.7f}, Color::FromHex(0x27304A)));
    props::Piece(P::Cylinder, "EngineL", b, {-2.0f, -0.3f, 0.7f}, {0.5f, 0.6f, 0.5f}, Color::FromHex(0xD5DAE2),
                 {90, 0, 0});
    props::Piece(P::Cylinder, "EngineR", b, {2.0f, -0.3f, 0.7f}, {0.5f, 0.6f, 0.5f}, Color::FromHex(0xD5DAE2),
                 {90, 0, 0});
    // Its shadow on the field, offset as by a low sun, shows height over the ground.
    Transform* shade = props::Marker("Shadow", bodyObject->transform(), {1.6f, -kFlight + 0.4f, -1.6f});
    // At flight level the shadow's height works out at 0.4 over the ground, above the runway
    // paint, whose top is near 0.27, and the outline at 0.35. The second piece is 0.01 higher so
    // that their top faces do not coincide.
    Transparent(props::GlowPiece(P::Cube, "Wings", shade, {0, 0, 0.5f}, {9, 0.02f, 2.0f}, Color(0, 0, 0, 0.14f)));
    Transparent(props::GlowPiece(P::Cube, "Body", shade, {0, 0.01f, 0}, {1.4f, 0.02f, 7.5f}, Color(0, 0, 0, 0.14f)));

    GameObject* near = GameObject::Create("Proximity", bodyObject->transform());
    near->SetLayer(kVolumeLayer);
    auto* sphere = near->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    // Twice this radius is 16, the distance between two aircraft at which their spheres begin to
    // touch. The warning disc is 15 across, just inside the sphere, and starts hidden.
    sphere->radius = 8;
    auto* check = near->AddComponent<ProximityCheck>();
    GameObject* warning = Transparent(props::GlowPiece(P::Cylinder, "Warning", near->transform(), {0, -0.6f, 0},
                                                       {15, 0.02f, 15}, Color(1, 0.15f, 0.1f, 0.35f)));
    warning->SetActive(false);
    check->indicator = warning;
  });
}

void RegisterRunway(const char* name, PlaneColor color) {
  Templates::Register(name, [color](GameObject& root) {
    root.tag = "Runway";
    // Sharing the ground's layer lets one mask cover both. The strip's box reaches up to 0.5 while
    // the ground's box ends at -0.7, so a ray from above meets the runway first.
    root.SetLayer(kGroundLayer);
    auto* runway = root.AddComponent<Runway>();
    runway->planeColor = color;
    runway->connectFX = kConnectFx;
    auto* strip = root.AddComponent<BoxCollider>();
    // The bot's StripCentre reads this centre to find where to fly, so it must stay the middle of
    // the strip; the root's own origin lies 25 units away from it.
    strip->center = kStrip;
    strip->size = {kStripWidth, 1, kStripLength};
    Transform* r = root.transform();
    Color tint = ColorOf(color);
    const float half = kStripLength / 2;
    Flat(props::Piece(P::Cube, "Apron", r, kStrip + vec3(0, 0.05f, 0), {kStripWidth + 1.6f, 0.1f, kStripLength + 1.6f},
                      tint));
    // The layers are stacked to avoid sharing a face: apron from 0 to 0.1, asphalt from 0.1 to
    // 0.2, then paint with its top at 0.245.
    Flat(props::Piece(P::Cube, "Asphalt", r, kStrip + vec3(0, 0.15f, 0), {kStripWidth, 0.1f, kStripLength}, kAsphalt));
    // Dash centres fall at -4.5, -0.9, 2.7 and 6.3 from the middle. The last one ends at 7.2,
    // under the arrow stem that starts at 5.6, which is why the arrow is set at 0.24 and the paint
    // at 0.22.
    for (int i = 0; i < 4; ++i)
      Flat(props::Piece(P::Cube, "Dash", r, kStrip + vec3(0, 0.22f, -half + 5.5f + i * 3.6f), {0.35f, 0.05f, 1.8f},
                        kPaint));
    // Four bars at -2.1, -0.7, 0.7 and 2.1 across, each 0.7 wide, reach 2.45 from the centre line
    // and so fit within the strip's half width of 3.
    for (int i = 0; i < 4; ++i)
      Flat(props::Piece(P::Cube, "Threshold", r, kStrip + vec3(-2.1f + i * 1.4f, 0.22f, -half + 1.4f),
                        {0.7f, 0.05f, 1.6f}, kPaint));
    // The landing direction, painted in the runway's colour at the far end.
    Flat(props::Piece(P::Cube, "ArrowStem", r, kStrip + vec3(0, 0.24f, half - 3.2f), {0.7f, 0.05f, 2.4f}, tint));
    Flat(props::Piece(P::Cube, "ArrowL", r, kStrip + vec3(-0.6f, 0.24f, half - 2.0f), {0.6f, 0.05f, 2.0f}, tint,
                      {0, 40, 0}));
    Flat(props::Piece(P::Cube, "ArrowR", r, kStrip + vec3(0.6f, 0.24f, half - 2.0f), {0.6f, 0.05f, 2.0f}, tint,
                      {0, -40, 0}));

    GameObject* outline = GameObject::Create("Outline", r);
    // The frame is 9 by 23 around an apron of 7.6 by 21.6, which leaves a gap of 0.45 between the
    // apron and the inner edge of the bars.
    const float w = kStripWidth + 3, l = kStripLength + 3;
    Color glow(tint.r * 0.5f + 0.5f, tint.g * 0.5f + 0.5f, tint.b * 0.5f + 0.5f, 1);
    props::GlowPiece(P::Cube, "Left", outline->transform(), kStrip + vec3(-w / 2, 0.3f, 0), {0.5f, 0.1f, l}, glow);
    props::GlowPiece(P::Cube, "Right", outline->transform(), kStrip + vec3(w / 2, 0.3f, 0), {0.5f, 0.1f, l}, glow);
    props::GlowPiece(P::Cube, "Near", outline->transform(), kStrip + vec3(0, 0.3f, -l / 2), {w, 0.1f, 0.5f}, glow);
    props::GlowPiece(P::Cube, "Far", outline->transform(), kStrip + vec3(0, 0.3f, l / 2), {w, 0.1f, 0.5f}, glow);
    outline->SetActive(false);
    runway->indicatorOutline = outline;

    runway->lookTarget = props::Marker("LookTarget", r, kStrip + vec3(0, 0, kStripLength));
    // The three waypoints are stored in the order they lie along the landing heading: 20 before
    // the strip's middle at flight level, 6.6 before it at height 30, and 7.2 past it at roll
    // height. Being children of the runway, they turn with it.
    runway->waypoints.push_back(props::Marker("Approach", r, kStrip + vec3(0, kFlight, -kStripLength)));
    runway->waypoints.push_back(props::Marker("Touchdown", r, kStrip + vec3(0, 30, -kStripLength * 0.33f)));
    runway->waypoints.push_back(props::Marker("RollEnd", r, kStrip + vec3(0, kRollHeight, kStripLength * 0.36f)));
    GameObject* end = GameObject::Create("End", r);
    end->tag = "End";
    end->SetLayer(kVolumeLayer);
    // Centred on the same point as the last waypoint, so an aircraft arriving there is inside the
    // box. The box covers 5.7 to 8.7 past the strip's middle and heights 0 to 6.
    end->transform()->SetLocalPosition(kStrip + vec3(0, kRollHeight, kStripLength * 0.36f));
    auto* endBox = end->AddComponent<BoxCollider>();
    endBox->isTrigger = true;
    endBox->size = {kStripWidth, 6, 3};
  });
}

// Builds one radial puff for a view from above: the cone is turned to point up and opened to 80
// degrees, so particles mostly spread sideways, and without gravity they keep doing so. Each lives
// between 60% and 100% of the given lifetime and fades to nothing.
ParticleSystem* Burst(const std::string& name, Transform* parent, int count, Color a, Color b, MinMax speed,
                      MinMax size, float lifetime) {
  props::ConfettiBurst shape;
  shape.count = count;
  shape.duration = lifetime;
  shape.lifetime = MinMax(lifetime * 0.6f, lifetime);
  shape.speed = speed;
  shape.size = size;
  shape.gravity = 0;
  shape.coneAngle = 80;
  shape.coneRadius = 1;
  ParticleSystem* fx = props::Confetti(name, parent, {0, 0, 0}, {-90, 0, 0}, shape);
  fx->startColor = MinMaxColor(a, b);
  fx->endAlpha = 0;
  return fx;
}

void RegisterEffects() {
  Templates::Register(kLandFx, [](GameObject& root) {
    Burst("Sparkle", root.transform(), 40, Color::FromHex(0x7CF29A), Color::FromHex(0xFFD447), {6, 12}, {0.8f, 1.4f},
          1.2f);
    // This must outlast the longest particle, or the burst would be cut off: 1.5 seconds against
    // 1.2 here, and 2.5 against the smoke's 2.0 in the crash effect.
    root.AddComponent<EffectLifetime>()->seconds = 1.5f;
  });
  Templates::Register(kCrashFx, [](GameObject& root) {
    Burst("Fire", root.transform(), 50, Color::FromHex(0xFF5A1F), Color::FromHex(0xFFC23A), {8, 16}, {1.2f, 2.2f}, 1.0f);
    Burst("Smoke", root.transform(), 30, Color(0.2f, 0.2f, 0.22f, 0.8f), Color(0.5f, 0.5f, 0.5f, 0.6f), {2, 5},
          {2.5f, 4.0f}, 2.0f);
    root.AddComponent<EffectLifetime>()->seconds = 2.5f;
  });
  // At twenty times its size the disc spans 14 by 28, reaching past all sides of the 6 by 20
  // strip, and its lift of 0.02 becomes 0.4, which clears the paint.
  Templates::Register(kConnectFx, [](GameObject& root) {
    // Unit-sized: the runway places it over its strip at twenty times this size.
    Transparent(props::GlowPiece(P::Cylinder, "Pulse", root.transform(), {0, 0.02f, 0}, {0.7f, 0.005f, 1.4f},
                                 Color(1, 1, 1, 0.28f)));
    root.AddComponent<EffectLifetime>()->seconds = 0.5f;
  });
}

// ---- airfields ----

struct Airfield {
  // The key the airfield's template is registered under.
  std::string name;
  // Copied to the level's planeSpawnInterval; a smaller value brings aircraft closer together in
  // time.
  float spawnInterval;
  bool coast;    // sea along the left edge
  bool winter;   // snow banks instead of trees
};

// A volume from just above the ground things (so they never pair with it) up past the flight level.
Transform* Volume(Transform* level, const char* name, const char* tag, vec2 size) {
  GameObject* go = GameObject::Create(name, level);
  go->tag = tag;
  go->SetLayer(kVolumeLayer);
  const float top = kFlight * 1.5f;
  // Half the sum of floor and top as centre, with their difference as height, makes the box run
  // exactly from one to the other.
  go->transform()->SetLocalPosition({0, (kVolumeFloor + top) * 0.5f, 0});
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {size.x, top - kVolumeFloor, size.y};
  return go->transform();
}

// A ground obstacle a runway may be laid over (it is cleared then).
void Tree(Transform* level, vec3 at, bool winter) {
  GameObject* go = GameObject::Create("Tree", level);
  go->tag = "Obstacle";
  // Keeps trees out of the level's plane and ground masks, so a ray using the ground mask passes
  // through a tree to what lies beneath.
  go->SetLayer(kVolumeLayer);
  go->transform()->SetLocalPosition(at);
  // Resting on the ground (clear of the ground's own collider) and reaching into a runway laid over it.
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  // The sphere spans heights 0 to 2.4: 0.7 above the top of the ground's box, yet 0.5 deep into
  // the box of a runway laid at height 0.
  sphere->center = {0, 1.2f, 0};
  sphere->radius = 1.2f;
  // Only the drawing depends on the season; the collider above is the same for both.
  if (winter) {
    Flat(props::Piece(P::Sphere, "Bank", go->transform(), {0, 0.6f, 0}, {3.4f, 1.2f, 3.4f}, Color::FromHex(0xC7D6E6)));
    Flat(props::Piece(P::Sphere, "Snow", go->transform(), {-0.3f, 1.0f, 0.3f}, {2.4f, 1.0f, 2.4f},
                      Color::FromHex(0xFFFFFF)));
  } else {
    Flat(props::Piece(P::Sphere, "Crown", go->transform(), {0, 1.2f, 0}, vec3(3.0f), Color::FromHex(0x2F7F52)));
    Flat(props::Piece(P::Sphere, "Top", go->transform(), {-0.4f, 2.2f, 0.4f}, vec3(2.0f), Color::FromHex(0x4FA86A)));
  }
}

void BuildAirfield(GameObject& root, const Airfield& field) {
  auto* level = root.AddComponent<AirControlLevel>();
  auto* arrows = root.AddComponent<OffScreenIndicator>();
  arrows->styles = {kBlue, kOrange};
  level->offScreenIndicator = arrows;
  level->planeSpawnInterval = field.spawnInterval;
  level->orangePlaneController = kOrangePlane;
  level->bluePlaneController = kBluePlane;
  level->orangeRunway = kOrangeRunway;
  level->blueRunway = kBlueRunway;
  // These are bit masks, not layer numbers: layer 8 becomes 256 and layer 9 becomes 512.
  level->planeLayer = 1u << kPlaneLayer;
  level->groundLayer = 1u << kGroundLayer;
  level->threshold = 2;
  Transform* t = root.transform();

  // The field and what the path ray meets on it.
  Flat(props::PalettePiece(P::Plane, "Grass", t, {0, -0.6f, 0}, {16, 1, 20}, PaletteSlot::ground));
  // Far larger than the 96 by 136 airspace, so a path dragged beyond the edge of the view still
  // has ground under it.
  GameObject* ground = GameObject::Create("GroundCollider", t);
  ground->SetLayer(kGroundLayer);
  ground->transform()->SetLocalPosition({0, -1.2f, 0});
  ground->AddComponent<BoxCollider>()->size = {300, 1, 400};
  if (field.coast) {
    // The sea ends at x -27 and the beach begins at -27.2, so they overlap slightly; the beach is
    // 0.02 higher and covers the seam.
    Flat(props::Piece(P::Cube, "Sea", t, {-38, -0.5f, 10}, {22, 0.1f, 120}, Color::FromHex(0x3DA5D9)));
    Flat(props::Piece(P::Cube, "Beach", t, {-26.2f, -0.48f, 10}, {2, 0.1f, 120}, Color::FromHex(0xF3DFA2)));
  }
  // Taxiways linking the runway places, and the apron with the terminal along the foot of the field.
  Flat(props::PalettePiece(P::Cube, "TaxiwayLeft", t, {-23, -0.45f, -8}, {2.4f, 0.1f, 70}, PaletteSlot::safe));
  // The taxiways and apron overlap at the corners at the same height, so they share one palette
  // slot; different colours there would compete for the same surface.
  Flat(props::PalettePiece(P::Cube, "TaxiwayRight", t, {23, -0.45f, -8}, {2.4f, 0.1f, 70}, PaletteSlot::safe));
  Flat(props::PalettePiece(P::Cube, "TaxiwayTop", t, {0, -0.45f, 27}, {48, 0.1f, 2.4f}, PaletteSlot::safe));
  Flat(props::PalettePiece(P::Cube, "Apron", t, {0, -0.45f, -39}, {50, 0.1f, 9}, PaletteSlot::safe));
  Flat(props::PalettePiece(P::Cube, "Terminal", t, {-4, 1.5f, -46}, {34, 3, 6}, PaletteSlot::obstacle));
  Flat(props::Piece(P::Cube, "TerminalRoof", t, {-4, 3.1f, -46}, {33, 0.2f, 5}, Color::FromHex(0xE9EEF3)));
  for (int i = 0; i < 4; ++i) {
    // Gates stand at x -16, -8, 0 and 8, within the terminal's span of -21 to 13. Each reaches 0.5
    // into the terminal's front wall, leaving no gap.
    float x = -16 + i * 8.0f;
    Flat(props::Piece(P::Cube, "Gate", t, {x, 0.4f, -41.5f}, {1.0f, 0.6f, 4}, Color::FromHex(0xB8BCC6)));
    Flat(props::Piece(P::Cube, "Stand", t, {x + 2.5f, -0.38f, -38}, {0.3f, 0.05f, 6}, Color::FromHex(0xFFD447)));
  }
  Flat(props::PalettePiece(P::Cylinder, "Tower", t, {19, 3, -42}, {3, 3, 3}, PaletteSlot::obstacle));
  Flat(props::Piece(P::Cylinder, "TowerCab", t, {19, 6.3f, -42}, {4.2f, 0.6f, 4.2f}, Color::FromHex(0x9ED8F5)));
  Flat(props::PalettePiece(P::Cube, "Hangar", t, {-30, 1.5f, 36}, {9, 3, 12}, PaletteSlot::obstacle));
  // Trees and banks scattered over the field; some stand where a runway may be laid.
  const vec3 trees[] = {{-8, 0, 38},  {9, 0, 40},   {-7, 0, -16}, {8, 0, -24}, {-4, 0, -28},
                        {6, 0, 11},   {-16, 0, 30}, {17, 0, 32},  {-16, 0, -4}, {3, 0, 20}, {16, 0, 6}};
  // The tree at (6, 11) stands on the sixth runway place and the one at (16, 6) on the second; the
  // others are clear of every strip.
  for (const vec3& at : trees) Tree(t, at, field.winter);

  // Where crashes count (what every screen shows) and the airspace an aircraft must not leave.
  Volume(t, "PlayingArea", "UserSidePlaneTag", {2 * AirControlGame::kHalfViewWidth, 92});
  // It reaches 48 to each side and 68 up and down the field. Entry points lie no further out than
  // 36 and 58, so a new aircraft starts inside; an entry moved past those limits would start
  // outside.
  Volume(t, "Airspace", "Respawn", {96, 136});

  // Runway places: each given by the middle of its strip and its landing heading.
  struct Place { vec2 centre; float yaw; };
  // Yaw 0 runs along +z, so the first strip covers x -19 to -13 and z 2 to 22. The last two are
  // turned sideways: the fifth covers x -10 to 10 and z -7 to -1.
  const Place places[] = {{{-16, 12}, 0},   {{16, 12}, 180}, {{-16, -20}, 0},
                          {{16, -20}, 180}, {{0, -4}, 90},   {{0, 11}, 270}};
  for (size_t i = 0; i < std::size(places); ++i) {
    quat turn = math::Euler(0, places[i].yaw, 0);
    vec3 centre{places[i].centre.x, 0, places[i].centre.y};
    // The runway's origin is not its strip, so the turned strip offset is subtracted to bring the
    // strip's middle onto the place. For the first, (-16, 12) minus (-20, -15) puts the point at
    // (4, 27). Dropping the turn would misplace every runway whose yaw is not 0.
    Transform* point = props::Marker("RunwayPoint" + std::to_string(i), t, centre - turn * kStrip);
    point->SetLocalRotation(turn);
    level->points.push_back(point);
    // The two ends of the strip laid here, for checking that every place shows in full.
    Transform* place = props::Marker("RunwayPlace" + std::to_string(i), t, centre);
    place->SetLocalRotation(turn);
    props::Marker("Near", place, {0, 0, -kStripLength / 2});
    props::Marker("Far", place, {0, 0, kStripLength / 2});
  }
  // Entry points just outside the view, heading in.
  struct Entry { vec2 at; float yaw; };
  // The first entry, at (-36, 22) with yaw 105, flies mostly towards +x and slightly towards -z,
  // so it crosses the field.
  const Entry entries[] = {{{-36, 22}, 105}, {{36, -12}, 265}, {{-36, -26}, 70}, {{36, 28}, 245},
                           {{-6, -58}, 10},  {{12, 58}, 190},  {{-14, 58}, 165}, {{16, -58}, 345}};
  for (size_t i = 0; i < std::size(entries); ++i) {
    Transform* point = props::Marker("SpawnPoint" + std::to_string(i), t, {entries[i].at.x, kFlight, entries[i].at.y});
    point->SetLocalRotation(math::Euler(0, entries[i].yaw, 0));
    level->planeSpawnPoints.push_back(point);
  }
}

void BuildPanel(GameObject& root, AirControlGame& game) {
  ui::CanvasGroup* group = BuildOwnPanelCanvas(root, "AirControlPanel");
  auto* panel = group->gameObject()->AddComponent<AirControlPanel>();
  panel->canvasGroup = group;
  ui::RectTransform* area = group->GetComponent<ui::RectTransform>();

  const float size = 120, gap = 40;
  ui::RectTransform* row = ui::RectTransform::Create("Progress", area);
  row->SetAnchors({0.5f, 1}, {0.5f, 1});
  row->pivot = {0.5f, 1};
  row->anchoredPosition = {0, -330};
  // Three slots and two gaps make 440, with slot centres at 60, 220 and 380. The loop's count and
  // this width must change together.
  row->sizeDelta = {3 * size + 2 * gap, size};
  for (int i = 0; i < 3; ++i) {
    ui::RectTransform* slot = ui::RectTransform::Create("Slot" + std::to_string(i), row);
    slot->SetAnchors({0, 0.5f}, {0, 0.5f});
    slot->anchoredPosition = {size / 2 + i * (size + gap), 0};
    slot->sizeDelta = {size, size};
    auto* back = slot->gameObject()->AddComponent<ui::Image>();
    back->color = Color(0.1f, 0.15f, 0.25f, 0.45f);
    back->cornerRadius = size / 2;
    back->outline = true;
    back->outlineColor = Color::White();
    back->outlineWidth = 6;
    // The bot ignores an aircraft when an interface element is topmost at its screen position, so
    // the slots, which overlie the field, must not take touches.
    back->raycastTarget = false;
    ui::RectTransform* fillRect = ui::RectTransform::Create("Fill", slot);
    fillRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    fillRect->sizeDelta = {size - 24, size - 24};
    auto* fill = fillRect->gameObject()->AddComponent<ui::Image>();
    fill->color = Color::FromHex(0x8BE06A);
    // Half the side turns the square into a circle: 96 across inside the 120 slot, leaving a ring
    // of 12 around it.
    fill->cornerRadius = (size - 24) / 2;
    fill->type = ui::ImageType::Filled;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    // Both lists grow in step, so one index means the same slot in each; the panel relies on this
    // to show a slot and then fill it.
    panel->indicators.push_back(slot->gameObject());
    panel->landIndicators.push_back(fill);
  }

  panel->tutorialText = BuildHintPlate(area, "TutorialText", "Drag from each plane\nto the runway of its colour",
                                       -260, {900, 200});
  game.airControlPanel = panel;
}

}  // namespace

// The only entry point. Both colours of aircraft and runway are needed, since every airfield names
// all four.
void RegisterAirControlTemplates() {
  RegisterAircraft(kOrangePlane, PlaneColor::Orange);
  RegisterAircraft(kBluePlane, PlaneColor::Blue);
  RegisterRunway(kOrangeRunway, PlaneColor::Orange);
  RegisterRunway(kBlueRunway, PlaneColor::Blue);
  RegisterEffects();
  Templates::Register(AirControlGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = AirControlGame::kDisplayName;
    info.startButtonHeight = 0.08f;  // over the terminal apron, clear of every runway place
    info.levelsPath = "_data/air_control_levels";
    info.colorsPath = "_data/air_control_colors";
    // Straight down from above the flight level; the lens is made orthographic when the level spawns.
    info.cameraPosition = {0, 300, 0};
    info.cameraEuler = {90, 0, 0};
    info.hasContinue = true;
    // The game component has to exist before the panel is built, because BuildPanel stores the
    // panel in it.
    auto& game = BuildSubGameTemplate<AirControlGame>(root, info);
    BuildPanel(root, game);
    GameObject* fx = GameObject::Create("WinFx", root.transform());
    props::ConfettiBurst burst;
    burst.count = 120;
    burst.speed = MinMax(20, 40);
    burst.size = MinMax(0.8f, 1.4f);
    burst.coneAngle = 50;
    burst.gravity = 0;
    // The bursts start at height 160, between the field and the camera at 300, and are thrown up
    // towards the lens.
    for (vec3 at : {vec3(-15, 160, 20), vec3(15, 160, 20), vec3(0, 160, -15)})
      props::Confetti("Confetti", fx->transform(), at, {-90, 0, 0}, burst);
    fx->SetActive(false);
    game.winFx = fx;
  });
  // The two flags are coast, then winter. Intervals shorten from 6.5 to 5.5 down the list.
  const Airfield fields[] = {{"AirControlLevel_Meadow", 6.5f, false, false},
                             {"AirControlLevel_Coast", 6.0f, true, false},
                             {"AirControlLevel_Snow", 6.0f, false, true},
                             {"AirControlLevel_Island", 5.5f, true, false},
                             {"AirControlLevel_Plains", 5.5f, false, false}};
  // The lambda copies the field, because this array is gone once the function returns while the
  // registered builder may still run.
  for (const Airfield& field : fields)
    Templates::Register(field.name, [field](GameObject& root) { BuildAirfield(root, field); });
}

}  // namespace airside::game
