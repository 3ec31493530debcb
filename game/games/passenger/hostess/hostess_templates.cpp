// The cabin-service content: six dishes, travellers who can hold up an order, the attendant, and five cabin
// layouts (shelf order, seated travellers, the ordering seat) around one galley counter and tray.
#include "game/games/passenger/hostess/hostess_templates.h"

#include "engine/content/templates.h"
#include "engine/kits/outline.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/games/common/level_template.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/common/touch_drag.h"
#include "game/games/passenger/cabin/cabin_props.h"
#include "game/games/passenger/hostess/girl.h"
#include "game/games/passenger/hostess/hostess_food.h"
#include "game/games/passenger/hostess/hostess_game.h"
#include "game/games/passenger/hostess/hostess_level.h"
#include "game/games/passenger/hostess/hostess_panel.h"
#include "game/games/passenger/hostess/passenger_order_control.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// The game gets ray masks for the select and drag layers in RegisterHostessTemplates. The volume
// layer goes into neither mask, so a dish dragged through the drop volume does not lose its ray to
// it.
constexpr int kSelectLayer = 8;   // dishes and the tray
constexpr int kDragLayer = 9;     // the drag planes
constexpr int kVolumeLayer = 10;  // the drop volume: never under a touch ray
// The cabin is laid out straight along its own +Z and turned as a whole, so the camera sees it square.
constexpr float kCabinYaw = 32.8f;
constexpr float kCounterTop = 1.0f;
// This is 0.15 above the galley plane, which lies at kCounterTop, so the two drag planes form a
// step where they meet.
constexpr float kUserPlaneHeight = 1.15f;
// The galley drag plane ends and the passenger side begins here (cabin z).
constexpr float kUserSideStart = 0.2f;
const vec3 kTrayAt{1.2f, kCounterTop, -1.55f};
// Given in the cabin's own straight axes and turned by kCabinYaw at registration. kCameraEuler
// already contains that yaw, so a change of yaw has to reach the position, the angle and the cabin
// together, which sharing the constant ensures.
const vec3 kCameraLocal{0, 6.2f, -7.4f};
const vec3 kCameraEuler{33, kCabinYaw, 0};
constexpr float kFieldOfView = 55;

const Color kPlate = Color::FromHex(0xF7F7F2);

// The name serves both as the template suffix and as the foodName that CheckOrder compares, so it
// must be unique: two dishes sharing a name would pass for each other. The build step is a plain
// function pointer, so its lambda cannot capture anything.
struct Dish {
  const char* name;
  void (*build)(Transform* m);
};

void Plate(Transform* m) {
  props::Piece(P::Cylinder, "Plate", m, {0, 0.02f, 0}, {0.5f, 0.02f, 0.5f}, kPlate);
}

// The position in this table is the dish's index: Burger is 0 and Cake is 5. The shelf lists in
// kLayouts use these indices, so a new dish belongs at the end; inserting one earlier would shift
// what every later index puts on the shelves.
const Dish kDishes[] = {
    {"Burger",
     [](Transform* m) {
       Plate(m);
       props::Piece(P::Cylinder, "Bun", m, {0, 0.08f, 0}, {0.3f, 0.04f, 0.3f}, Color::FromHex(0xE0A050));
       props::Piece(P::Cylinder, "Patty", m, {0, 0.13f, 0}, {0.32f, 0.03f, 0.32f}, Color::FromHex(0x6B3A1E));
       props::Piece(P::Cylinder, "Lettuce", m, {0, 0.16f, 0}, {0.34f, 0.012f, 0.34f}, Color::FromHex(0x6CC04A));
       props::Piece(P::Sphere, "Top", m, {0, 0.2f, 0}, {0.31f, 0.14f, 0.31f}, Color::FromHex(0xE9A84F));
     }},
    {"Salad",
     [](Transform* m) {
       props::Piece(P::Sphere, "Bowl", m, {0, 0.08f, 0}, {0.46f, 0.2f, 0.46f}, Color::FromHex(0xE8F1F5));
       props::Piece(P::Sphere, "Leaves", m, {0, 0.15f, 0}, {0.38f, 0.12f, 0.38f}, Color::FromHex(0x4FAF4A));
       props::Piece(P::Sphere, "Tomato", m, {0.08f, 0.2f, 0.04f}, vec3(0.09f), Color::FromHex(0xE2403A));
       props::Piece(P::Sphere, "Tomato2", m, {-0.07f, 0.2f, -0.05f}, vec3(0.08f), Color::FromHex(0xE2403A));
     }},
    {"Pasta",
     [](Transform* m) {
       Plate(m);
       props::Piece(P::Sphere, "Noodles", m, {0, 0.07f, 0}, {0.38f, 0.13f, 0.38f}, Color::FromHex(0xF3D27A));
       props::Piece(P::Sphere, "Sauce", m, {0, 0.12f, 0}, {0.2f, 0.07f, 0.2f}, Color::FromHex(0xC8322A));
       props::Piece(P::Sphere, "Basil", m, {0.03f, 0.16f, 0}, {0.07f, 0.02f, 0.05f}, Color::FromHex(0x2F8F3A));
     }},
    {"Sushi",
     [](Transform* m) {
       props::Piece(P::Cube, "Board", m, {0, 0.03f, 0}, {0.5f, 0.04f, 0.3f}, Color::FromHex(0x3A3A44));
       for (int i = 0; i < 3; ++i) {
         // For i = 0, 1, 2 this gives x = -0.14, 0 and 0.14, three rolls centred on the board.
         float x = -0.14f + 0.14f * i;
         props::Piece(P::Cylinder, "Roll", m, {x, 0.1f, 0}, {0.11f, 0.05f, 0.11f}, Color::FromHex(0x1F3A2A));
         props::Piece(P::Cylinder, "Rice", m, {x, 0.151f, 0}, {0.08f, 0.005f, 0.08f}, Color::White());
         props::Piece(P::Cylinder, "Fish", m, {x, 0.156f, 0}, {0.04f, 0.004f, 0.04f}, Color::FromHex(0xF27B50));
       }
     }},
    {"Soup",
     [](Transform* m) {
       props::Piece(P::Cylinder, "Bowl", m, {0, 0.08f, 0}, {0.4f, 0.08f, 0.4f}, Color::FromHex(0x3D6FB6));
       props::Piece(P::Cylinder, "Broth", m, {0, 0.161f, 0}, {0.34f, 0.005f, 0.34f}, Color::FromHex(0xF2A33A));
       props::Piece(P::Cube, "Spoon", m, {0.18f, 0.2f, 0}, {0.04f, 0.02f, 0.3f}, Color::FromHex(0xC9CED8), {30, 40, 0});
     }},
    {"Cake",
     [](Transform* m) {
       Plate(m);
       props::Piece(P::Cylinder, "Sponge", m, {0, 0.1f, 0}, {0.3f, 0.08f, 0.3f}, Color::FromHex(0xF6D7A7));
       props::Piece(P::Cylinder, "Icing", m, {0, 0.185f, 0}, {0.31f, 0.02f, 0.31f}, Color::FromHex(0xEE7FA8));
       props::Piece(P::Sphere, "Cherry", m, {0, 0.23f, 0}, vec3(0.07f), Color::FromHex(0xC0203A));
     }},
};

// Registration, the shelf and the game's foodArray all build the name here, so they cannot drift
// apart. Index 0 gives "Dish_Burger".
std::string DishTemplate(int i) { return std::string("Dish_") + kDishes[i].name; }
std::string TravellerTemplate(int look) { return "HostessTraveller_" + cabin::LookName(look); }

// One template serves both the shelf and the order sign; CreateOrder turns the collider off on the
// sign's copy. The index is captured by value, so the builder does not depend on the caller's loop
// variable when it runs.
void RegisterDish(int i) {
  Templates::Register(DishTemplate(i), [i](GameObject& root) {
    root.tag = HostessFood::kTag;
    root.SetLayer(kSelectLayer);
    auto* food = root.AddComponent<HostessFood>();
    food->foodName = kDishes[i].name;
    auto* box = root.AddComponent<BoxCollider>();
    box->size = {0.62f, 0.4f, 0.58f};
    // The centre is half the box height, so the box stands on the dish's origin and reaches from 0
    // to 0.4 above it.
    box->center = {0, 0.2f, 0};
    GameObject* model = GameObject::Create("Model", root.transform());
    kDishes[i].build(model->transform());
  });
}

// Every traveller gets a head rig and a sign, whichever seat it ends up in. HostessLevel decides
// the role after spawning: it shows the sign of the ordering traveller, and hides the sign and
// stops the rig of the others.
void RegisterTraveller(int look) {
  Templates::Register(TravellerTemplate(look), [look](GameObject& root) {
    cabin::Figure figure = cabin::BuildSeatedFigure(root.transform(), look);
    auto* control = root.AddComponent<PassengerOrderControl>();
    // The control and the rig share this marker, so moving control->targetObj also moves what the
    // rig aims at.
    control->targetObj = props::Marker("LookTarget", root.transform(), {0, 0.9f, -1});
    auto* rig = root.AddComponent<HeadTargetRig>();
    rig->neck = figure.neck;
    rig->target = control->targetObj;
    control->rig = rig;
    // The order sign, held up on a stick above the head towards the galley.
    GameObject* sign = GameObject::Create("Pancart", root.transform());
    sign->transform()->SetLocalPosition({-0.3f, 1.3f, -0.25f});
    sign->transform()->SetLocalEulerAngles({-14, 0, 0});
    Transform* s = sign->transform();
    props::Piece(P::Cylinder, "Stick", s, {0.3f, -0.5f, 0.02f}, {0.04f, 0.3f, 0.04f}, Color::FromHex(0x9A6B3F));
    props::Piece(P::Cube, "Board", s, {0, 0, 0.02f}, {1.25f, 0.7f, 0.03f}, Color::White());
    props::Piece(P::Cube, "Frame", s, {0, 0, 0.035f}, {1.32f, 0.77f, 0.02f}, Color::FromHex(0x3D6FB6));
    props::Label("Plus", s, "+", {0, 0, -0.01f}, 0.18f, Color::FromHex(0x27304A));
    // The ordered dishes stand tilted towards the eye so they read as pictures on the board.
    Transform* d1 = props::Marker("RawFood1", s, {-0.33f, -0.12f, -0.05f});
    // CreateOrderCharacter finds both places by these names under the sign. They must have no
    // children of their own here, because the name of an ordered dish is read from the first
    // child.
    Transform* d2 = props::Marker("RawFood2", s, {0.33f, -0.12f, -0.05f});
    for (Transform* d : {d1, d2}) {
      // The tilt has to sit on the place, not on the dish: CreateOrder resets the local position
      // and rotation of each dish it spawns there.
      d->SetLocalEulerAngles({-65, 0, 0});
      d->SetLocalScale(vec3(1.0f));
    }
    sign->SetActive(false);
    control->pancart = sign;
  });
}

void RegisterAttendant() {
  Templates::Register("HostessAttendant", [](GameObject& root) {
    Transform* m = root.transform();
    const Color uniform = Color::FromHex(0x1E3A6E), skin = Color::FromHex(0xF1C7A5);
    props::Piece(P::Capsule, "Legs", m, {0, 0.45f, 0}, {0.3f, 0.45f, 0.26f}, Color::FromHex(0x27304A));
    props::Piece(P::Capsule, "Body", m, {0, 1.05f, 0}, {0.42f, 0.4f, 0.3f}, uniform);
    props::Piece(P::Cylinder, "Scarf", m, {0, 1.36f, 0}, {0.24f, 0.04f, 0.22f}, Color::FromHex(0xE2403A));
    props::Piece(P::Sphere, "Head", m, {0, 1.58f, 0}, vec3(0.34f), skin);
    props::Piece(P::Sphere, "Hair", m, {0, 1.66f, 0.04f}, {0.37f, 0.24f, 0.36f}, Color::FromHex(0x3B2A20));
    props::Piece(P::Sphere, "Bun", m, {0, 1.7f, 0.18f}, vec3(0.16f), Color::FromHex(0x3B2A20));
    props::Piece(P::Cube, "Hat", m, {0, 1.8f, 0}, {0.26f, 0.08f, 0.18f}, uniform);
    auto* girl = root.AddComponent<Girl>();
    props::ConfettiBurst sparkle;
    sparkle.count = 24;
    sparkle.speed = {0.8f, 1.6f};
    ParticleSystem* fx = props::Confetti("Sparkle", m, {0, 1.9f, 0}, {-90, 0, 0}, sparkle);
    // Keeps the burst from going off as soon as the attendant is spawned with the level; the Girl
    // component holds the reference through which it can be played.
    fx->playOnAwake = false;
    girl->particles = fx;
  });
}

// One cabin layout: the shelf (dish indices, left to right, near row then far row), the seats that take a
// seated traveller, and the ordering seat (row and side).
struct Layout {
  // Also the name the level template is registered under, so it must be unique.
  const char* name;
  std::vector<int> shelf;
  std::vector<vec2> seated;  // (column, row): column -2..1 left to right, row 0 nearest
  vec2 ordering;
};

// The order is drawn from all six dishes without looking at the shelf, so each shelf has to hold
// every index from 0 to 5 at least once or some orders could not be filled. Column 0 is kept free
// in rows 0 and 1: the ordering traveller sits in row 1, and the table folds out of the seat in
// front. DrawUnused hands out a look per seat, so the fullest cabin, the fifth, needs seven looks:
// six seated travellers and the ordering one.
const Layout kLayouts[] = {
    {"HostessLevel_1", {0, 1, 2, 3, 4, 5}, {{-2, 0}, {1, 0}, {-1, 1}}, {0, 1}},
    {"HostessLevel_2", {3, 0, 5, 1, 4, 2}, {{-1, 0}, {-2, 1}, {1, 2}, {-1, 2}}, {0, 1}},
    {"HostessLevel_3", {2, 4, 0, 5, 3, 1, 0, 4}, {{-2, 0}, {1, 1}, {-1, 1}, {0, 2}}, {0, 1}},
    {"HostessLevel_4", {5, 3, 1, 2, 0, 4, 1, 5}, {{-1, 0}, {1, 0}, {-2, 1}, {-1, 2}, {1, 2}}, {0, 1}},
    {"HostessLevel_5", {1, 5, 4, 0, 2, 3, 3, 2}, {{-2, 0}, {-1, 0}, {1, 1}, {-2, 2}, {0, 2}, {1, 2}}, {0, 1}},
};

constexpr float kRow0 = 0.9f, kRowStep = 1.0f;
// Takes columns -2 to 1 only, as the value is shifted by 2 and used as an index unchecked: -2
// gives -1.55 and 0 gives 0.95. The gap between -0.95 and 0.95 is the aisle.
float ColumnX(int c) {
  static const float xs[] = {-1.55f, -0.95f, 0.95f, 1.55f};
  return xs[c + 2];
}
constexpr float kSeatTop = 0.49f;

// Builds the counter, shelf, tray and drop volume, and fills in the level's tray, trayPoint1,
// trayPoint2 and totraycollider.
void BuildGalley(Transform* cabin, HostessLevel& level, const Layout& layout) {
  // Centred at half its height, so it stands on the floor and ends at kCounterTop. The slab laid
  // over it has its centre at 0.98 and is 0.05 thick, so it comes up to 1.005 and covers this
  // box's top face.
  props::PalettePiece(P::Cube, "Counter", cabin, {0, kCounterTop / 2, -1.6f}, {4.0f, kCounterTop, 1.4f},
                      PaletteSlot::safe);
  // A warm grey top under full light, a step below the white plates so the dishes stand out on it.
  props::Piece(P::Cube, "CounterTop", cabin, {0, kCounterTop - 0.02f, -1.6f}, {4.1f, 0.05f, 1.5f},
               Color::FromHex(0xD3CCBE));
  props::Piece(P::Cube, "CounterTrim", cabin, {0, kCounterTop - 0.12f, -2.36f}, {4.1f, 0.06f, 0.02f},
               Color::FromHex(0xB8BCC6));
  // Shelf spots: two rows on the left of the counter.
  const int perRow = 4;
  for (size_t i = 0; i < layout.shelf.size(); ++i) {
    // Spot 5 is row 1, column 1, which puts it at x = -0.97, z = -1.25. Two rows of four are what
    // the counter has room for: a ninth dish would land at z = -0.55, beyond the slab's far edge
    // at -0.85.
    int row = int(i) / perRow, col = int(i) % perRow;
    vec3 at{-1.65f + col * 0.68f, kCounterTop, -1.95f + row * 0.7f};
    props::Piece(P::Cylinder, "Shelf" + std::to_string(i), cabin, at + vec3(0, 0.005f, 0), {0.56f, 0.005f, 0.56f}, Color::FromHex(0xBDB4A3));
    GameObject* dish = Templates::Instantiate(DishTemplate(layout.shelf[i]), cabin);
    if (dish) dish->transform()->SetLocalPosition(at);
  }
  // The tray: its two dish places and its model are its only children.
  GameObject* tray = GameObject::Create("Tray", cabin);
  tray->tag = HostessGame::kTrayTag;
  tray->SetLayer(kSelectLayer);
  tray->transform()->SetLocalPosition(kTrayAt);
  auto* trayBox = tray->AddComponent<BoxCollider>();
  trayBox->size = {1.1f, 0.2f, 0.78f};
  trayBox->center = {0, 0.08f, 0};
  // The height of 0.03 is the top of the tray's base, so dishes stand on it. These two markers and
  // the model make up the three children that HostessLevel::Start checks for; anything else that
  // belongs to the tray must be a component or go under the model.
  level.trayPoint1 = props::Marker("TrayPoint1", tray->transform(), {-0.26f, 0.03f, 0});
  level.trayPoint2 = props::Marker("TrayPoint2", tray->transform(), {0.26f, 0.03f, 0});
  GameObject* trayModel = GameObject::Create("Model", tray->transform());
  props::Piece(P::Cube, "Base", trayModel->transform(), {0, 0.015f, 0}, {1.06f, 0.03f, 0.74f}, Color::FromHex(0x8A5A33));
  props::Piece(P::Cube, "RimN", trayModel->transform(), {0, 0.05f, -0.36f}, {1.06f, 0.06f, 0.03f}, Color::FromHex(0x6E4B2A));
  props::Piece(P::Cube, "RimF", trayModel->transform(), {0, 0.05f, 0.36f}, {1.06f, 0.06f, 0.03f}, Color::FromHex(0x6E4B2A));
  props::Piece(P::Cube, "RimL", trayModel->transform(), {-0.52f, 0.05f, 0}, {0.03f, 0.06f, 0.74f}, Color::FromHex(0x6E4B2A));
  props::Piece(P::Cube, "RimR", trayModel->transform(), {0.52f, 0.05f, 0}, {0.03f, 0.06f, 0.74f}, Color::FromHex(0x6E4B2A));
  auto* outline = tray->AddComponent<Outline>();
  outline->SetColor(Color::FromHex(0xFFE066));
  level.tray = tray->transform();
  // The drop volume over the tray, on for a dish drag only.
  GameObject* volume = GameObject::Create("ToTrayVolume", cabin);
  // The volume is a child of the cabin, not of the tray. That keeps the tray's child count at
  // three and leaves the volume in place when the tray is carried off or pulses.
  volume->tag = HostessFood::kTrayVolumeTag;
  volume->SetLayer(kVolumeLayer);
  // The lift of 0.35 is half the box height, so the volume stands on the counter and reaches from
  // 1.0 to 1.7.
  volume->transform()->SetLocalPosition(kTrayAt + vec3(0, 0.35f, 0));
  auto* box = volume->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {1.15f, 0.7f, 0.85f};
  box->SetEnabled(false);
  level.totraycollider = box;
}

void BuildPlanes(Transform* cabin, HostessLevel& level) {
  GameObject* planes = GameObject::Create("PanPlanes", cabin);
  auto plane = [&](const char* name, vec3 at, vec3 size, bool userSide) {
    GameObject* p = GameObject::Create(name, planes->transform());
    p->SetLayer(kDragLayer);
    // The tag is what tells a ray hit on the passenger side from one on the galley side, as both
    // planes share a layer.
    if (userSide) p->tag = HostessGame::kUserSidePlaneTag;
    p->transform()->SetLocalPosition(at);
    p->AddComponent<BoxCollider>()->size = size;
  };
  // The galley plane is 6.2 deep with its centre at -2.9, so it runs from -6 to 0.2. The passenger
  // plane has its centre at 4.2 and is 8 deep, so it runs from 0.2 to 8.2. They meet at
  // kUserSideStart with neither a gap nor an overlap.
  const float galleyDepth = kUserSideStart + 6;
  plane("GalleyPlane", {0, kCounterTop, kUserSideStart - galleyDepth / 2}, {12, 0.01f, galleyDepth}, false);
  // The bot strategy looks this plane up by name under panPlanes to learn its height, so a new
  // name has to be changed there too.
  plane("UserSidePlane", {0, kUserPlaneHeight, kUserSideStart + 4}, {12, 0.01f, 8}, true);
  // While the planes are inactive, a ray on the drag layer has nothing here to hit.
  planes->SetActive(false);
  level.panPlanes = planes->transform();
}

void BuildSeats(Transform* cabin, HostessLevel& level, const Layout& layout) {
  for (int row = 0; row < 4; ++row)
    for (int col = -2; col <= 1; ++col) {
      // Row 0, column -2 is "Seat1A" and column 1 ends in D. The sum is an int, so the cast is
      // needed to append it as a letter.
      std::string name = "Seat" + std::to_string(row + 1) + char('A' + col + 2);
      cabin::BuildSeat(cabin, name, {ColumnX(col), 0, kRow0 + row * kRowStep});
    }
  // Anchors are added in the layout's order, and CreatePassengers fills them in that order, so if
  // the looks run out it is the last ones listed that stay empty.
  for (const vec2& s : layout.seated)
    level.passengersPos.push_back(props::Marker("SeatAnchor", cabin, {ColumnX(int(s.x)), kSeatTop, kRow0 + s.y * kRowStep}));
  // The seat (0, 1) comes out at x = 0.95, y = 0.49, z = 1.9. That puts the table's hinge at y =
  // 0.71, z = 1.22, behind the front seat at z = 0.9.
  vec3 ordering{ColumnX(int(layout.ordering.x)), kSeatTop, kRow0 + layout.ordering.y * kRowStep};
  level.characterPos = props::Marker("CharacterPos", cabin, ordering);
  // The table folds out of the back of the seat in front, on its hinge at the bottom edge.
  vec3 hinge = ordering + vec3(0, 0.22f, -0.68f);
  GameObject* table = GameObject::Create("SeatTray", cabin);
  // The object's origin is the hinge itself, and the table piece reaches upwards from it, from
  // 0.01 to 0.47. Turning the object therefore swings the upright table down about its bottom
  // edge.
  table->transform()->SetLocalPosition(hinge);
  props::Piece(P::Cube, "Table", table->transform(), {0, 0.24f, 0.015f}, {0.5f, 0.46f, 0.03f}, Color::FromHex(0xC9CED8));
  level.seatTray = table->transform();
  // Placed under the cabin rather than under the table, so the spot for the tray does not swing
  // when the table turns. It lies 0.26 from the hinge towards the traveller, about the middle of
  // the lowered table.
  level.seatTrayPos = props::Marker("SeatTrayPos", cabin, hinge + vec3(0, 0.06f, 0.26f));
}

// The far end of the cabin and the upper cabin, so a low view down the aisle still sees only cabin.
void BuildCabinEnd(Transform* cabin) {
  const Color upper = Color::FromHex(0xDDE3EA);
  // Continues from the four rows of BuildSeats, at z = 4.9, 5.9 and 6.9. These seats get no
  // anchors, so nobody is spawned in them.
  for (int row = 4; row < 7; ++row)
    for (int col = -2; col <= 1; ++col)
      cabin::BuildSeat(cabin, "BackSeat", {ColumnX(col), 0, kRow0 + row * kRowStep});
  // The face towards the camera is at z = 8.5. Everything mounted on it is set a few hundredths
  // closer, layer by layer: frame 8.48, screen 8.45, route 8.43, text 8.42. At equal depths the
  // layers would hide one another or flicker.
  props::PalettePiece(P::Cube, "Bulkhead", cabin, {0, 3.6f, 8.6f}, {4.8f, 7.2f, 0.2f}, PaletteSlot::safe);
  props::Piece(P::Cube, "Curtain", cabin, {0, 1.1f, 8.48f}, {0.9f, 2.2f, 0.04f}, Color::FromHex(0x3D6FB6));
  props::GlowPiece(P::Cube, "ExitSign", cabin, {0, 1.95f, 8.46f}, {0.7f, 0.22f, 0.03f}, Color::FromHex(0x4CD964));
  props::Label("Exit", cabin, "EXIT", {0, 1.95f, 8.43f}, 0.16f, Color::White());
  // The bulkhead screen with the flight map.
  props::Piece(P::Cube, "ScreenFrame", cabin, {0, 4.3f, 8.48f}, {2.7f, 1.6f, 0.04f}, Color::FromHex(0x27304A));
  props::GlowPiece(P::Cube, "Screen", cabin, {0, 4.3f, 8.45f}, {2.5f, 1.4f, 0.02f}, Color::FromHex(0x2E5E8C));
  props::GlowPiece(P::Cube, "Route", cabin, {0, 4.2f, 8.43f}, {1.6f, 0.04f, 0.01f}, Color::FromHex(0xFFC94A), {0, 0, 12});
  props::Label("Flight", cabin, "36 000 FT   2H 10M", {0, 4.75f, 8.42f}, 0.18f, Color::White());
  for (int side = -1; side <= 1; side += 2)
    props::Piece(P::Cube, "UpperWall", cabin, {side * 2.3f, 4.8f, 0.1f}, {0.2f, 4.8f, 17.2f}, upper);
  // A tall screen looks up at the ceiling: a shade darker than the walls, with a channel along the middle, so
  // the light strips read as set into it rather than as white bars in the air.
  props::Piece(P::Cube, "Ceiling", cabin, {0, 7.2f, 0.1f}, {4.8f, 0.1f, 17.2f}, Color::FromHex(0xC4CBD6));
  // The ceiling's underside is at 7.15, so the channel shows 0.01 below it, and the light strips
  // at 7.13 hang just below the channel.
  props::Piece(P::Cube, "LightChannel", cabin, {0, 7.15f, 0.1f}, {1.6f, 0.02f, 17.2f}, Color::FromHex(0x97A0AF));
  // Gives five strips, at z = -1.5, 0.5, 2.5, 4.5 and 6.5; the next would be at 8.5, where the
  // bulkhead starts.
  for (float z = -1.5f; z < 8.5f; z += 2.0f)
    props::GlowPiece(P::Cube, "Light", cabin, {0, 7.13f, z}, {1.2f, 0.02f, 0.3f}, Color::FromHex(0xFFF6D8));
}

// The builder keeps a reference to the layout, not a copy, so the argument must outlive the
// registration. The entries of kLayouts do; a temporary would not.
void RegisterLevel(const Layout& layout) {
  Templates::Register(layout.name, [&layout](GameObject& root) {
    auto* level = root.AddComponent<HostessLevel>();
    GameObject* cabinObject = GameObject::Create("Cabin", root.transform());
    // This one node carries the turn. The builders below work in straight cabin axes and must
    // parent their pieces under it, or those pieces would stand askew to the rest.
    cabinObject->transform()->SetLocalEulerAngles({0, kCabinYaw, 0});
    Transform* cabin = cabinObject->transform();
    cabin::BuildCabinShell(cabin, -5.5f, 8.5f, 2.2f, Color::FromHex(0xE9EEF3), Color::FromHex(0x5B7DB1));
    BuildCabinEnd(cabin);
    BuildGalley(cabin, *level, layout);
    BuildPlanes(cabin, *level);
    BuildSeats(cabin, *level, layout);
    GameObject* attendant = Templates::Instantiate("HostessAttendant", cabin);
    if (attendant) {
      attendant->transform()->SetLocalPosition({-1.75f, 0, -0.4f});
      attendant->transform()->SetLocalEulerAngles({0, 200, 0});
    }
  });
}

void BuildPanel(GameObject& root) {
  ui::Canvas* canvas = ui::Canvas::Create("HostessPanel", 5);
  canvas->transform()->SetParent(root.transform(), false);
  auto* group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();
  // The panel starts invisible, and with blocksRaycasts off it does not catch touches meant for
  // the cabin behind it.
  group->alpha = 0;
  group->blocksRaycasts = false;
  canvas->gameObject()->AddComponent<HostessPanel>()->canvasGroup = group;
}

}  // namespace

void RegisterHostessTemplates() {
  // Dishes, travellers and the attendant are registered before the game and the levels, which
  // refer to them by template name.
  for (int i = 0; i < int(std::size(kDishes)); ++i) RegisterDish(i);
  for (int look = 0; look < cabin::LookCount(); ++look) RegisterTraveller(look);
  RegisterAttendant();
  Templates::Register(HostessGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = HostessGame::kDisplayName;
    info.startButtonHeight = 0.62f;  // over the seated travellers, clear of the galley counter and the tray
    info.levelsPath = "_data/hostess_levels";
    info.colorsPath = "_data/hostess_colors";
    // Turning the local offset by the cabin's yaw gives about (-4.0, 6.2, -6.2), straight behind
    // the galley along the turned cabin.
    info.cameraPosition = math::Euler(0, kCabinYaw, 0) * kCameraLocal;
    info.cameraEuler = kCameraEuler;
    info.fieldOfView = kFieldOfView;
    auto& game = BuildSubGameTemplate<HostessGame>(root, info);
    game.selectLayer = touch::LayerBit(kSelectLayer);
    game.dragLayer = touch::LayerBit(kDragLayer);
    // Filled in table order, so an index in HostessLevel::orderedFoodIndex is also an index into
    // kDishes.
    for (int i = 0; i < int(std::size(kDishes)); ++i) game.foodArray.push_back(DishTemplate(i));
    for (int look = 0; look < cabin::LookCount(); ++look) game.orderCharacters.push_back(TravellerTemplate(look));
    BuildPanel(root);
    // Two bursts over the served seat.
    quat yaw = math::Euler(0, kCabinYaw, 0);
    // Column 0, row 1 is written out here, not taken from a layout, because one pair of bursts
    // serves all five cabins. A layout with another ordering seat would need the bursts moved as
    // well.
    const vec3 seat{ColumnX(0), 1.8f, kRow0 + kRowStep};
    cabin::BuildWinConfetti(root.transform(), yaw * (seat + vec3(-0.6f, 0, 0)), yaw * (seat + vec3(0.6f, 0, 0)),
                            game.conf1, game.conf2);
  });
  for (const Layout& layout : kLayouts) RegisterLevel(layout);
}

}  // namespace airside::game
