/*
 * Registers the washing game's root template and one template per level layout, each a builder
 * that assembles its scene from primitive pieces. A level builder first adds the level component,
 * then runs four helpers for the nose, the surroundings, the dirt with its foam spots, and the
 * tools; the last three store figures, holders, tools and effects in that component. Camera,
 * glass, spots and tools take their depths from shared z constants, so mist and squeegee meet the
 * spots' trigger spheres. Spots and dirt come from the layout table, while the root template adds
 * the sub-game and its hint.
 */
#include "game/games/passenger/window_cleaning/window_game_templates.h"

#include <string>
#include <vector>

#include "engine/content/templates.h"
#include "engine/media/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/games/common/hint_band.h"
#include "game/games/common/key_object.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/passenger/window_cleaning/window_game.h"
#include "game/games/passenger/window_cleaning/window_game_foam_manager.h"
#include "game/games/passenger/window_cleaning/window_game_level.h"
#include "game/games/passenger/window_cleaning/window_game_panel.h"
#include "game/games/passenger/window_cleaning/window_game_spray_manager.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// The glass faces the camera: spots float just in front of it, the key at the same depth.
constexpr float kGlassZ = 9.3f;
// Taken from the game class so that spots and key cannot drift apart in depth.
constexpr float kSpotZ = WindowGame::kKeyZ;
// The camera looks straight at the windscreen from the washer's platform.
constexpr vec3 kCameraPosition{0, 5.3f, -1.5f};
// Depth of the tool under the finger: just in front of the spots, so the spray reaches them.
constexpr float kToolDepth = kSpotZ - kCameraPosition.z - 0.4f;
const Color kFoam = Color::FromHex(0xFFFFFF);
const Color kFoamShade = Color::FromHex(0xE4F1FB);
const Color kDirt = Color(0.42f, 0.33f, 0.22f, 0.62f);

// The data in which one level differs from another; the nose and the tools are the same for all
// layouts.
struct Layout {
  const char* name;
  // Positions on the glass plane only; the depth kSpotZ is added when the spots are built.
  std::vector<vec2> spots;
  std::vector<vec4> dirt;  // x, y, width, height
  bool jetBridge;          // the passenger waits on a jet bridge (else on the stairs)
};

// Spreads points evenly over the rectangle, bottom row first, and shifts even rows left and odd
// rows right by stagger. Both counts must be at least 2, since the spacing divides by count minus
// one. The outer points pass x0 and x1 by the stagger: with x0 = -2.05 and stagger 0.2, row 0
// starts at x = -2.25 and row 1 at -1.85.
std::vector<vec2> Grid(int columns, int rows, float x0, float x1, float y0, float y1, float stagger) {
  std::vector<vec2> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      float x = x0 + (x1 - x0) * float(c) / float(columns - 1);
      float y = y0 + (y1 - y0) * float(r) / float(rows - 1);
      out.push_back({x + (r % 2 ? stagger : -stagger), y});
    }
  return out;
}

// A seated figure seen through the glass (pilots) or standing beside the nose (the passenger).
Animator* Figure(const std::string& name, Transform* parent, vec3 at, Color body, Color skin, bool cap,
                 float height = 1) {
  // The root carries position, facing and animator, and the child "model" carries the scale, so a
  // figure can be resized without touching its placement.
  GameObject* root = GameObject::Create(name, parent);
  root->transform()->SetLocalPosition(at);
  // The eyes sit on the model's +z side while the camera looks along +z, so the half turn makes
  // the figure face the player.
  root->transform()->SetLocalEulerAngles({0, 180, 0});
  GameObject* model = GameObject::Create("model", root->transform());
  Transform* m = model->transform();
  // Scales about the figure's origin, so the parts draw in towards it and the given position still
  // holds. At 0.85 the head centre drops from 1.42 to about 1.21.
  m->SetLocalScale(vec3(height));
  props::Piece(P::Capsule, "Body", m, {0, 0.62f, 0}, {0.55f, 0.6f, 0.45f}, body);
  props::Piece(P::Capsule, "ArmL", m, {-0.33f, 0.72f, 0}, {0.14f, 0.3f, 0.14f}, body, {0, 0, -12});
  props::Piece(P::Capsule, "ArmR", m, {0.33f, 0.72f, 0}, {0.14f, 0.3f, 0.14f}, body, {0, 0, 12});
  props::Piece(P::Sphere, "Head", m, {0, 1.42f, 0}, vec3(0.46f), skin);
  props::Piece(P::Sphere, "EyeL", m, {-0.09f, 1.46f, 0.21f}, vec3(0.065f), Color::FromHex(0x1E1E28));
  props::Piece(P::Sphere, "EyeR", m, {0.09f, 1.46f, 0.21f}, vec3(0.065f), Color::FromHex(0x1E1E28));
  if (cap) {
    props::Piece(P::Sphere, "Cap", m, {0, 1.58f, 0}, {0.5f, 0.24f, 0.5f}, Color::FromHex(0x1E2747));
    props::Piece(P::Cylinder, "Brim", m, {0, 1.56f, 0.12f}, {0.52f, 0.02f, 0.5f}, Color::FromHex(0x1E2747));
    props::Piece(P::Cylinder, "Badge", m, {0, 1.62f, 0.25f}, {0.1f, 0.02f, 0.1f}, Color::FromHex(0xF2C14E),
                 {90, 0, 0});
  } else {
    props::Piece(P::Sphere, "Hair", m, {0, 1.55f, -0.03f}, {0.49f, 0.3f, 0.49f}, Color::FromHex(0x5A3A22));
  }
  auto* animator = root->AddComponent<Animator>();
  animator->AddState("idle", "idle");
  animator->AddState("cheer", "cheer");
  animator->AddState("wave", "wave");
  // The triggers "Win" and "Wave" are fired on the returned animator, so a caller that wants a
  // reaction has to keep that pointer.
  animator->PlayOnTrigger("Win", "cheer");
  animator->PlayOnTrigger("Wave", "wave");
  return animator;
}

void BuildNose(Transform* level) {
  // The nose around the windscreen, painted in the livery, with the dark cockpit behind the glass.
  props::PalettePiece(P::Cube, "NoseTop", level, {0, 9.4f, kGlassZ + 0.3f}, {9.0f, 2.6f, 1.2f}, PaletteSlot::obstacle);
  props::PalettePiece(P::Cube, "NoseBottom", level, {0, 1.2f, kGlassZ + 0.3f}, {9.0f, 3.4f, 1.2f},
                      PaletteSlot::obstacle);
  props::PalettePiece(P::Cube, "NoseLeft", level, {-4.25f, 5.3f, kGlassZ + 0.3f}, {1.5f, 6.0f, 1.2f},
                      PaletteSlot::obstacle);
  props::PalettePiece(P::Cube, "NoseRight", level, {4.25f, 5.3f, kGlassZ + 0.3f}, {1.5f, 6.0f, 1.2f},
                      PaletteSlot::obstacle);
  // The blocks are 1.2 deep and centred 0.3 behind the glass, which puts their front face at
  // kGlassZ - 0.3. Paint is 0.02 thick and centred at -0.31, so it lies just proud of that face
  // instead of inside it.
  props::PalettePiece(P::Cube, "Stripe", level, {0, 2.2f, kGlassZ - 0.31f}, {9.0f, 0.35f, 0.02f}, PaletteSlot::player);
  props::PalettePiece(P::Cube, "StripeLow", level, {0, 1.55f, kGlassZ - 0.31f}, {9.0f, 0.12f, 0.02f},
                      PaletteSlot::player);
  // The airline's name under the windscreen and a dark anti-glare band above it.
  props::Label("Livery", level, "AIRSIDE", {0, 0.95f, kGlassZ - 0.32f}, 0.75f, Color::FromHex(0x27304A));
  // The front of this band is at kGlassZ - 0.32; the flight number sits at -0.33 to stay in front
  // of it.
  props::Piece(P::Cube, "AntiGlare", level, {0, 8.55f, kGlassZ - 0.31f}, {7.6f, 0.5f, 0.02f}, Color::FromHex(0x39405A));
  // The flight number on the band, below the corner the home button covers.
  props::Label("FlightNo", level, "AS 1080", {-2.5f, 8.55f, kGlassZ - 0.33f}, 0.28f, Color::FromHex(0xC9CFDB));
  // Window frames: a centre post and a rim round the panes.
  const Color frame = Color::FromHex(0x2B2F3A);
  // Post and rims are 0.1 deep and centred 0.05 in front of the glass, so they rest against it.
  // The wipers at -0.12 reach a little further out and stay visible where they cross the frame.
  props::Piece(P::Cube, "Post", level, {0, 5.35f, kGlassZ - 0.05f}, {0.22f, 5.6f, 0.1f}, frame);
  props::Piece(P::Cube, "RimTop", level, {0, 8.1f, kGlassZ - 0.05f}, {7.2f, 0.16f, 0.1f}, frame);
  props::Piece(P::Cube, "RimBottom", level, {0, 2.55f, kGlassZ - 0.05f}, {7.2f, 0.16f, 0.1f}, frame);
  props::Piece(P::Cube, "RimLeft", level, {-3.55f, 5.35f, kGlassZ - 0.05f}, {0.16f, 5.7f, 0.1f}, frame);
  props::Piece(P::Cube, "RimRight", level, {3.55f, 5.35f, kGlassZ - 0.05f}, {0.16f, 5.7f, 0.1f}, frame);
  // Wipers resting at the foot of each pane.
  props::Piece(P::Cube, "WiperL", level, {-1.7f, 2.8f, kGlassZ - 0.12f}, {2.2f, 0.07f, 0.05f}, frame, {0, 0, 8});
  props::Piece(P::Cube, "WiperR", level, {1.7f, 2.8f, kGlassZ - 0.12f}, {2.2f, 0.07f, 0.05f}, frame, {0, 0, -8});
  // Inside: the back of the cockpit, the instrument coaming and the seats.
  props::Piece(P::Cube, "CockpitBack", level, {0, 5.3f, 13.5f}, {8, 7, 0.2f}, Color::FromHex(0x39405A));
  props::Piece(P::Cube, "Coaming", level, {0, 3.0f, 10.2f}, {7, 0.8f, 0.9f}, Color::FromHex(0x23283A));
  // Six screens 1.04 apart run from x -2.6 to 2.6, centred on the cockpit. Their depth of 9.74
  // places them on the front face of the coaming, which is at 10.2 - 0.45 = 9.75.
  for (int i = 0; i < 6; ++i)
    props::GlowPiece(P::Cube, "Screen", level, {-2.6f + i * 1.04f, 3.25f, 9.74f}, {0.7f, 0.4f, 0.02f},
                     i % 2 ? Color::FromHex(0x3DA5F5) : Color::FromHex(0x7CF29A));
  // The same x values as the two pilots, who sit at z 11.4, in front of these backs.
  for (float x : {-1.7f, 1.7f})
    props::Piece(P::Cube, "SeatBack", level, {x, 4.3f, 12.2f}, {1.3f, 2.0f, 0.3f}, Color::FromHex(0x5B6274));
  // The glass itself: faintly blue, see-through.
  GameObject* glass = props::Piece(P::Quad, "Glass", level, {0, 5.35f, kGlassZ}, {7.2f, 5.6f, 1},
                                   Color(0.72f, 0.88f, 1.0f, 0.18f));
  // Goes with the 0.18 alpha of the colour: the pilots, the visitor and the screens behind the
  // pane have to show through it.
  glass->GetComponent<MeshRenderer>()->material()->transparent = true;
}

// Builds everything around the nose and stores the visitor and both pilots in the level component.
// The layout's flag changes only the props at the side and where the ground crew stands.
void BuildSurroundings(Transform* level, const Layout& layout, WindowGameLevel& control) {
  props::PalettePiece(P::Plane, "Apron", level, {0, -0.6f, 12}, {6, 1, 6}, PaletteSlot::ground);
  // The washer's platform in the foreground.
  props::Piece(P::Cube, "PlatformRail", level, {0, 0.3f, 2.5f}, {9, 0.12f, 0.12f}, Color::FromHex(0xF2C14E));
  props::Piece(P::Cube, "PlatformFloor", level, {0, -0.1f, 3}, {9, 0.2f, 2.5f}, Color::FromHex(0x6E7687));
  // Anchor of the ground crew figure. It gets its position in one of the two branches below,
  // before the figure is attached.
  GameObject* side = GameObject::Create("PassengerSpot", level);
  if (layout.jetBridge) {
    side->transform()->SetLocalPosition({2.6f, 0, 6.2f});
    props::Piece(P::Cube, "Bridge", level, {4.8f, 1.3f, 7.0f}, {2.4f, 2.6f, 3.0f}, Color::FromHex(0xD5DAE2));
    props::Piece(P::Cube, "BridgeFloor", level, {2.9f, -0.05f, 6.4f}, {2.2f, 0.1f, 1.6f}, Color::FromHex(0x9AA0AB));
  } else {
    side->transform()->SetLocalPosition({-2.7f, 0, 6.0f});
    // The steps climb away from the camera: the first is at y -0.45 and z 6.6, the fourth at y
    // -0.09 and z 7.5, behind the crew member at z 6.
    for (int i = 0; i < 4; ++i)
      props::Piece(P::Cube, "Step", level, {-2.7f, -0.45f + i * 0.12f, 6.6f + i * 0.3f}, {1.6f, 0.1f, 0.3f},
                   Color::FromHex(0xB8BCC6));
  }
  // The passenger visiting the flight deck stands between the seats, seen through the glass.
  GameObject* visitor = GameObject::Create("Visitor", level);
  // The seat backs leave a gap from x -1.05 to 1.05, so 0.75 keeps the visitor between them, and z
  // 12.8 is behind the seats but in front of the back wall at 13.5.
  visitor->transform()->SetLocalPosition({0.75f, 3.0f, 12.8f});
  // The level gets both the holder and the animator. The figure sits at the holder's origin, so
  // moving or hiding the holder takes the figure along.
  control.passenger01 = visitor;
  control.passenger = Figure("Passenger", visitor->transform(), {0, 0, 0}, Color::FromHex(0xF28C28),
                             Color::FromHex(0xE8B896), false, 0.85f);
  // The ground crew waits below, by the bridge or the stairs.
  Figure("GroundCrew", side->transform(), {0, 0, 0}, Color::FromHex(0xF5B700), Color::FromHex(0x8D5A3B), false, 0.9f);
  control.pilot01 = Figure("Captain", level, {-1.7f, 3.3f, 11.4f}, Color::White(), Color::FromHex(0xF1C7A5), true);
  control.pilot02 = Figure("FirstOfficer", level, {1.7f, 3.3f, 11.4f}, Color::White(), Color::FromHex(0xC68E64), true);
}

// Creates two separate groups, the smears and the foam spots, and hands the parent of each to the
// level. The smears have no part in the touch test: only the spots get a trigger and a foam
// manager here.
void BuildDirtAndSpots(Transform* level, const Layout& layout, WindowGameLevel& control) {
  GameObject* dirt = GameObject::Create("WindowDirt", level);
  for (size_t i = 0; i < layout.dirt.size(); ++i) {
    vec4 d = layout.dirt[i];
    // Soft smears: flat ellipses, each a little nearer than the last so they never fight for the pixel.
    // Discs (a cylinder on its side) rather than squashed balls: the same outline for an eighth of the
    // triangles.
    GameObject* smear = props::Piece(P::Cylinder, "Dirt" + std::to_string(i), dirt->transform(),
                                     {d.x, d.y, kGlassZ - 0.03f - 0.004f * float(i)}, {d.z, 0.001f, d.w}, kDirt);
    // The right-hand turn acts first and stands the disc up to face the camera; the left one then
    // tilts it in the glass plane. The tilt depends on the index alone, so a level looks the same
    // each time: index 0 gives -25 degrees, 1 gives 12, 2 gives -1, and the range is -25 to 24.
    smear->transform()->SetLocalRotation(math::Euler(0, 0, float(i * 37 % 50) - 25) * math::Euler(90, 0, 0));
    // Needed for the 0.62 alpha of the dirt colour, so that the cockpit stays visible behind the
    // smears.
    smear->GetComponent<MeshRenderer>()->material()->transparent = true;
  }
  control.windowDirt = dirt;
  GameObject* holder = GameObject::Create("FoamHolder", level);
  for (size_t i = 0; i < layout.spots.size(); ++i) {
    GameObject* spot = GameObject::Create("Spot" + std::to_string(i), holder->transform());
    spot->transform()->SetLocalPosition({layout.spots[i].x, layout.spots[i].y, kSpotZ});
    auto* trigger = spot->AddComponent<SphereCollider>();
    // A trigger reports the overlap with a tool without pushing it away.
    trigger->isTrigger = true;
    // The mist sphere has radius 0.4 and lies at the same depth, so it touches a spot once their
    // centres are less than 0.85 apart on the glass.
    trigger->radius = 0.45f;
    auto* foam = spot->AddComponent<WindowGameFoamManager>();
    // Gives neighbouring spots slightly different values in a repeating cycle of 0.3, 0.35 and
    // 0.4; spot 4, for example, gets 0.35.
    foam->foamDestroySpeed = 0.3f + 0.05f * float(i % 3);
    // The first child is the foam: a soft white cluster.
    GameObject* cluster = GameObject::Create("Foam", spot->transform());
    // The first entry is the centre puff, and the loop below relies on that for its size and
    // depth.
    const vec2 puffs[] = {{0, 0}, {0.3f, 0.15f}, {-0.28f, 0.12f}, {0.1f, -0.28f}, {-0.18f, -0.22f}};
    // Puffs are discs facing the glass, stacked towards the viewer with the big centre one nearest: sixteen
    // clusters of squashed balls cost more triangles than the rest of the scene.
    for (int p = 0; p < 5; ++p) {
      // The centre puff is larger so that the four smaller ones look like bulges on its edge.
      float size = p == 0 ? 0.62f : 0.42f;
      // Puffs 1 to 4 lie 0.012 to 0.048 in front of the spot and the centre one 0.06, so no two
      // discs share a plane.
      GameObject* puff = props::GlowPiece(P::Cylinder, "Puff", cluster->transform(), vec3(puffs[p], -0.012f * float(p == 0 ? 5 : p)),
                                          vec3(size, 0.004f, size), p % 2 ? kFoam : kFoamShade);
      // A cylinder's flat faces point along y; the quarter turn makes them face the camera.
      puff->transform()->SetLocalRotation(math::Euler(90, 0, 0));
    }
    // The manager gets the cluster, not the spot, so the visible foam can change while the
    // collider stays as it is.
    foam->foamObject = cluster;
  }
  control.foamHolder = holder->transform();
}

// Makes a one-shot effect that stays idle until something plays it; colours, count and place are
// the parts that vary.
ParticleSystem* Burst(const std::string& name, Transform* parent, vec3 at, Color a, Color b, int count) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles({-90, 0, 0});
  auto* fx = go->AddComponent<ParticleSystem>();
  fx->playOnAwake = false;
  fx->loop = false;
  fx->duration = 0.8f;
  // With no steady rate, the particles come from the single burst at time 0. They live at most 1.1
  // seconds, so the effect is gone soon after its 0.8 second duration.
  fx->rateOverTime = 0;
  fx->bursts.push_back({0, count});
  fx->startLifetime = MinMax(0.6f, 1.1f);
  fx->startSpeed = MinMax(1.5f, 3.5f);
  fx->startSize = MinMax(0.12f, 0.25f);
  fx->startColor = MinMaxColor(a, b);
  fx->gravityModifier = 0.3f;
  fx->shapeAngle = 60;
  fx->shapeRadius = 1.5f;
  return fx;
}

// Hangs both tools under one holder, so moving the holder moves whichever tool is out. The level
// gets pointers to bottle and cleaner for the change from spraying to wiping; the holder's manager
// gets the spray parts.
void BuildTools(Transform* level, WindowGameLevel& control) {
  GameObject* holderObject = GameObject::Create("ToolHolder", level);
  // Parked below the glass until the first touch, clear of every spot.
  holderObject->transform()->SetLocalPosition({0, 0.4f, kSpotZ - 0.4f});
  auto* holder = holderObject->AddComponent<WindowGameSprayManager>();
  // The camera sits at its own z and looks straight ahead, so this distance brings the holder back
  // to the parked depth of kSpotZ - 0.4. Changing one without the other would shift the tools in
  // depth.
  holder->zDistance = kToolDepth;
  Transform* h = holderObject->transform();
  // The bottle sits below and right of the finger so the mist at the fingertip stays in sight.
  GameObject* bottle = GameObject::Create("SprayBottle", h);
  Transform* b = bottle->transform();
  props::Piece(P::Cylinder, "Body", b, {0.42f, -0.75f, -0.3f}, {0.36f, 0.3f, 0.36f}, Color::FromHex(0x3DA5F5));
  props::Piece(P::Cube, "Head", b, {0.42f, -0.33f, -0.3f}, {0.26f, 0.2f, 0.26f}, Color::White());
  props::Piece(P::Cube, "Nozzle", b, {0.25f, -0.28f, -0.25f}, {0.18f, 0.07f, 0.07f}, Color::White());
  props::Piece(P::Cube, "Trigger", b, {0.3f, -0.45f, -0.3f}, {0.06f, 0.2f, 0.08f}, Color::FromHex(0xE2574C));
  // A child of the bottle, so switching the bottle off also takes the spray collider and the
  // particles out of play.
  GameObject* mist = GameObject::Create("Mist", b);
  // The tag has to be on the object that carries the collider, as it is for the cleaner, because
  // bottle and squeegee are told apart by it.
  mist->tag = WindowGameFoamManager::kSprayTag;
  // Cancels the holder's offset of -0.4, which puts the centre of the mist exactly on the plane of
  // the spots.
  mist->transform()->SetLocalPosition({0, 0, 0.4f});
  auto* spray = mist->AddComponent<SphereCollider>();
  spray->radius = 0.4f;
  auto* particle = mist->AddComponent<ParticleSystem>();
  // The spray is continuous but starts silent. At 40 particles a second, each living 0.3 seconds
  // at most, about a dozen are in the air at once.
  particle->playOnAwake = false;
  particle->loop = true;
  particle->rateOverTime = 40;
  particle->startLifetime = MinMax(0.15f, 0.3f);
  particle->startSpeed = MinMax(0.4f, 1.0f);
  particle->startSize = MinMax(0.06f, 0.14f);
  particle->startColor = MinMaxColor(Color(0.85f, 0.95f, 1, 0.9f), Color::White());
  particle->shapeAngle = 40;
  particle->shapeRadius = 0.15f;
  holder->sprayBottle = bottle;
  holder->sprayCollider = spray;
  holder->sprayParticle = particle;
  control.sprayBottle = bottle;
  // The cleaning tool: a squeegee, out once the spraying is done.
  GameObject* cleaner = GameObject::Create("Cleaner", h);
  cleaner->tag = WindowGameFoamManager::kCleanerTag;
  // Together with the holder's offset the blade is 0.1 in front of the spots, so it is drawn over
  // the foam it wipes.
  cleaner->transform()->SetLocalPosition({0, 0, 0.3f});
  props::Piece(P::Cube, "Blade", cleaner->transform(), {0, 0, 0}, {0.55f, 0.1f, 0.06f}, Color::FromHex(0x2B2F3A));
  props::Piece(P::Cube, "Sponge", cleaner->transform(), {0, 0.07f, -0.02f}, {0.52f, 0.08f, 0.08f},
               Color::FromHex(0xFFD447));
  props::Piece(P::Cylinder, "Handle", cleaner->transform(), {0.08f, -0.22f, -0.06f}, {0.05f, 0.2f, 0.05f},
               Color::FromHex(0xE2574C), {0, 0, -20});
  auto* wipe = cleaner->AddComponent<BoxCollider>();
  // A depth of 0.4 makes the box reach from 0.3 in front of the spots to 0.1 behind their centres,
  // so the wipe meets them despite the blade's offset.
  wipe->size = {0.55f, 0.3f, 0.4f};
  // The level starts with the bottle out. With both tools active, one stroke would spray and wipe
  // at once.
  cleaner->SetActive(false);
  control.cleaner = cleaner;

  GameObject* dropper = GameObject::Create("ColliderDropper", level);
  dropper->AddComponent<WindowGameColliderSpawner>();
  // Both effects are placed nearer to the camera than the tool holder, so neither glass nor tools
  // hide them. This one starts at mid-glass; the win burst starts at the lower edge and has more
  // than twice the particles.
  control.midGameParticle = Burst("MidGameFx", level, {0, 5.3f, kSpotZ - 0.5f}, Color::White(),
                                  Color::FromHex(0xBFE3F5), 40);
  control.winParticle = Burst("WinFx", level, {0, 2.4f, kSpotZ - 0.6f}, Color::FromHex(0xFFD447),
                              Color::FromHex(0x3DA5F5), 90);
}

// The builder keeps its own copy of the layout, because it runs when a level is created, long
// after this call has returned.
void RegisterLevel(const Layout& layout) {
  Templates::Register(layout.name, [layout](GameObject& root) {
    // Comes first, since the helpers below write into this component.
    auto* control = root.AddComponent<WindowGameLevel>();
    Transform* level = root.transform();
    BuildNose(level);
    BuildSurroundings(level, layout, *control);
    BuildDirtAndSpots(level, layout, *control);
    BuildTools(level, *control);
  });
}

// Builds the hint canvas under the game's root and links it both ways: the panel knows its fade
// group and text holder, and the game knows the canvas object.
void BuildHint(GameObject& root, WindowGame& game) {
  ui::Canvas* canvas = ui::Canvas::Create("WindowGamePanel", 6);
  canvas->transform()->SetParent(root.transform(), false);
  auto* group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();
  // Lets touches pass through, so a drag that starts on the hint still reaches the glass.
  group->blocksRaycasts = false;
  auto* panel = canvas->gameObject()->AddComponent<WindowGamePanel>();
  panel->canvasGroup = group;
  ui::RectTransform* holder = props::HintBand(canvas->rectTransform(), "TutorialHolder",
                                              "Drag to spray the glass,\nthen wipe the foam away!", 0.5f, -120, 230, 62);
  panel->tutorial_holder = holder->gameObject();
  game.windowPanel = canvas->gameObject();
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The grids give 12, 16 and 15 spots, and only the second level has the jet bridge.
const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
      {"WindowLevel_Stand",
       Grid(4, 3, -2.1f, 2.1f, 3.5f, 7.3f, 0.15f),
       {{-2.2f, 6.6f, 2.4f, 1.8f}, {1.9f, 4.1f, 2.8f, 2.0f}, {-1.0f, 3.6f, 2.2f, 1.4f}, {2.3f, 7.0f, 1.8f, 1.6f},
        {0.2f, 5.6f, 1.6f, 1.2f}, {-2.6f, 4.5f, 1.5f, 1.9f}},
       false},
      {"WindowLevel_Gate",
       Grid(4, 4, -2.05f, 2.05f, 3.3f, 7.6f, 0.2f),
       {{-1.8f, 7.1f, 3.0f, 1.4f}, {2.0f, 5.2f, 2.4f, 2.6f}, {-2.3f, 4.2f, 2.0f, 2.2f}, {0.6f, 3.5f, 2.6f, 1.1f},
        {-0.4f, 6.0f, 1.4f, 1.6f}, {2.6f, 7.4f, 1.4f, 1.0f}, {-2.9f, 6.0f, 1.0f, 1.2f}},
       true},
      {"WindowLevel_Hangar",
       Grid(5, 3, -2.15f, 2.15f, 3.4f, 7.4f, 0.1f),
       {{0, 6.8f, 4.0f, 1.6f}, {-2.2f, 4.0f, 2.6f, 1.8f}, {2.1f, 4.6f, 2.2f, 2.4f}, {-0.6f, 5.0f, 1.6f, 1.4f},
        {1.2f, 7.6f, 1.6f, 0.8f}},
       false},
  };
  return layouts;
}

}  // namespace

void RegisterWindowGameTemplates() {
  RegisterKeyTemplate();
  // A bare collider without a mesh, so instances of it cannot be seen.
  Templates::Register("ColliderSphere", [](GameObject& root) { root.AddComponent<SphereCollider>()->radius = 0.3f; });
  Templates::Register(WindowGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = WindowGame::kDisplayName;
    info.levelsPath = "_data/window_game_levels";
    info.colorsPath = "_data/window_game_colors";
    info.cameraPosition = kCameraPosition;
    // With no rotation the view runs along +z, which is why kToolDepth can be a plain difference
    // of z values.
    info.cameraEuler = {0, 0, 0};
    info.fieldOfView = 60;
    // The hint needs the game component that this call returns, so it is built afterwards.
    auto& game = BuildSubGameTemplate<WindowGame>(root, info);
    BuildHint(root, game);
  });
  for (const Layout& layout : Layouts()) RegisterLevel(layout);
}

}  // namespace airside::game
