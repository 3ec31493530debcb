// The seat-swap content: a cabin section of rows 2 to 7 with seats A and B left of the aisle and C and D
// right of it, each named on a card on its headrest and with a glow for the right traveller; travellers who
// can be picked up; the ticket card; five levels that differ in the cabin's fittings.
#include "game/games/passenger/replace_passenger/replace_passenger_templates.h"

#include "engine/content/templates.h"
#include "engine/media/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/common/touch_drag.h"
#include "game/games/passenger/cabin/cabin_props.h"
#include "game/games/passenger/replace_passenger/replace_passenger_game.h"
#include "game/games/passenger/replace_passenger/replace_passenger_level.h"
#include "game/games/passenger/replace_passenger/replace_passenger_panel.h"
#include "game/games/passenger/replace_passenger/replacing_passenger.h"
#include "game/games/passenger/replace_passenger/seat_controller.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// Separate layers let a ray ask for one kind of collider: the game's two masks and the travellers'
// probe mask are each built from a single one of these.
constexpr int kSelectLayer = 8;   // travellers
constexpr int kDragLayer = 9;     // the drag surfaces
constexpr int kSeatLayer = 10;    // seats, for the travellers' probes
constexpr float kDragHeight = 1.6f;
constexpr float kSeatAngle = 8;
constexpr float kRowStep = 1.1f;
// The x of columns A to D, in the same order as kLetters; the wide gap from -0.88 to 0.88 is the
// aisle.
const float kColumns[] = {-1.6f, -0.88f, 0.88f, 1.6f};
const char kLetters[] = {'A', 'B', 'C', 'D'};
// Row indexes 0 to 5 become rows 2 to 7. The range has to cover rows 4 to 6, because the level
// draws its ticket seats from those and finds them by name.
constexpr int kFirstRow = 2, kRows = 6;
constexpr float kHalfWidth = 2.2f;

const vec3 kCameraPosition{0, 8.6f, -2.4f};
const vec3 kCameraEuler{58, 0, 0};
constexpr float kFieldOfView = 55;

std::string TravellerTemplate(int look) { return "SwapTraveller_" + cabin::LookName(look); }

void RegisterTraveller(int look) {
  // `look` is captured by value because the builder can run long after the loop variable that
  // supplied it is gone.
  Templates::Register(TravellerTemplate(look), [look](GameObject& root) {
    root.tag = ReplacePassengerGame::kPassengerTag;
    root.SetLayer(kSelectLayer);
    // The root sits at cushion height, so this box reaches from 0.15 below it to 1.05 above.
    auto* box = root.AddComponent<BoxCollider>();
    box->size = {0.7f, 1.2f, 0.7f};
    box->center = {0, 0.45f, -0.1f};
    cabin::BuildSeatedFigure(root.transform(), look);
    auto* passenger = root.AddComponent<ReplacingPassenger>();
    // The probe sees the seat layer only. The travellers' own boxes are on kSelectLayer, so
    // neither their own nor another traveller's can block the ray.
    passenger->layer = touch::LayerBit(kSeatLayer);
    auto* animator = root.AddComponent<Animator>();
    animator->AddState("idle", "idle");
    animator->AddState("wave", "wave");
    animator->AddState("nod", "nod");
    animator->PlayOnTrigger("pick", "wave");
    animator->PlayOnTrigger("free", "nod");
  });
}

// Row index 2 and column 1 give seat 4B at x -0.88, z 2.2. The name is the key for tickets and
// occupancy, so it must be unique within a level.
SeatController* BuildNamedSeat(Transform* level, int row, int column) {
  std::string name = std::to_string(kFirstRow + row) + kLetters[column];
  GameObject* seat = cabin::BuildSeat(level, "Seat" + name, {kColumns[column], 0, row * kRowStep});
  seat->SetLayer(kSeatLayer);
  // The box goes on the same object as the SeatController, because the travellers' probe looks for
  // that component on the very object it hits.
  auto* box = seat->AddComponent<BoxCollider>();
  box->size = {0.66f, 1.3f, 0.66f};
  box->center = {0, 0.65f, 0.02f};
  auto* control = seat->AddComponent<SeatController>();
  control->SeatName = name;
  control->SeatAngle = kSeatAngle;
  // Travellers are parented to this marker at local zero, so moving it moves where they sit.
  control->passengerPos = props::Marker("PassengerPos", seat->transform(), {0, 0.49f, 0});
  // Only the cushion and the back take the highlight. The level also reads its ordinary seat
  // colour from the first renderer in this list.
  for (const char* part : {"Cushion", "Back"})
    if (Transform* t = seat->transform()->Find(part))
      if (auto* renderer = t->gameObject()->GetComponent<MeshRenderer>()) control->renderers.push_back(renderer);
  // The seat's name on a card at the side of its headrest.
  GameObject* card = GameObject::Create("NameCard", seat->transform());
  // The card is shifted away from the aisle on both sides, and tilted part of the way towards the
  // camera's 58-degree pitch.
  card->transform()->SetLocalPosition({column < 2 ? -0.18f : 0.18f, 1.42f, 0.34f});
  card->transform()->SetLocalEulerAngles({40, 0, 0});
  props::Piece(P::Cube, "Card", card->transform(), {0, 0, 0.01f}, {0.32f, 0.22f, 0.02f}, Color::White());
  // The front face of the card lies at z 0, so the label floats 0.005 before it; at the same depth
  // the two would flicker.
  props::Label("Name", card->transform(), name, {0, 0, -0.005f}, 0.15f, Color::FromHex(0x27304A));
  // The glow for the traveller who found their seat.
  GameObject* fx = GameObject::Create("RightSeatFX", seat->transform());
  props::GlowPiece(P::Cylinder, "Glow", fx->transform(), {0, 0.02f, -0.05f}, {0.8f, 0.01f, 0.8f}, Color::FromHex(0x8BE06A));
  props::ConfettiBurst burst;
  burst.count = 30;
  burst.duration = 0.5f;
  burst.speed = {1.5f, 2.5f};
  props::Confetti("Sparkle", fx->transform(), {0, 1.4f, 0}, {-90, 0, 0}, burst);
  // Glow and confetti both hang under this object, so activating it shows them together.
  fx->SetActive(false);
  control->truePassengerFX = fx;
  return control;
}

// How the levels' cabins differ: carpet, and what stands in the aisle.
struct Layout {
  const char* name;
  unsigned carpet;
  bool cart;
  bool curtain;
};

const Layout kLayouts[] = {
    {"ReplaceLevel_1", 0x5B7DB1, false, false}, {"ReplaceLevel_2", 0x8E2C48, true, false},
    {"ReplaceLevel_3", 0x2F8F83, false, true},  {"ReplaceLevel_4", 0x5A6270, true, true},
    {"ReplaceLevel_5", 0x7B4FB0, false, false},
};

void RegisterLevel(const Layout& layout) {
  // The builder keeps a reference to the layout, so the layout has to outlive it. The entries of
  // kLayouts last for the whole program; a temporary would leave the reference dangling.
  Templates::Register(layout.name, [&layout](GameObject& root) {
    auto* level = root.AddComponent<ReplacePassengerLevel>();
    Transform* t = root.transform();
    // The far end works out at 6 * 1.1 + 1.5 = 8.1. That leaves room behind the last row at z 5.5
    // for the cart at 7.0 and the curtain at 7.8.
    cabin::BuildCabinShell(t, -2.5f, kRows * kRowStep + 1.5f, kHalfWidth, Color::FromHex(0xE9EEF3),
                           Color::FromHex(layout.carpet), false);
    for (int row = 0; row < kRows; ++row) {
      // Seats are added row by row, so the index is row * 4 + column. The order matters: the level
      // never hands out the last entry at the start, which is 7D here.
      for (int column = 0; column < 4; ++column) level->seats.push_back(BuildNamedSeat(t, row, column));
      props::Label("Row", t, std::to_string(kFirstRow + row), {0, 0.02f, row * kRowStep - 0.1f}, 0.3f,
                   Color::FromHex(0xF4F1EA), {90, 0, 0});
    }
    // The level never draws the last look, so three different travellers need at least four looks.
    for (int look = 0; look < cabin::LookCount(); ++look) level->passengersPrefs.push_back(TravellerTemplate(look));
    if (layout.cart) {
      props::Piece(P::Cube, "Cart", t, {0, 0.5f, kRows * kRowStep + 0.4f}, {0.5f, 1.0f, 0.8f}, Color::FromHex(0xC9CED8));
      props::Piece(P::Cube, "CartTop", t, {0, 1.02f, kRows * kRowStep + 0.4f}, {0.52f, 0.04f, 0.82f}, Color::FromHex(0x8A93A6));
    }
    if (layout.curtain)
      props::PalettePiece(P::Cube, "Curtain", t, {0, 1.2f, kRows * kRowStep + 1.2f}, {kHalfWidth * 2, 2.4f, 0.05f},
                          PaletteSlot::player);
    // Where the finger goes over the cabin walls, the traveller only moves along the cabin.
    for (int side = -1; side <= 1; side += 2) {
      // Each wall is centred at x 2.6 to its side and is 0.6 wide, so its inner face at 2.3 lies
      // just outside the drag surface, which ends at 2.2. It is 4 tall and reaches from -0.4 to
      // 3.6, well above that surface.
      GameObject* wall = GameObject::Create(side < 0 ? "LuggagePlaneL" : "LuggagePlaneR", t);
      wall->tag = ReplacePassengerGame::kLuggagePlaneTag;
      wall->SetLayer(kDragLayer);
      wall->transform()->SetLocalPosition({side * (kHalfWidth + 0.4f), kDragHeight, 2});
      wall->AddComponent<BoxCollider>()->size = {0.6f, 4, 12};
    }
    // The bot finds this object by name to learn the drag height, so a rename has to be made there
    // too. The sheet is nearly flat, which keeps the hit points at about 1.6, and it runs from z
    // -5 to 9.
    GameObject* surface = GameObject::Create("DragSurface", t);
    surface->SetLayer(kDragLayer);
    surface->transform()->SetLocalPosition({0, kDragHeight, 2});
    surface->AddComponent<BoxCollider>()->size = {kHalfWidth * 2, 0.01f, 14};
  });
}

// Adds one centred line that spans the card with a margin of 20 on each side, `y` being measured
// from the card's middle. The line's height follows the font: size 100 gives 130.
ui::Text* CardText(ui::RectTransform* card, const char* name, const std::string& text, float y, float size,
                   Color color) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, card);
  rt->SetAnchors({0, 0.5f}, {1, 0.5f});
  rt->anchoredPosition = {0, y};
  rt->sizeDelta = {-40, size * 1.3f};
  auto* t = rt->gameObject()->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->color = color;
  t->alignment = ui::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

void BuildPanel(GameObject& root, ReplacePassengerGame& game) {
  ui::Canvas* canvas = ui::Canvas::Create("ReplacePassengerPanel", 5);
  canvas->transform()->SetParent(root.transform(), false);
  auto* group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();
  // The ticket is for reading only. The group, the card's image and its texts all let touches
  // through, so the card cannot stop a drag that passes over it.
  group->blocksRaycasts = false;
  auto* panel = canvas->gameObject()->AddComponent<ReplacePassengerPanel>();
  panel->canvasGroup = group;
  ui::RectTransform* card = ui::RectTransform::Create("Ticket", canvas->rectTransform());
  // At the foot of the screen, under the cabin, where it hides no seat.
  card->SetAnchors({0.5f, 0}, {0.5f, 0});
  // With the pivot on the bottom edge, 160 is the gap below the card, which then spans 160 to 430.
  card->pivot = {0.5f, 0};
  card->anchoredPosition = {0, 160};
  card->sizeDelta = {620, 270};
  auto* back = card->gameObject()->AddComponent<ui::Image>();
  back->color = Color::White();
  back->cornerRadius = 36;
  back->outline = true;
  back->outlineColor = Color::FromHex(0x27304A);
  back->outlineWidth = 6;
  back->raycastTarget = false;
  const Color ink = Color::FromHex(0x27304A);
  CardText(card, "Title", "BOARDING PASS", 90, 46, Color::FromHex(0x3D6FB6));
  CardText(card, "SeatLabel", "SEAT", 38, 34, ink);
  auto* ticket = card->gameObject()->AddComponent<ReplaceTicket>();
  ticket->seatText = CardText(card, "SeatText", "", -30, 100, ink);
  ticket->classText = CardText(card, "ClassText", "ECONOMY", -100, 32, Color::FromHex(0x8A93A6));
  card->gameObject()->SetActive(false);
  panel->ticketUI = ticket;
  game.pnl = panel;
}

}  // namespace

// Levels refer to travellers by template name only. Both sides get that name from
// TravellerTemplate, so a change to the naming there keeps them matched.
void RegisterReplacePassengerTemplates() {
  for (int look = 0; look < cabin::LookCount(); ++look) RegisterTraveller(look);
  Templates::Register(ReplacePassengerGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = ReplacePassengerGame::kDisplayName;
    info.levelsPath = "_data/replace_passenger_levels";
    info.colorsPath = "_data/replace_passenger_colors";
    info.cameraPosition = kCameraPosition;
    info.cameraEuler = kCameraEuler;
    info.fieldOfView = kFieldOfView;
    auto& game = BuildSubGameTemplate<ReplacePassengerGame>(root, info);
    // Despite their names, selectLayer and dragLayer hold masks, not layer indexes, hence the
    // conversion.
    game.selectLayer = touch::LayerBit(kSelectLayer);
    game.dragLayer = touch::LayerBit(kDragLayer);
    BuildPanel(root, game);
    cabin::BuildWinConfetti(root.transform(), {-1.2f, 2.2f, 2.8f}, {1.2f, 2.2f, 2.8f}, game.conf1, game.conf2);
  });
  for (const Layout& layout : kLayouts) RegisterLevel(layout);
}

}  // namespace airside::game
