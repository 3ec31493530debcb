// The packing content: five bag shapes, the cabin floor with its hatch over the hold (border, volume, grid
// and the counting floor), the trolley ledge where the group waits, travellers seated beyond the hatch, and
// five levels, two of them with a key in the hold.
#include "game/games/passenger/suitcase_sort/suitcase_sort_templates.h"

#include "engine/camera/virtual_camera.h"
#include "engine/content/templates.h"
#include "engine/kits/outline.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/games/common/key_object.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/common/touch_drag.h"
#include "game/games/passenger/cabin/cabin_props.h"
#include "game/games/passenger/suitcase_sort/suitcase_control.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_game.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_level.h"
#include "game/games/passenger/suitcase_sort/suitcase_sort_panel.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// Plain layer numbers for SetLayer; the game's ray masks are made from them with touch::LayerBit
// when its template is built.
constexpr int kSelectLayer = 8;  // bags
constexpr int kDragLayer = 9;    // the drag surface
constexpr int kOpenLayer = 11;   // the hatch
constexpr int kHoldLayer = 12;   // border, volume, counters, key: never under a touch ray
// The hold's inside (level space).
constexpr float kHoldHalfWidth = 1.8f;
// Runs from z 0 at the divider to 2.8 at the back. The visible shell reaches further forward, to
// about -1.9, to take in the ledge.
constexpr float kHoldDepth = 2.8f;
constexpr float kHoldFloor = -0.85f;
// Lies 0.25 above the hold's floor. The thickest bag, the Trunk, reaches 0.2 below its centre, so
// it clears the floor by 0.05.
constexpr float kDragHeight = -0.6f;   // bags ride here while dragged
constexpr float kRestHeight = kDragHeight;  // bags lie at the height they are carried at, so they meet
// The group slides 3.85 along z between these two places at constant height. At the start it is
// under the near cabin floor, which covers z -5.9 to -1.9.
const vec3 kBagsPoint{0, kDragHeight, -0.95f};
const vec3 kBagsStart{0, kDragHeight, -4.8f};

const vec3 kCam1Position{0, 7.4f, -5.6f};
const vec3 kCam1Euler{52, 0, 0};
// Steeper than the first view, 68 degrees against 52, and further forward, so it looks down into
// the hold.
const vec3 kCam2Position{0, 7.0f, -2.4f};
const vec3 kCam2Euler{68, 0, 0};
constexpr float kFieldOfView = 60;

// One bag design. The same size drives both the trigger box and the model, which keeps what is
// seen close to what collides.
struct Shape {
  const char* name;
  vec3 size;  // trigger box at full scale
  unsigned color;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get all they
  // need as arguments.
  void (*build)(Transform* m, vec3 size, Color c);
};

void Handle(Transform* m, vec3 size) {
  // Sits just above the top face near the front edge: for the Hardcase, y is 0.19 + 0.03 = 0.22
  // and z is -0.625 + 0.12 = -0.505.
  props::Piece(P::Cube, "Handle", m, {0, size.y / 2 + 0.03f, -size.z / 2 + 0.12f}, {0.3f, 0.05f, 0.06f},
               Color::FromHex(0x27304A));
}

// Layouts refer to these rows by index, so reordering them changes the levels. Each footprint has
// to stay below the smallest grid cell, 1.2 by 1.4, or neighbours on adjacent points would touch;
// the Trunk, 1.05 by 1.28, leaves 0.15 and 0.12.
const Shape kShapes[] = {
    {"Hardcase", {1.0f, 0.38f, 1.25f}, 0xE2574C,
     [](Transform* m, vec3 s, Color c) {
       props::Piece(P::Cube, "Shell", m, {0, 0, 0}, s * 0.97f, c);
       for (float x : {-0.2f, 0.2f})
         props::Piece(P::Cube, "Rib", m, {x, s.y * 0.49f, 0}, {0.06f, 0.02f, s.z * 0.95f}, ui::Darker(c, 0.25f));
       Handle(m, s);
     }},
    {"Duffel", {1.05f, 0.36f, 1.0f}, 0x2F8F83,
     [](Transform* m, vec3 s, Color c) {
       // Turned 90 degrees about z, so the capsule's long axis, sized from s.x, lies across the
       // bag's width.
       props::Piece(P::Capsule, "Body", m, {0, 0, 0}, {s.y * 1.2f, s.x * 0.48f, s.z * 0.9f}, c, {0, 0, 90});
       props::Piece(P::Cube, "Strap", m, {0, s.y / 2, 0}, {0.6f, 0.03f, 0.08f}, Color::FromHex(0x27304A));
     }},
    {"Backpack", {0.85f, 0.35f, 0.95f}, 0xF2A33A,
     [](Transform* m, vec3 s, Color c) {
       props::Piece(P::Cube, "Body", m, {0, 0, 0}, s * 0.95f, c);
       props::Piece(P::Cube, "Pocket", m, {0, s.y * 0.4f, -s.z * 0.2f}, {s.x * 0.6f, 0.08f, s.z * 0.4f},
                    ui::Darker(c, 0.2f));
       props::Piece(P::Sphere, "Top", m, {0, 0, s.z * 0.45f}, {s.x * 0.95f, s.y * 0.95f, 0.25f}, c);
     }},
    {"Trunk", {1.05f, 0.4f, 1.28f}, 0x7B4FB0,
     [](Transform* m, vec3 s, Color c) {
       props::Piece(P::Cube, "Box", m, {0, 0, 0}, s * 0.97f, c);
       // Bands take the full width and slightly more than the full height, since the box is shrunk
       // to 0.97 and they would otherwise be buried in it.
       for (float z : {-0.35f, 0.35f})
         props::Piece(P::Cube, "Band", m, {0, 0, z}, {s.x, s.y * 1.01f, 0.06f}, Color::FromHex(0xF5B700));
       Handle(m, s);
     }},
    {"Carryon", {0.8f, 0.3f, 1.1f}, 0x3D6FB6,
     [](Transform* m, vec3 s, Color c) {
       props::Piece(P::Cube, "Shell", m, {0, 0, 0}, s * 0.96f, c);
       props::Piece(P::Cube, "Zip", m, {0, s.y * 0.49f, 0}, {s.x * 0.9f, 0.015f, 0.03f}, Color::FromHex(0xD7DBE3));
       for (float x : {-0.25f, 0.25f})
         props::Piece(P::Sphere, "Wheel", m, {x, -s.y / 2, s.z / 2 - 0.05f}, vec3(0.09f), Color::FromHex(0x27304A));
       Handle(m, s);
     }},
};

// Used for registering and for instantiating, so both sides agree on the name: 0 gives
// Bag_Hardcase. The index is not checked.
std::string BagTemplate(int i) { return std::string("Bag_") + kShapes[i].name; }

void RegisterBag(int i) {
  // The index is captured by value because the builder can run after RegisterBag has returned; the
  // shape is then read from the static table.
  Templates::Register(BagTemplate(i), [i](GameObject& root) {
    const Shape& shape = kShapes[i];
    root.tag = SuitcaseSortGame::kSuitcaseTag;
    root.SetLayer(kSelectLayer);
    auto* box = root.AddComponent<BoxCollider>();
    // As a trigger the bag reports overlaps to SuitcaseControl through the OnTrigger callbacks.
    box->isTrigger = true;
    box->size = shape.size;
    root.AddComponent<SuitcaseControl>();
    // The outline sits on the first child, over the whole model.
    GameObject* model = GameObject::Create("Model", root.transform());
    auto* outline = model->AddComponent<Outline>();
    outline->intensity = 0.8f;
    shape.build(model->transform(), shape.size, Color::FromHex(shape.color));
    // Created after Model, which must remain the first child because SuitcaseControl takes the
    // outline from there.
    GameObject* counter = GameObject::Create("Counter", root.transform());
    counter->tag = SuitcaseSortGame::kCounterTag;
    counter->SetLayer(kHoldLayer);
    auto* dot = counter->AddComponent<SphereCollider>();
    dot->isTrigger = true;
    // A small dot at the bag's centre, so the count follows the centre rather than whichever
    // corner first reaches the hold.
    dot->radius = 0.05f;
  });
}

// One level's data. There must be at least as many grid points as bags, columns times rows, or the
// level cannot be filled.
struct Layout {
  const char* name;
  std::vector<int> bags;  // shapes, in group order
  int columns, rows;      // grid points in the hold
  bool key;
  std::vector<vec2> seated;  // (column -2..1, row 0..1) beyond the hatch
};

// A shape may occur twice, as 0 does in the last level, since each entry makes its own bag. That
// level has six bags for 3 x 2 points, so it leaves none free.
const Layout kLayouts[] = {
    {"SuitcaseLevel_1", {0, 1, 4}, 2, 2, false, {{-2, 0}, {1, 0}, {-1, 1}}},
    {"SuitcaseLevel_2", {3, 2, 0, 1}, 3, 2, true, {{-1, 0}, {0, 0}, {1, 1}}},
    {"SuitcaseLevel_3", {4, 0, 2, 1, 3}, 3, 2, false, {{-2, 0}, {0, 1}, {-1, 1}, {1, 0}}},
    {"SuitcaseLevel_4", {1, 3, 4, 2, 0}, 3, 2, true, {{-2, 1}, {-1, 0}, {0, 0}, {1, 1}}},
    {"SuitcaseLevel_5", {2, 4, 0, 3, 1, 0}, 3, 2, false, {{-2, 0}, {-1, 0}, {0, 1}, {1, 1}, {1, 0}}},
};

// Makes an invisible box for collision tests. The object is not scaled, so size is in level units.
GameObject* HoldPiece(Transform* parent, const char* name, const char* tag, vec3 at, vec3 size, bool trigger) {
  GameObject* o = GameObject::Create(name, parent);
  o->tag = tag;
  o->SetLayer(kHoldLayer);
  o->transform()->SetLocalPosition(at);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

// Builds the visible shell and the invisible boxes that judge a bag, then fills
// control.gridPositions.
void BuildHold(Transform* level, SuitcaseSortLevel& control, const Layout& layout) {
  const float w = kHoldHalfWidth, d = kHoldDepth, h = 1.2f;
  const Color inner = Color::FromHex(0x8E97A8), rib = Color::FromHex(0x6E7788);
  // The hold's shell (open at the top), below the cabin floor.
  props::Piece(P::Cube, "HoldFloor", level, {0, kHoldFloor - 0.05f, d / 2 - 0.9f}, {w * 2 + 0.2f, 0.1f, d + 1.9f}, inner);
  for (float x = -w + 0.6f; x < w; x += 0.6f)
    props::Piece(P::Cube, "Rib", level, {x, kHoldFloor + 0.005f, d / 2}, {0.04f, 0.01f, d}, rib);
  props::Piece(P::Cube, "HoldBack", level, {0, -h / 2, d + 0.05f}, {w * 2 + 0.2f, h, 0.1f}, rib);
  props::Piece(P::Cube, "HoldLeft", level, {-w - 0.05f, -h / 2, d / 2 - 0.9f}, {0.1f, h, d + 1.9f}, rib);
  props::Piece(P::Cube, "HoldRight", level, {w + 0.05f, -h / 2, d / 2 - 0.9f}, {0.1f, h, d + 1.9f}, rib);
  props::Piece(P::Cube, "HoldFront", level, {0, -h / 2, -1.85f}, {w * 2 + 0.2f, h, 0.1f}, rib);
  // The low divider between the trolley ledge and the hold: a bag lifted in passes over it.
  props::PalettePiece(P::Cube, "Divider", level, {0, -0.675f, -0.05f}, {w * 2, 0.35f, 0.1f}, PaletteSlot::safe);
  // The top is at -0.70. A waiting Trunk at half scale reaches 0.1 below its centre at -0.6 and so
  // just rests on it.
  props::Piece(P::Cube, "Ledge", level, {0, -0.73f, -0.95f}, {w * 2, 0.06f, 1.7f}, Color::FromHex(0x5A6270));
  // Border, volume and counting floor.
  GameObject* border = GameObject::Create("Border", level);
  // The same box as the visible divider. It spans y -0.85 to -0.5, which includes the carrying
  // height, so a bag left lying across it touches the border.
  HoldPiece(border->transform(), "Front", SuitcaseSortGame::kBorderTag, {0, -0.675f, -0.05f}, {w * 2, 0.35f, 0.1f},
            false);
  HoldPiece(border->transform(), "Back", SuitcaseSortGame::kBorderTag, {0, -0.75f, d + 0.05f}, {w * 2, 0.9f, 0.1f}, false);
  // The inner face is exactly at the hold's edge, x -1.8. A Trunk on the leftmost point of three
  // columns, x -1.2, ends at -1.725 and stays 0.075 clear.
  HoldPiece(border->transform(), "Left", SuitcaseSortGame::kBorderTag, {-w - 0.05f, -0.75f, d / 2}, {0.1f, 0.9f, d}, false);
  HoldPiece(border->transform(), "Right", SuitcaseSortGame::kBorderTag, {w + 0.05f, -0.75f, d / 2}, {0.1f, 0.9f, d}, false);
  // Volume and CountingFloor fill the same space but do different jobs: the first carries the
  // hold's tag, the second has the counting component.
  HoldPiece(level, "Volume", SuitcaseSortGame::kHoldTag, {0, -0.7f, d / 2}, {w * 2, 1.0f, d}, true);
  GameObject* counter = HoldPiece(level, "CountingFloor", "Untagged", {0, -0.7f, d / 2}, {w * 2, 1.0f, d}, true);
  counter->AddComponent<SuitcaseCounterControl>();
  // Grid points, row by row from the divider.
  GameObject* grid = GameObject::Create("Grid", level);
  // Three columns and two rows give cells of 3.6 / 3 = 1.2 by 2.8 / 2 = 1.4.
  float cellX = (w * 2) / float(layout.columns), cellZ = d / float(layout.rows);
  for (int r = 0; r < layout.rows; ++r)
    for (int c = 0; c < layout.columns; ++c) {
      // The half puts the point in the middle of its cell: with 1.2 by 1.4 cells the first lies at
      // x -1.8 + 0.6 = -1.2 and z 0.7.
      vec3 at{-w + cellX * (c + 0.5f), kRestHeight, cellZ * (r + 0.5f)};
      Transform* node = props::Marker("Node" + std::to_string(r * layout.columns + c), grid->transform(), at);
      // This order matters: NearestNode settles ties by it and the bot fills the points in it,
      // nearest row first.
      control.gridPositions.push_back(node);
      props::Piece(P::Cube, "Spot", grid->transform(), {at.x, kHoldFloor + 0.01f, at.z},
                   {cellX - 0.12f, 0.01f, cellZ - 0.12f}, Color::FromHex(0xA3ACBD));
    }
  // Has to follow the loop, as front() needs a filled list. The key hangs 0.25 above the first
  // point, at y -0.35.
  if (layout.key) BuildKey(level, control.gridPositions.front()->localPosition() + vec3(0, 0.25f, 0), 1.2f);
}

void BuildCabinFloor(Transform* level, GameObject*& door) {
  const float w = kHoldHalfWidth;
  const Color floor = Color::FromHex(0xD8D2C4);
  // The floor around the opening (x from -w to w, z from -1.9 to the hold's back).
  props::PalettePiece(P::Cube, "FloorNear", level, {0, -0.05f, -3.9f}, {10, 0.1f, 4}, PaletteSlot::ground);
  // Begins at z 2.9, where the side pieces end; these run from -1.9 to 2.9 and meet the near piece
  // in the same way.
  props::PalettePiece(P::Cube, "FloorFar", level, {0, -0.05f, kHoldDepth + 2.5f}, {10, 0.1f, 4.8f}, PaletteSlot::ground);
  props::PalettePiece(P::Cube, "FloorLeft", level, {-w - 2.6f, -0.05f, 0.5f}, {5, 0.1f, 4.8f}, PaletteSlot::ground);
  props::PalettePiece(P::Cube, "FloorRight", level, {w + 2.6f, -0.05f, 0.5f}, {5, 0.1f, 4.8f}, PaletteSlot::ground);
  // A trim frames the opening.
  const float z0 = -1.9f, z1 = kHoldDepth + 0.1f;
  props::Piece(P::Cube, "TrimNear", level, {0, 0.01f, z0}, {w * 2 + 0.4f, 0.03f, 0.1f}, floor);
  props::Piece(P::Cube, "TrimFar", level, {0, 0.01f, z1}, {w * 2 + 0.4f, 0.03f, 0.1f}, floor);
  props::Piece(P::Cube, "TrimLeft", level, {-w - 0.15f, 0.01f, (z0 + z1) / 2}, {0.1f, 0.03f, z1 - z0}, floor);
  props::Piece(P::Cube, "TrimRight", level, {w + 0.15f, 0.01f, (z0 + z1) / 2}, {0.1f, 0.03f, z1 - z0}, floor);
  // The hatch: hinged along its right edge, it swings up and over to the right.
  door = GameObject::Create("Hatch", level);
  door->tag = SuitcaseSortGame::kDoorTag;
  door->SetLayer(kOpenLayer);
  // The object's origin is the hinge line at x 1.85, so rotating the object swings the lid. Its
  // parts are shifted by -1.85 to bring the lid's middle back to x 0.
  door->transform()->SetLocalPosition({w + 0.05f, 0.04f, 0});
  // The lid is 4.8 long around z 0.5, from -1.9 to 2.9, and so covers the ledge as well as the
  // hold.
  const float length = kHoldDepth + 2.0f, zMid = kHoldDepth / 2 - 0.9f;
  auto* box = door->AddComponent<BoxCollider>();
  box->size = {w * 2 + 0.1f, 0.1f, length};
  // Shares its offset with the panel below, so a tap on the visible lid hits the collider.
  box->center = {-w - 0.05f, 0, zMid};
  Transform* d = door->transform();
  // The bot looks this piece up by the path Hatch/Panel, so a new name must be changed there too.
  props::PalettePiece(P::Cube, "Panel", d, {-w - 0.05f, 0, zMid}, {w * 2 + 0.1f, 0.06f, length}, PaletteSlot::obstacle);
  props::Piece(P::Cube, "Stripe", d, {-w - 0.05f, 0.035f, zMid}, {w * 2 - 0.4f, 0.01f, 0.12f}, Color::FromHex(0xF5B700));
  // Near the free edge: 3.3 from the hinge on a lid that ends at 3.7.
  props::Piece(P::Cube, "Grip", d, {-w * 2 + 0.3f, 0.06f, zMid}, {0.12f, 0.05f, 0.6f}, Color::FromHex(0x27304A));
  props::Label("Sign", d, "BAGGAGE", {-w - 0.05f, 0.045f, zMid + 0.6f}, 0.32f, Color::White(), {90, 0, 0});
}

void BuildSeats(Transform* level, SuitcaseSortLevel& control, const Layout& layout) {
  const float xs[] = {-1.55f, -0.95f, 0.95f, 1.55f};
  const float z0 = kHoldDepth + 0.9f;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      cabin::BuildSeat(level, "Seat" + std::to_string(row) + std::to_string(col), {xs[col], 0, z0 + row * 1.0f});
  // Adding 2 turns columns -2 to 1 into indices 0 to 3; a value outside that range would read past
  // the array. The entry {-1, 1} gives x -0.95 and z 3.7 + 1 = 4.7.
  for (const vec2& s : layout.seated)
    control.passengersPos.push_back(props::Marker("SeatAnchor", level, {xs[int(s.x) + 2], 0.49f, z0 + s.y * 1.0f}));
  for (int side = -1; side <= 1; side += 2)
    props::Piece(P::Cube, "Wall", level, {side * 2.4f, 1.2f, z0 + 0.5f}, {0.2f, 2.4f, 3}, Color::FromHex(0xE9EEF3));
}

void BuildGroup(Transform* level, SuitcaseSortLevel& control, const Layout& layout) {
  GameObject* group = GameObject::Create("Bags", level);
  group->transform()->SetLocalPosition(kBagsStart);
  int n = int(layout.bags.size());
  // Up to three bags stand in one row; more are split in two, with the odd one in the first: five
  // give 3 and 2, four give 2 and 2.
  int perRow = n > 3 ? (n + 1) / 2 : n;
  for (int i = 0; i < n; ++i) {
    GameObject* bag = Templates::Instantiate(BagTemplate(layout.bags[size_t(i)]), group->transform());
    if (!bag) continue;
    int row = i / perRow, col = i % perRow;
    int inRow = row == 0 ? perRow : n - perRow;
    // Centres each row on x 0: three bags stand at -1.1, 0 and 1.1, two at -0.55 and 0.55.
    float x = (col - (inRow - 1) / 2.0f) * 1.1f;
    // Rows are 0.66 apart. At half scale the longest bag measures 0.64, so waiting bags do not
    // overlap.
    bag->transform()->SetLocalPosition({x, 0, n > 3 ? 0.33f - row * 0.66f : 0});
    bag->transform()->SetLocalScale(vec3(SuitcaseSortGame::kWaitingScale));
    // Waiting bags show their outline until the group has arrived.
    if (auto* c = bag->GetComponent<SuitcaseControl>()) c->SetOutline(true);
  }
  // The group's last child: the trolley the bags ride in on.
  GameObject* trolley = GameObject::Create("Trolley", group->transform());
  // The deck hangs under Trolley, not directly under the group, which keeps the group at one child
  // more than its bags. CheckFinal and Suitcases both count on that.
  props::Piece(P::Cube, "Deck", trolley->transform(), {0, -0.2f, 0}, {3.4f, 0.05f, 1.5f}, Color::FromHex(0x3A3F4B));
  control.bags = group->transform();
  // The marker belongs to the level, so the target stays put while the group moves towards it.
  control.bagspoint = props::Marker("BagsPoint", level, kBagsPoint);
}

void RegisterLevel(const Layout& layout) {
  // Captures the row by reference, which holds because kLayouts has static storage; a temporary
  // Layout passed here would dangle.
  Templates::Register(layout.name, [&layout](GameObject& root) {
    auto* control = root.AddComponent<SuitcaseSortLevel>();
    Transform* level = root.transform();
    GameObject* door = nullptr;
    BuildCabinFloor(level, door);
    BuildHold(level, *control, layout);
    BuildSeats(level, *control, layout);
    BuildGroup(level, *control, layout);
    GameObject* surface = GameObject::Create("DragSurface", level);
    surface->SetLayer(kDragLayer);
    surface->transform()->SetLocalPosition({0, kDragHeight, 0});
    // Far wider than the hold, so the drag ray still finds the surface when the finger strays past
    // the walls.
    surface->AddComponent<BoxCollider>()->size = {20, 0.01f, 20};
  });
}

GameObject* Hint(ui::RectTransform* area, const char* name, const char* text, float y) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, area);
  // Anchor and pivot are both at the top centre, so a y of -560 puts the hint's upper edge 560
  // below the top of its parent.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->pivot = {0.5f, 1};
  rt->anchoredPosition = {0, y};
  rt->sizeDelta = {860, 130};
  auto* back = rt->gameObject()->AddComponent<ui::Image>();
  back->color = Color(0.15f, 0.2f, 0.3f, 0.55f);
  back->cornerRadius = 65;
  back->raycastTarget = false;
  ui::RectTransform* label = ui::RectTransform::Create("Text", rt);
  label->SetAnchors({0, 0}, {1, 1});
  // The anchors stretch the label over the whole plate, and -40 narrows it to 820, a margin of 20
  // on each side.
  label->sizeDelta = {-40, 0};
  auto* t = label->gameObject()->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = 52;
  t->bold = true;
  t->color = Color::White();
  t->alignment = ui::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return rt->gameObject();
}

void BuildPanel(GameObject& root, SuitcaseSortGame& game) {
  ui::Canvas* canvas = ui::Canvas::Create("SuitcaseSortPanel", 5);
  canvas->transform()->SetParent(root.transform(), false);
  auto* group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();
  // Hints must let touches through: MouseDown ignores a press over the interface, so a blocking
  // hint could swallow the tap on the hatch.
  group->blocksRaycasts = false;
  auto* panel = canvas->gameObject()->AddComponent<SuitcaseSortPanel>();
  panel->canvasGroup = group;
  panel->tutorial = Hint(canvas->rectTransform(), "Tutorial", "Tap the hatch to open the hold", -560);
  // Takes the same place as the first hint and starts hidden; the game hides the first before it
  // shows this one.
  panel->tutorialTwo = Hint(canvas->rectTransform(), "TutorialTwo", "Drag every bag into the hold", -560);
  panel->tutorialTwo->SetActive(false);
  game.sortPanel = panel;
}

}  // namespace

void RegisterSuitcaseSortTemplates() {
  // BuildGroup fetches bags by template name, so they have to be registered before a level is
  // built. A new row in kShapes is picked up here by itself.
  for (int i = 0; i < int(std::size(kShapes)); ++i) RegisterBag(i);
  cabin::RegisterSeatedTravellers();
  Templates::Register(SuitcaseSortGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = SuitcaseSortGame::kDisplayName;
    info.levelsPath = "_data/suitcase_sort_levels";
    info.colorsPath = "_data/suitcase_sort_colors";
    info.cameraPosition = kCam1Position;
    info.cameraEuler = kCam1Euler;
    info.fieldOfView = kFieldOfView;
    auto& game = BuildSubGameTemplate<SuitcaseSortGame>(root, info);
    game.openLayer = touch::LayerBit(kOpenLayer);
    game.selectLayer = touch::LayerBit(kSelectLayer);
    game.dragLayer = touch::LayerBit(kDragLayer);
    // The looks from which each level draws its travellers without repeats.
    game.passengers = cabin::SeatedTravellerTemplates();
    // The view into the open hold, live once the hatch is tapped.
    GameObject* view = GameObject::Create("CM_Hold", root.transform());
    view->transform()->SetLocalPosition(kCam2Position);
    view->transform()->SetLocalEulerAngles(kCam2Euler);
    auto* cam2 = view->AddComponent<VirtualCamera>();
    cam2->lens.fieldOfView = kFieldOfView;
    cam2->priority = 20;
    // Starts switched off; MouseDown turns it on and the first camera off when the hatch is
    // tapped.
    view->SetActive(false);
    game.cam2 = cam2;
    BuildPanel(root, game);
    // Fills conf1 and conf2, which CheckFinal switches on at the win.
    cabin::BuildWinConfetti(root.transform(), {-1.2f, 0.2f, 1.4f}, {1.2f, 0.2f, 1.4f}, game.conf1, game.conf2);
  });
  for (const Layout& layout : kLayouts) RegisterLevel(layout);
}

}  // namespace airside::game
