/*
 * Builds the objects of the air dodge game in code and registers a builder for the game and one
 * for each sky. The game builder makes the plane, the finish gate, the panel and the win effect,
 * and leaves references to them in AirdodgeGame. A sky builder puts an AirdodgeLevel on its root
 * and fills it with loop spawners and birds. Colliders are told apart by the tags given here: the
 * bot dodges what is tagged Obstacle, and a loop spawner retires when it touches End.
 */
#include "game/games/flight/air_dodge/airdodge_templates.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/flight/air_dodge/airdodge_controller.h"
#include "game/games/flight/air_dodge/airdodge_game.h"
#include "game/games/flight/air_dodge/airdodge_game_panel.h"
#include "game/games/flight/air_dodge/airdodge_level.h"
#include "game/games/flight/air_dodge/airdodge_player_part.h"
#include "game/games/flight/air_dodge/airdodge_ring.h"
#include "game/games/flight/air_dodge/end_marker.h"
#include "game/games/flight/air_dodge/loop_spawner.h"
#include "game/games/flight/air_dodge/spawn_positioner.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// Obstacles wait out of sight (beyond the fog) until their first pass.
constexpr float kParked = 400;
const Color kGold = Color::FromHex(0xFFC83D);

// ---- the plane ----

AirdodgePlayerPart* Part(Transform* plane, AirdodgeController& controller, const char* name, vec3 at, vec3 size,
                         bool fuselage) {
  GameObject* go = GameObject::Create(name, plane);
  go->transform()->SetLocalPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  auto* part = go->AddComponent<AirdodgePlayerPart>();
  part->isFuselage = fuselage;
  part->planeTransform = plane;
  part->airdodgeController = &controller;
  controller.engineColliders.push_back(box);
  return part;
}

void BuildPlane(GameObject& root, AirdodgeGame& game) {
  GameObject* rig = GameObject::Create("Player", root.transform());
  auto* controller = rig->AddComponent<AirdodgeController>();
  // The finger is held this far below the plane: to bring the plane to y 2, the bot puts its
  // finger at y 0.8.
  controller->verticalOffset = 1.2f;
  GameObject* planeObject = GameObject::Create("Plane", rig->transform());
  Transform* plane = planeObject->transform();
  // Small enough that its wing tips stay on narrow (tall) screens at the edges of the flying window.
  plane->SetLocalScale(vec3(0.8f));
  controller->planeTransform = plane;
  controller->lookTransform = props::Marker("LookTarget", rig->transform(), {0, 0, 5});

  const Color body = Color::White(), wing = Color::FromHex(0xE2574C), trim = Color::FromHex(0x27304A);
  props::Piece(P::Capsule, "Body", plane, {0, 0, 0}, {0.42f, 0.95f, 0.42f}, body, {90, 0, 0});
  props::Piece(P::Cube, "Wing", plane, {0, -0.05f, 0.1f}, {2.5f, 0.08f, 0.5f}, wing);
  props::Piece(P::Cube, "Tailplane", plane, {0, 0.05f, -0.8f}, {0.95f, 0.06f, 0.28f}, wing);
  props::Piece(P::Cube, "Fin", plane, {0, 0.3f, -0.82f}, {0.06f, 0.45f, 0.3f}, wing);
  props::Piece(P::Cube, "Canopy", plane, {0, 0.2f, 0.35f}, {0.25f, 0.14f, 0.4f}, trim);
  props::Piece(P::Cylinder, "Spinner", plane, {0, 0, 0.98f}, {0.16f, 0.06f, 0.16f}, trim, {90, 0, 0});
  props::Piece(P::Cube, "Propeller", plane, {0, 0, 1.02f}, {0.9f, 0.07f, 0.02f}, trim);

  GameObject* trailObject = GameObject::Create("Trail", plane);
  trailObject->transform()->SetLocalPosition({0, 0, -1.0f});
  trailObject->transform()->SetLocalEulerAngles({0, 180, 0});
  auto* trail = trailObject->AddComponent<ParticleSystem>();
  trail->rateOverTime = 40;
  trail->startLifetime = MinMax(0.4f, 0.7f);
  trail->startSpeed = MinMax(0.5f, 1.0f);
  trail->startSize = MinMax(0.12f, 0.2f);
  trail->startColor = MinMaxColor(Color(1, 1, 1, 0.8f));
  trail->endAlpha = 0;
  trail->shapeAngle = 5;
  trail->shapeRadius = 0.05f;
  // Particles stay where they were emitted, so the trail bends behind the plane as it moves
  // sideways.
  trail->simulationSpace = ParticleSystem::Space::World;

  props::ConfettiBurst smoke;
  smoke.count = 40;
  smoke.duration = 1.5f;
  smoke.speed = MinMax(1, 3);
  smoke.size = MinMax(0.3f, 0.6f);
  smoke.gravity = -0.1f;
  smoke.coneAngle = 80;
  ParticleSystem* failSmoke = props::Confetti("FailFx", plane, {0, 0.2f, 0}, {-90, 0, 0}, smoke);
  failSmoke->startColor = MinMaxColor(Color(0.25f, 0.25f, 0.28f, 0.9f), Color(1, 0.45f, 0.1f, 0.9f));
  failSmoke->endAlpha = 0;
  GameObject* fail = failSmoke->gameObject();

  // The wing boxes run from 0.325 to 1.275 either side of the centre, just past the drawn wing's
  // 1.25. Scaled by 0.8 the tips come to 1.02, which the bot's half width of 1.05 covers, so a
  // wider wing needs a larger kPlaneHalf. Only the first part counts as the fuselage; the four
  // share one trail and one smoke effect.
  for (auto* part : {Part(plane, *controller, "Fuselage", {0, 0, 0.05f}, {0.44f, 0.44f, 2.0f}, true),
                     Part(plane, *controller, "WingL", {-0.8f, -0.05f, 0.1f}, {0.95f, 0.14f, 0.5f}, false),
                     Part(plane, *controller, "WingR", {0.8f, -0.05f, 0.1f}, {0.95f, 0.14f, 0.5f}, false),
                     Part(plane, *controller, "Tail", {0, 0.2f, -0.82f}, {0.95f, 0.5f, 0.3f}, false)}) {
    part->trail = trail;
    part->failFx = fail;
  }
  fail->SetActive(false);
  game.airdodgeController = controller;
}

// The gate stands idle until it is switched on: EndMarker's OnEnable then sets it ahead of the
// plane, so activating it is what releases it.
void BuildEndGate(GameObject& root, AirdodgeGame& game, Transform* plane) {
  GameObject* gate = GameObject::Create("EndGate", root.transform());
  gate->tag = "End";
  auto* box = gate->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->center = {0, 1, 0};
  // Reaches from -8 to 8 across and from -8 to 10 in height, wider than the window of balloons,
  // towers and rings, so those meet it wherever they fly. They catch it up from behind: 160 units
  // in a 5 second pass is 32 a second, against the gate's 120 / 6 = 20.
  box->size = {16, 18, 1};
  gate->AddComponent<EndMarker>()->plane = plane;
  Transform* g = gate->transform();
  for (float x : {-5.5f, 5.5f}) {
    props::Piece(P::Cylinder, "Pillar", g, {x, -2, 0}, {0.6f, 9, 0.6f}, Color::White());
    props::Piece(P::Sphere, "Lamp", g, {x, 7.2f, 0}, vec3(0.9f), kGold);
  }
  for (int i = 0; i < 10; ++i)
    props::Piece(P::Cube, "Check", g, {-4.95f + i * 1.1f, 6.3f, 0}, {1.1f, 1.1f, 0.2f},
                 i % 2 ? Color::FromHex(0x27304A) : Color::White());
  // The word hangs on its own banner above the chequered beam: on the beam it was too small to read from afar.
  props::Piece(P::Cube, "Banner", g, {0, 8.1f, 0}, {8.4f, 2.2f, 0.2f}, Color::FromHex(0x27304A));
  props::Label("Finish", g, "FINISH", {0, 8.1f, -0.15f}, 2.0f, Color::White());
  gate->SetActive(false);
  game.endObject = gate;
}

// x is a fraction of the bar's width: 0.07 of 760 puts the centre about 53 from the left end.
Mirel::UI::DisplayUI* LevelBadge(ui::RectTransform* bar, const char* name, float x) {
  ui::RectTransform* badge = ui::RectTransform::Create(name, bar);
  badge->SetAnchors({x, 0.5f}, {x, 0.5f});
  badge->sizeDelta = {110, 110};
  auto* disc = badge->gameObject()->AddComponent<ui::Image>();
  disc->color = Color::FromHex(0x3D6FB6);
  disc->cornerRadius = 55;
  disc->outline = true;
  disc->outlineColor = Color::White();
  disc->outlineWidth = 6;
  disc->raycastTarget = false;
  auto* display = badge->gameObject()->AddComponent<Mirel::UI::DisplayUI>();
  display->text = BuildPanelLabel(badge, "Number", "", 54);
  return display;
}

void BuildPanel(GameObject& root, AirdodgeGame& game) {
  ui::CanvasGroup* group = BuildOwnPanelCanvas(root, "AirdodgeGamePanel");
  auto* panel = group->gameObject()->AddComponent<AirdodgeGamePanel>();
  panel->canvasGroup = group;
  ui::RectTransform* area = group->GetComponent<ui::RectTransform>();

  ui::RectTransform* bar = ui::RectTransform::Create("Progress", area);
  bar->SetAnchors({0.5f, 1}, {0.5f, 1});
  bar->pivot = {0.5f, 1};
  // Below the round buttons down the right-hand side (settings, promotion), which reach 500 from the top.
  bar->anchoredPosition = {0, -540};
  bar->sizeDelta = {760, 110};
  ui::RectTransform* track = ui::RectTransform::Create("Track", bar);
  track->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Centred in the 760 bar, the track leaves 80 at each end. A badge reaches about 108 in, so it
  // covers the track's end by about 28.
  track->sizeDelta = {600, 44};
  auto* back = track->gameObject()->AddComponent<ui::Image>();
  back->color = Color(0.1f, 0.15f, 0.25f, 0.5f);
  back->cornerRadius = 22;
  back->raycastTarget = false;
  ui::RectTransform* fillRect = ui::RectTransform::Create("Fill", track);
  fillRect->SetAnchors({0, 0}, {1, 1});
  fillRect->sizeDelta = {-12, -12};
  auto* fill = fillRect->gameObject()->AddComponent<ui::Image>();
  fill->color = Color::FromHex(0x8BE06A);
  fill->cornerRadius = 16;
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  panel->fillBar = fill;
  panel->currentLevel = LevelBadge(bar, "CurrentLevel", 0.07f);
  panel->nextLevel = LevelBadge(bar, "NextLevel", 0.93f);

  game.airdodgeGamePanel = panel;
  game.tutorial = BuildHintPlate(area, "Tutorial", "Hold and drag to fly", -300, {820, 170});
}

// ---- skies ----

GameObject* Obstacle(Transform* level, const std::string& name, AirdodgeLevel& sky, float delay, float duration,
                     vec2 xRange, vec2 yRange) {
  // Shared start of everything that loops: the caller adds the shape, and the tag and collider
  // where it needs them. The object waits at the parked depth until RestartPosition moves it into
  // its window.
  GameObject* go = GameObject::Create(name, level);
  go->transform()->SetLocalPosition({0, 0, kParked});
  auto* spawner = go->AddComponent<LoopSpawner>();
  spawner->startDelay = delay;
  spawner->moveDuration = duration;
  spawner->xMaxSpawnPosition = xRange.y;
  spawner->yMinSpawnPosition = yRange.x;
  spawner->yMaxSpawnPosition = yRange.y;
  spawner->zSpawnPosition = 150;
  sky.loopSpawners.push_back(spawner);
  (void)xRange.x;
  return go;
}

void Balloon(Transform* level, AirdodgeLevel& sky, float delay, float duration, Color envelope) {
  GameObject* go = Obstacle(level, "Balloon", sky, delay, duration, {0, 1.8f}, {-2.0f, 3.4f});
  go->tag = "Obstacle";
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 1.0f;
  Transform* b = go->transform();
  props::Piece(P::Sphere, "Envelope", b, {0, 0, 0}, {2.1f, 2.4f, 2.1f}, envelope);
  props::Piece(P::Sphere, "Band", b, {0, 0, 0}, {2.16f, 0.5f, 2.16f}, Color::White());
  props::Piece(P::Cube, "Basket", b, {0, -1.65f, 0}, {0.55f, 0.45f, 0.55f}, Color::FromHex(0x9C6B4E));
  props::Piece(P::Cube, "RopeL", b, {-0.22f, -1.25f, 0}, {0.03f, 0.5f, 0.03f}, Color::FromHex(0x5B4A3A));
  props::Piece(P::Cube, "RopeR", b, {0.22f, -1.25f, 0}, {0.03f, 0.5f, 0.03f}, Color::FromHex(0x5B4A3A));
}

void Tower(Transform* level, AirdodgeLevel& sky, float delay, float duration) {
  // Rises from the ground far below; only its top reaches into the lower half of the flying window.
  GameObject* go = Obstacle(level, "Tower", sky, delay, duration, {0, 1.8f}, {-3.0f, 0.0f});
  go->tag = "Obstacle";
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  // A box 20 high centred at -10 runs from -20 up to 0, so the spawner's y is the height of the
  // tower's top: from -3 to 0. The mast and beacon stand above 0 and do not collide.
  box->center = {0, -10, 0};
  box->size = {1.3f, 20, 1.3f};
  Transform* t = go->transform();
  props::PalettePiece(P::Cylinder, "Shaft", t, {0, -10, 0}, {1.1f, 10, 1.1f}, PaletteSlot::obstacle);
  props::Piece(P::Cylinder, "Deck", t, {0, -0.4f, 0}, {1.8f, 0.35f, 1.8f}, Color::White());
  props::Piece(P::Cylinder, "Mast", t, {0, 0.4f, 0}, {0.12f, 0.5f, 0.12f}, Color::FromHex(0xB8BCC6));
  props::GlowPiece(P::Sphere, "Beacon", t, {0, 0.95f, 0}, vec3(0.3f), Color::FromHex(0xFF3B30));
}

void Ring(Transform* level, AirdodgeLevel& sky, float delay, float duration) {
  GameObject* go = Obstacle(level, "Ring", sky, delay, duration, {0, 1.6f}, {-1.8f, 2.6f});
  go->tag = "Ring";
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  // Much smaller than the hoop's 1.55, so the plane has to pass near the middle and not merely
  // clip the rim.
  sphere->radius = 0.55f;
  auto* ring = go->AddComponent<AirdodgeRing>();
  ring->col = sphere;
  GameObject* hoop = GameObject::Create("Hoop", go->transform());
  const int pieces = 16;
  const float radius = 1.55f;
  for (int i = 0; i < pieces; ++i) {
    float a = float(i) * 6.2831853f / float(pieces);
    // The long side follows the circle: i = 4 gives 90 degrees, a place at the top (0, 1.55) and a
    // turn of 180, so that segment lies level.
    props::GlowPiece(P::Cube, "Segment", hoop->transform(), {std::cos(a) * radius, std::sin(a) * radius, 0},
                     {0.62f, 0.18f, 0.18f}, kGold, {0, 0, glm::degrees(a) + 90});
  }
  // Only the hoop is hidden on collection. The root keeps flying with its spawner, and the sparkle
  // beside the hoop can still be seen.
  ring->ringObject = hoop;
  props::ConfettiBurst sparkle;
  sparkle.count = 30;
  sparkle.duration = 0.8f;
  sparkle.lifetime = MinMax(0.4f, 0.8f);
  sparkle.speed = MinMax(2, 5);
  sparkle.size = MinMax(0.1f, 0.2f);
  sparkle.gravity = 0;
  sparkle.coneAngle = 90;
  // The sparkle travels with the ring, which is still flying when it is collected.
  sparkle.worldSpace = false;
  ParticleSystem* fx = props::Confetti("GetRingFx", go->transform(), {0, 0, 0}, {0, 0, 0}, sparkle);
  fx->startColor = MinMaxColor(kGold, Color::White());
  fx->gameObject()->SetActive(false);
  ring->getRingFx = fx->gameObject();
}

// The y ranges, -14 to -7 or 9 to 14, keep clouds out of the flying window. With no collider they
// cannot be retired by the gate; a cloud goes when a pass ends with steering off.
void Cloud(Transform* level, AirdodgeLevel& sky, float delay, float duration, bool below) {
  // Scenery streaming past beside and below the window: no collider, nothing to dodge.
  GameObject* go = Obstacle(level, "Cloud", sky, delay, duration, {0, 16}, below ? vec2(-14, -7) : vec2(9, 14));
  Transform* c = go->transform();
  const Color white(1, 1, 1, 1);
  props::GlowPiece(P::Sphere, "Puff", c, {0, 0, 0}, {4, 2.2f, 3}, white);
  props::GlowPiece(P::Sphere, "Puff", c, {1.8f, -0.3f, 0.4f}, {3, 1.8f, 2.6f}, white);
  props::GlowPiece(P::Sphere, "Puff", c, {-1.9f, -0.4f, -0.3f}, {2.8f, 1.6f, 2.4f}, white);
}

// A bird is not a loop spawner: it makes one flight. SpawnPositioner keeps the depth given here
// and draws only x and y.
void Bird(Transform* birds, float z, float legSeconds) {
  GameObject* go = GameObject::Create("Bird", birds);
  go->tag = "Obstacle";
  go->transform()->SetLocalPosition({0, 0, z});
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 0.45f;
  auto* mover = go->AddComponent<SpawnPositioner>();
  mover->xMaxSpawnPosition = 1.8f;
  mover->yMinSpawnPosition = -2;
  mover->yMaxSpawnPosition = 3.4f;
  // Seconds for a leg, not a speed. The first leg ends at local z 1 and later ones repeat its
  // length, so a bird from 70 flies 69 units in 6 seconds, 11.5 a second, and one from 120 about
  // 19.8. Birds that start further away are faster, and those enabled together reach z 1 together.
  mover->moveSpeed = legSeconds;
  Transform* b = go->transform();
  const Color ink = Color::FromHex(0x2E3440);
  props::Piece(P::Sphere, "Body", b, {0, 0, 0}, {0.35f, 0.3f, 0.6f}, ink);
  props::Piece(P::Cube, "WingL", b, {-0.4f, 0.1f, 0}, {0.7f, 0.05f, 0.25f}, ink, {0, 0, 20});
  props::Piece(P::Cube, "WingR", b, {0.4f, 0.1f, 0}, {0.7f, 0.05f, 0.25f}, ink, {0, 0, -20});
  props::Piece(P::Cube, "Beak", b, {0, 0, -0.35f}, {0.08f, 0.08f, 0.15f}, Color::FromHex(0xF2A33A));
}

struct Sky {
  std::string name;
  // The counts also divide the pass into start delays, but only inside loops that run for a count
  // above zero, so a zero here divides nothing.
  int balloons, towers, rings;
  std::vector<float> birds;  // start depths
  float pass;                // seconds from the fog to the camera
};

void BuildSky(GameObject& root, const Sky& sky) {
  auto* level = root.AddComponent<AirdodgeLevel>();
  Transform* t = root.transform();
  // The ground far below, fading into the fog towards the horizon.
  props::PalettePiece(P::Plane, "Ground", t, {0, -30, 120}, {30, 1, 30}, PaletteSlot::ground);
  // Three columns at x -40, 0 and 40 in two rows at z 40 and 100, raised slightly so they do not
  // flicker against the ground.
  for (int i = 0; i < 6; ++i)
    props::PalettePiece(P::Cube, "Field", t, {float(i % 3) * 40 - 40, -29.9f, 40.f + float(i / 3) * 60}, {18, 0.1f, 26},
                        PaletteSlot::safe);
  const Color envelopes[] = {Color::FromHex(0xE2574C), Color::FromHex(0x3D6FB6), Color::FromHex(0xF2A33A),
                             Color::FromHex(0x7A5CC7)};
  // Counts on from balloons to towers, so they share one even stagger: Storm has 6 in 4.4 seconds,
  // one every 0.73. Their passes take the same time, so the gaps hold from pass to pass.
  int slot = 0;
  const int obstacles = sky.balloons + sky.towers;
  for (int i = 0; i < sky.balloons; ++i, ++slot)
    Balloon(t, *level, float(slot) * sky.pass / float(obstacles), sky.pass, envelopes[i % 4]);
  for (int i = 0; i < sky.towers; ++i, ++slot)
    Tower(t, *level, float(slot) * sky.pass / float(obstacles), sky.pass);
  // With two rings in a 5 second pass the delays are 0.6 and 3.1, which in the Balloons sky fall
  // between the obstacles at 0, 1.25, 2.5 and 3.75.
  for (int i = 0; i < sky.rings; ++i) Ring(t, *level, 0.6f + float(i) * sky.pass / float(sky.rings), sky.pass);
  for (int i = 0; i < 4; ++i) Cloud(t, *level, float(i) * 1.3f, sky.pass * 1.2f, i % 2 == 0);
  GameObject* birds = GameObject::Create("Birds", t);
  for (float z : sky.birds) Bird(birds->transform(), z, 6);
  level->birds = birds;
}

}  // namespace

void RegisterAirdodgeTemplates() {
  Templates::Register(AirdodgeGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = AirdodgeGame::kDisplayName;
    info.levelsPath = "_data/airdodge_levels";
    info.colorsPath = "_data/airdodge_colors";
    // Behind and level with the plane: it flies into the screen.
    info.cameraPosition = {0, 1, -10};
    info.cameraEuler = {0, 0, 0};
    info.fieldOfView = 60;
    info.hasContinue = true;
    auto& game = BuildSubGameTemplate<AirdodgeGame>(root, info);
    // The plane has to come first: the next call reads its transform through
    // game.airdodgeController, which is set in BuildPlane.
    BuildPlane(root, game);
    BuildEndGate(root, game, game.airdodgeController->planeTransform.Get());
    BuildPanel(root, game);
    props::ConfettiBurst burst;
    burst.count = 120;
    burst.speed = MinMax(3, 6);
    GameObject* fx = GameObject::Create("WinFx", root.transform());
    for (float x : {-2.5f, 2.5f}) props::Confetti("Confetti", fx->transform(), {x, -1, 6}, {-90, 0, 0}, burst);
    fx->SetActive(false);
    game.winFx = fx;
  });
  // In order: name, balloons, towers, rings, bird depths, pass time. A shorter pass is a faster
  // sky: 4.4 seconds instead of 5 raises the approach from 32 to about 36 units a second.
  const Sky skies[] = {{"AirdodgeLevel_Balloons", 4, 0, 2, {}, 5.0f},
                       {"AirdodgeLevel_Towers", 2, 2, 2, {}, 5.0f},
                       {"AirdodgeLevel_Birds", 3, 1, 2, {70, 95}, 4.8f},
                       {"AirdodgeLevel_Mixed", 3, 2, 2, {60, 110}, 4.6f},
                       {"AirdodgeLevel_Storm", 4, 2, 1, {80, 100, 120}, 4.4f}};
  // Captured by value: the array is gone once this function returns, and a reference would dangle
  // when the builder runs later.
  for (const Sky& sky : skies) Templates::Register(sky.name, [sky](GameObject& root) { BuildSky(root, sky); });
}

}  // namespace airside::game
