/*
 * Registers builders under template names, each filling the root it is handed: the commuter looks,
 * the vehicle, the key, the sub-game and its stops. The pieces meet by name, as the game is given
 * the vehicle and key template names and each person a list of look names. Layers tie the walking
 * together: the nav surface on the game root gathers the ground of a stop and the floor of a
 * vehicle, so layers, agent sizes and heights must agree across the builders. Stops list their
 * crowd in CommutersLevel, and the vehicle keeps its seats, parts and door for
 * CommutersVehicle::SetGameParameters to pass on.
 */
#include "game/games/passenger/commuters/commuters_templates.h"

#include <string>
#include <vector>

#include "engine/content/templates.h"
#include "engine/kits/bulge_deformer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/games/common/key_object.h"
#include "game/ui/ui_panel.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/passenger/commuters/commuters_game.h"
#include "game/games/passenger/commuters/commuters_level.h"
#include "game/games/passenger/commuters/commuters_nav_surface_controller.h"
#include "game/games/passenger/commuters/commuters_passenger.h"
#include "game/games/passenger/commuters/commuters_vehicle.h"
#include "game/games/passenger/commuters/rating_pop.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// Layers: what people walk on, what they never walk through, and the people themselves (neither).
constexpr int kWalkLayer = 11;
// The vehicle's parts go on this layer, and the nav surface turns it into its obstacle mask, 1u <<
// 12.
constexpr int kBlockLayer = 12;
// Neither nav mask contains this bit, so a standing commuter or the boarding trigger neither adds
// floor to the mesh nor cuts a hole in it.
constexpr int kPeopleLayer = 13;
// The capsule of a commuter; its look is drawn this far below... and built this far up, so feet meet ground.
constexpr float kCapsuleHeight = 0.9f;
// Comes to 1.8 for a capsule of 0.9.
constexpr float kLookLift = 2 * kCapsuleHeight;
// Both names are used twice, to register the template and to fill the game's vehicleObject and
// key, and the two uses have to match.
const char* kVehicle = "Commuters_Bus";
const char* kKey = "Commuters_Key";

// One outfit: hat and bag each add a piece, tall stretches the figure by a tenth.
struct Look {
  unsigned coat, trousers, hair;
  bool hat, bag, tall;
};
// A row reads coat, trousers, hair, hat, bag, tall: the first one has normal height, a bag and no
// hat. A new row needs no other edit, because the count is taken from the array.
const Look kLooks[] = {{0xE2574C, 0x27304A, 0x3B2A20, false, true, false},  {0x3D6FB6, 0x4A4A4A, 0xE8C07A, false, false, true},
                       {0xF2A33A, 0x2E3440, 0x1F1A17, true, false, false},  {0x2F8F83, 0x5B4A3A, 0x8A5A3A, false, true, true},
                       {0x7A5CC7, 0x27304A, 0x111111, false, false, false}, {0xF4F1EA, 0x3D6FB6, 0xB5562B, true, true, false},
                       {0x8CCB6B, 0x39405A, 0x3B2A20, false, false, true},  {0xD94F8C, 0x2E3440, 0xE8C07A, false, true, false},
                       {0x6D8FB3, 0x4A3A2A, 0x5A3A2A, true, false, true}};
constexpr int kLookCount = int(std::size(kLooks));

// Registration and the lists given to people both take their names from here, so index 3 is
// Commuter_Look3 in both.
std::string LookName(int i) { return "Commuter_Look" + std::to_string(i); }

void RegisterLooks() {
  for (int i = 0; i < kLookCount; ++i) {
    // Copied and captured by value, since the builder may run long after this turn of the loop has
    // ended.
    Look look = kLooks[i];
    Templates::Register(LookName(i), [look](GameObject& root) {
      Transform* t = props::Marker("Figure", root.transform(), {0, kLookLift, 0});
      // Stretches heights but not widths: the head centre of a tall figure rises from 1.45 to
      // 1.595 while the head stays 0.3 across.
      float h = look.tall ? 1.1f : 1.0f;
      props::Piece(P::Cylinder, "Legs", t, {0, 0.35f * h, 0}, {0.34f, 0.35f * h, 0.28f}, Color::FromHex(look.trousers));
      props::Piece(P::Capsule, "Coat", t, {0, 0.95f * h, 0}, {0.48f, 0.42f * h, 0.36f}, Color::FromHex(look.coat));
      props::Piece(P::Sphere, "Head", t, {0, 1.45f * h, 0}, vec3(0.3f), Color::FromHex(0xF1C7A5));
      props::Piece(P::Sphere, "Hair", t, {0, 1.53f * h, -0.03f}, {0.32f, 0.2f, 0.32f}, Color::FromHex(look.hair));
      if (look.hat) props::Piece(P::Cylinder, "Hat", t, {0, 1.66f * h, 0}, {0.34f, 0.06f, 0.34f}, Color::FromHex(0x27304A));
      if (look.bag) props::Piece(P::Cube, "Bag", t, {0.27f, 0.8f * h, 0}, {0.1f, 0.32f, 0.26f}, Color::FromHex(0x9C6B4E));
    });
  }
}

std::vector<std::string> Characters() {
  std::vector<std::string> names;
  for (int i = 0; i < kLookCount; ++i) names.push_back(LookName(i));
  return names;
}

// A person: agent, capsule and a kinematic body (so that a burst can throw the ones aboard).
CommutersPassenger* Person(const std::string& name, Transform* parent, vec3 at) {
  // Serves the crowd at a stop and the seats of a vehicle alike, so a change here alters both. The
  // position is local to the parent, with y 0 at ground level.
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(kPeopleLayer);
  go->transform()->SetLocalPosition(at);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->radius = 0.28f;
  // With the centre at 0.55 the capsule spans 0.1 to 1.0 above the ground.
  capsule->height = kCapsuleHeight;
  // Clear of the ground: a capsule resting on it would be a contact to work out every physics step.
  capsule->center = {0, kCapsuleHeight / 2 + 0.1f, 0};
  auto* body = go->AddComponent<Rigidbody>();
  // While this is set, physics does not push the person about and the mass has no effect; both
  // change once the flag is cleared.
  body->isKinematic = true;
  body->mass = 5;
  auto* agent = go->AddComponent<NavMeshAgent>();
  // Radius and height repeat agentRadius and agentHeight of the nav surface. An agent wider than
  // the mesh was built for would overlap the walls along its edges.
  agent->radius = 0.28f;
  agent->height = 1.7f;
  agent->speed = 3.2f;
  agent->acceleration = 20;
  auto* person = go->AddComponent<CommutersPassenger>();
  // Seat or commuter, everyone gets the same full list; which look is worn is not settled here.
  person->characters = Characters();
  return person;
}

// Builds a piece that rides along with the vehicle but has a body of its own, so that it can come
// loose later.
GameObject* Part(const char* name, Transform* parent, P type, vec3 at, vec3 scale, Color color, vec3 euler = vec3(0)) {
  GameObject* go = props::Piece(type, name, parent, at, scale, color, euler);
  go->SetLayer(kBlockLayer);
  auto* box = go->AddComponent<BoxCollider>();
  // Off for the ride, as the body is kinematic. A part that is to tumble needs both switched:
  // without the collider it would fall through the ground.
  box->SetEnabled(false);
  auto* body = go->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->mass = 3;
  return go;
}

void RegisterVehicle() {
  Templates::Register(kVehicle, [](GameObject& root) {
    auto* vehicle = root.AddComponent<CommutersVehicle>();
    Transform* v = root.transform();
    const Color paint = Color::FromHex(0xF2C230), trim = Color::FromHex(0x27304A), glass = Color::FromHex(0x9ED8F5);
    // The body swells as it fills.
    GameObject* body = props::PalettePiece(P::Capsule, "Body", v, {0, 1.25f, 0}, {2.3f, 3.1f, 2.1f}, PaletteSlot::player,
                                           {90, 0, 0});
    // The body is handed on as the deformer and stays out of vehicleParts, which holds the
    // windows, roof, sign, bumpers and wheels.
    auto* swell = body->AddComponent<BulgeDeformer>();
    swell->strength = 2.5f;
    vehicle->deformer = swell;
    vehicle->vehicleParts.push_back(Part("Windows", v, P::Cube, {0, 1.6f, -0.3f}, {2.36f, 0.55f, 4.6f}, glass));
    vehicle->vehicleParts.push_back(Part("Roof", v, P::Cube, {0, 2.42f, 0}, {1.5f, 0.16f, 4.2f}, paint));
    vehicle->vehicleParts.push_back(Part("Sign", v, P::Cube, {0, 2.6f, 2.2f}, {1.2f, 0.3f, 0.12f}, trim));
    vehicle->vehicleParts.push_back(Part("BumperFront", v, P::Cube, {0, 0.35f, 3.15f}, {2.2f, 0.3f, 0.2f}, trim));
    vehicle->vehicleParts.push_back(Part("BumperRear", v, P::Cube, {0, 0.35f, -3.15f}, {2.2f, 0.3f, 0.2f}, trim));
    // One wheel per corner, 1.1 to the side and 2 along, rolled by 90 degrees so that the
    // cylinder's axis points sideways. They bring vehicleParts to nine entries.
    for (float x : {-1.1f, 1.1f})
      for (float z : {-2.0f, 2.0f})
        vehicle->vehicleParts.push_back(
            Part("Wheel", v, P::Cylinder, {x, 0.38f, z}, {0.7f, 0.15f, 0.7f}, Color::FromHex(0x1F232B), {0, 0, 90}));
    // The door slides out, then along the side.
    Transform* hinge = props::Marker("DoorHinge", v, {1.18f, 1.1f, 1.3f});
    // The door sits at zero under its marker, so its local position is simply its offset from the
    // closed place.
    GameObject* door = props::Piece(P::Cube, "Door", hinge, {0, 0, 0}, {0.1f, 1.8f, 1.1f}, trim);
    vehicle->vehicleDoor = door->transform();
    vehicle->explosionCenter = props::Marker("ExplosionCenter", v, {0, 0.6f, 0});
    // What the crowd walks to, and the boarding trigger in the doorway.
    vehicle->destinations.push_back(props::Marker("DoorPoint0", v, {0.45f, 0, 1.05f}));
    // The two points lie 0.25 behind and 0.3 ahead of the door's centre at z 1.3, which gives
    // walkers two places to head for within the opening.
    vehicle->destinations.push_back(props::Marker("DoorPoint1", v, {0.45f, 0, 1.6f}));
    GameObject* board = GameObject::Create("BoardingTrigger", v);
    board->tag = "Obstacle";
    board->SetLayer(kPeopleLayer);
    board->transform()->SetLocalPosition({0.55f, 0.9f, 1.3f});
    auto* trigger = board->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // Reaches x 0.1 to 1.0, y 0 to 1.8 and z 0.6 to 2.0. Both door points are inside, so a walker
    // who arrives there touches the trigger; check this box when moving them.
    trigger->size = {0.9f, 1.8f, 1.4f};
    GameObject* floor = GameObject::Create("Floor", v);
    floor->SetLayer(kWalkLayer);
    // Half the thickness of 0.3 below zero puts the top at y 0, level with the ground of the stop,
    // the seats and the door points. A step between the two floors could split the nav mesh at the
    // door.
    floor->transform()->SetLocalPosition({0, -0.15f, 0});
    auto* deck = floor->AddComponent<BoxCollider>();
    deck->size = {2.2f, 0.3f, 6.2f};
    vehicle->floor = deck;
    // Ten seats, two by two from the back.
    for (int i = 0; i < 10; ++i) {
      // Seats 0 and 1 share the rear row at z -2.6, seats 8 and 9 the front one at z 0.2. With a
      // radius of 0.28 the front pair ends at 0.48, short of the boarding trigger that begins at
      // 0.6.
      float x = i % 2 ? 0.5f : -0.5f;
      float z = -2.6f + float(i / 2) * 0.7f;
      // The length of this list becomes the capacity in SetGameParameters, and its order decides
      // which seats are taken on arrival, the rear ones first.
      vehicle->onboardPassengers.push_back(Person("Seat" + std::to_string(i), v, {x, 0, z}));
    }
  });
}

// The KeyObject sits on the root and the gold pieces below it, so moving or scaling the root takes
// the whole key along.
void RegisterKey() {
  Templates::Register(kKey, [](GameObject& root) {
    root.AddComponent<KeyObject>();
    const Color gold = Color::FromHex(0xFFC83D);
    props::GlowPiece(P::Cylinder, "Bow", root.transform(), {0, 0.08f, 0}, {0.12f, 0.02f, 0.12f}, gold, {90, 0, 0});
    props::GlowPiece(P::Cube, "Shaft", root.transform(), {0, -0.05f, 0}, {0.03f, 0.18f, 0.03f}, gold);
    props::GlowPiece(P::Cube, "Bit", root.transform(), {0.03f, -0.12f, 0}, {0.05f, 0.03f, 0.03f}, gold);
  });
}

// ---- stops ----

struct Stop {
  std::string name;
  // Heads in the crowd, laid out four to a row: 14 gives three full rows and two people in a
  // fourth.
  int waiting;
  bool rain;  // a shelter roof and puddles instead of trees
};

// Only the Ground box is put on the walk layer here; the road, pavement and shelter are dressing
// laid over it.
void BuildStop(GameObject& root, const Stop& stop) {
  auto* level = root.AddComponent<CommutersLevel>();
  Transform* t = root.transform();
  GameObject* ground = GameObject::Create("Ground", t);
  ground->SetLayer(kWalkLayer);
  // Only the stretch people can walk on: the surface is rebuilt every second, its cost grows with the area.
  ground->transform()->SetLocalPosition({3.25f, -0.5f, 0});
  // One unit high and centred at y -0.5, so its top is y 0. It covers x -1.5 to 8 and z -8 to 8,
  // which takes in the docking place as well as the waiting area.
  ground->AddComponent<BoxCollider>()->size = {9.5f, 1, 16};
  props::PalettePiece(P::Cube, "Road", t, {0, -0.02f, 0}, {4.6f, 0.04f, 60}, PaletteSlot::obstacle);
  // Thirteen dashes from z -24 to 24; each is 2 long and they start 4 apart, which leaves gaps of
  // 2.
  for (int i = -6; i <= 6; ++i)
    props::Piece(P::Cube, "Lane", t, {-1.9f, 0.01f, float(i) * 4}, {0.12f, 0.02f, 2}, Color::White());
  // Meets the road at x 2.3, where the kerb covers the seam. The tops are stacked by hundredths,
  // road 0, pavement 0.01, waiting area 0.03, because faces at one height would flicker.
  props::PalettePiece(P::Cube, "Pavement", t, {5.6f, -0.01f, 0}, {6.6f, 0.04f, 60}, PaletteSlot::safe);
  props::Piece(P::Cube, "Kerb", t, {2.35f, 0.02f, 0}, {0.2f, 0.06f, 60}, Color::FromHex(0xD7DBE3));
  // The waiting area, painted, with its shelter and sign.
  props::PalettePiece(P::Cube, "WaitingArea", t, {4.6f, 0.02f, 0.8f}, {4.2f, 0.02f, 7.2f}, PaletteSlot::ground);
  props::Piece(P::Cube, "ShelterBack", t, {7.4f, 1.2f, 0.8f}, {0.12f, 2.4f, 5}, Color(0.75f, 0.85f, 0.95f, 1));
  props::Piece(P::Cube, "ShelterRoof", t, {6.9f, 2.45f, 0.8f}, {1.4f, 0.1f, 5.4f}, Color::FromHex(0x3D6FB6));
  props::Piece(P::Cube, "Bench", t, {7.0f, 0.45f, 0.8f}, {0.5f, 0.1f, 3}, Color::FromHex(0x9C6B4E));
  props::Piece(P::Cylinder, "SignPole", t, {2.7f, 1.2f, -2.6f}, {0.08f, 1.2f, 0.08f}, Color::FromHex(0xB8BCC6));
  props::Piece(P::Cylinder, "Sign", t, {2.7f, 2.5f, -2.6f}, {0.6f, 0.05f, 0.6f}, Color::FromHex(0x2F8F83), {0, 0, 90});
  props::Label("SignText", t, "BUS", {2.64f, 2.5f, -2.6f}, 0.22f, Color::White(), {0, -90, 0});
  if (stop.rain) {
    for (vec3 p : {vec3(5, 0.03f, -4), vec3(3.6f, 0.03f, 5), vec3(6.5f, 0.03f, 6.5f)})
      props::Piece(P::Cylinder, "Puddle", t, p, {1.2f, 0.01f, 0.8f}, Color::FromHex(0x7FA8C9));
  } else {
    for (vec3 p : {vec3(8.5f, 0, -5), vec3(8.5f, 0, 7)}) {
      props::Piece(P::Cylinder, "Trunk", t, p + vec3(0, 0.8f, 0), {0.25f, 0.8f, 0.25f}, Color::FromHex(0x7A5230));
      props::Piece(P::Sphere, "Crown", t, p + vec3(0, 2.1f, 0), vec3(1.8f), Color::FromHex(0x4FA86A));
    }
  }
  // The crowd, in loose rows over the waiting area.
  for (int i = 0; i < stop.waiting; ++i) {
    // Every second row is shifted by 0.3 so that people do not stand in straight files: commuter 5
    // is second in the second row, at x 4.25 and z -1.25. Up to 28 fit on the paint; an eighth row
    // would stand at z 4.45, past its edge at 4.4.
    float x = 3.1f + float(i % 4) * 0.85f + (i / 4 % 2 ? 0.3f : 0);
    float z = -2.2f + float(i / 4) * 0.95f;
    level->passengers.push_back(Person("Commuter" + std::to_string(i), t, {x, 0, z}));
  }
}

// Fills the game's availableVehicleImages and tutorial, so it needs the game component to exist
// already.
void BuildPanel(GameObject& root, CommutersGame& game) {
  ui::CanvasGroup* group = BuildOwnPanelCanvas(root, "CommutersPanel");
  auto* panel = group->gameObject()->AddComponent<Mirel::UI::UIPanel>();
  panel->canvasGroup = group;
  ui::RectTransform* area = group->GetComponent<ui::RectTransform>();
  const vec2 icon{150, 84};
  const float gap = 36;
  for (int i = 0; i < CommutersGame::kMostVehicles; ++i) {
    ui::RectTransform* slot = ui::RectTransform::Create("Vehicle" + std::to_string(i), area);
    slot->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Offsets run -186, 0, 186 for the first three slots. The 1 taken from the index centres a row
    // of exactly three, so another kMostVehicles needs another number here. The height is measured
    // down from the top edge.
    slot->anchoredPosition = {(float(i) - 1) * (icon.x + gap), -390};
    slot->sizeDelta = icon;
    auto* back = slot->gameObject()->AddComponent<ui::Image>();
    back->color = Color(0.1f, 0.15f, 0.25f, 0.45f);
    back->cornerRadius = 22;
    back->outline = true;
    back->outlineColor = Color::White();
    back->outlineWidth = 5;
    // The icons are for show and must not catch the finger that holds to board.
    back->raycastTarget = false;
    ui::RectTransform* fillRect = ui::RectTransform::Create("Fill", slot);
    fillRect->SetAnchors({0, 0}, {1, 1});
    // Stretched over the slot and 16 smaller each way, which leaves 134 by 68 and a rim of 8
    // around the fill.
    fillRect->sizeDelta = {-16, -16};
    auto* fill = fillRect->gameObject()->AddComponent<ui::Image>();
    fill->color = Color::FromHex(0xF2C230);
    fill->cornerRadius = 16;
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    // Starts empty; the bar grows sideways as this goes from 0 to 1.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    // Pushed in slot order, so an index in the list is also the place from the left.
    game.availableVehicleImages.push_back(fill);
  }
  // More than a text: CommutersStrategy::Docked takes this plate becoming active as the sign that
  // the vehicle has arrived, so showing it earlier would make the bot press too soon.
  game.tutorial = BuildHintPlate(area, "Tutorial", "Hold to let them board,\nlift to send the bus off", 260, {880, 200});
  group->gameObject()->SetActive(true);
  group->alpha = 1;
}

}  // namespace

// Has to run before any of these names is instantiated. The builders do their work later, when a
// template is asked for.
void RegisterCommutersTemplates() {
  RegisterLooks();
  RegisterVehicle();
  RegisterKey();
  Templates::Register(CommutersGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = CommutersGame::kDisplayName;
    info.levelsPath = "_data/commuters_levels";
    info.colorsPath = "_data/commuters_colors";
    // Over the kerb from behind the vehicle's arrival: the bus, the door and the whole waiting area.
    info.cameraPosition = {3.7f, 14.6f, -11.6f};
    info.cameraEuler = {47, 0, 0};
    info.fieldOfView = 50;
    info.hasContinue = true;
    auto& game = BuildSubGameTemplate<CommutersGame>(root, info);
    game.vehicleObject = kVehicle;
    game.key = kKey;
    auto* surface = root.AddComponent<NavMeshSurface>();
    // The walkable boxes come from other templates, the stop's Ground and the vehicle's Floor, so
    // collecting this root's children alone could miss them.
    surface->collectObjects = NavMeshSurface::CollectObjects::All;
    surface->layerMask = 1u << kWalkLayer;
    surface->obstacleMask = 1u << kBlockLayer;
    surface->agentRadius = 0.28f;
    surface->agentHeight = 1.7f;
    // Half the agent radius, so the clearance kept from obstacles is two cells wide. Smaller cells
    // follow edges better but make each rebuild dearer.
    surface->cellSize = 0.14f;
    game.navSurface = surface;
    root.AddComponent<CommutersNavSurfaceController>()->navSurface = surface;
    Transform* r = root.transform();
    // All three markers have x 0, so going from one to the next is a straight run along the road.
    // With the dock at zero, vehicle and stop coordinates can be compared directly while both
    // roots sit at the origin.
    game.startTransform = props::Marker("VehicleStart", r, {0, 0, -26});
    game.dockTransform = props::Marker("VehicleDock", r, {0, 0, 0});
    game.endTransform = props::Marker("VehicleEnd", r, {0, 0, 34});
    // The barrier arm across the way to the door, down while nobody may board.
    GameObject* barrier = GameObject::Create("Barrier", r);
    // The post stands at the arm's near end: the arm is 3 long around z 1.3, the door's centre,
    // and so runs from -0.2 to 2.8.
    props::Piece(P::Cylinder, "Post", barrier->transform(), {2.6f, 0.5f, -0.2f}, {0.15f, 0.5f, 0.15f}, Color::White());
    props::Piece(P::Cube, "Arm", barrier->transform(), {2.6f, 0.9f, 1.3f}, {0.12f, 0.12f, 3}, Color::FromHex(0xE2574C));
    game.obstacle = barrier;
    GameObject* holder = GameObject::Create("OnboardStatus", r);
    holder->transform()->SetLocalPosition({1.4f, 4.2f, 0.5f});
    holder->AddComponent<RatingPop>();
    // Tilted by 47 degrees like the camera, so the word faces it squarely. The shadow hangs below
    // this label and inherits the tilt, but it has a text of its own that must be set to the same
    // word.
    game.onboardStatusText = props::Label("Rating", holder->transform(), "", {0, 0, 0}, 0.75f, Color::White(), {47, 0, 0});
    // A dark copy just behind and below the word: a yellow or green rating over the pale pavement still reads.
    game.onboardStatusShadow = props::Label("RatingShadow", game.onboardStatusText->transform(), "", {0.05f, -0.06f, 0.04f},
                                            0.75f, Color::FromHex(0x1B2336), {0, 0, 0});
    // Off until there is a rating to show; switching it on is what runs RatingPop::OnEnable.
    holder->SetActive(false);
    game.onboardStatusHolder = holder;
    BuildPanel(root, game);
    props::ConfettiBurst burst;
    GameObject* fx = GameObject::Create("WinFx", r);
    for (float z : {-1.5f, 2.0f}) props::Confetti("Confetti", fx->transform(), {0, 3, z}, {-90, 0, 0}, burst);
    // Kept off so that the confetti waits for the win.
    fx->SetActive(false);
    game.winFx = fx;
  });
  const Stop stops[] = {{"CommutersLevel_Square", 8, false},   {"CommutersLevel_Rain", 12, true},
                        {"CommutersLevel_Station", 16, false}, {"CommutersLevel_Market", 20, true},
                        {"CommutersLevel_Park", 14, false}};
  // Each builder captures its own copy of the stop, as the array is gone when this function
  // returns.
  for (const Stop& stop : stops) Templates::Register(stop.name, [stop](GameObject& root) { BuildStop(root, stop); });
}

}  // namespace airside::game
