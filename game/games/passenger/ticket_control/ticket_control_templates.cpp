#include "game/games/passenger/ticket_control/ticket_control_templates.h"

#include "engine/content/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/games/common/prop_builder.h"
#include "game/games/passenger/ticket_control/ticket_control_passengers.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/passenger/ticket_control/ticket.h"
#include "game/games/passenger/ticket_control/ticket_control_button.h"
#include "game/games/passenger/ticket_control/ticket_control_game.h"
#include "game/games/passenger/ticket_control/ticket_control_level.h"
#include "game/games/passenger/ticket_control/ticket_control_panel.h"
#include "game/ui/hold_until_camera_settles.h"
#include "game/ui/hud_frame.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// The keypad and the pass lean back towards the agent's eye.
constexpr vec3 kConsoleTilt{55, 0, 0};
// The keypad is the thing to touch: scaled up so each key is a finger-sized target on a phone held upright.
constexpr float kKeypadScale = 1.8f;
// The pass's card is drawn larger than its unit scale so its number reads at a glance beside the keypad.
constexpr float kCardScale = 0.95f;
// The gate arch sits just left of the desk, on the boarded travellers' way, where the camera still sees it.
constexpr vec3 kGate{-1.3f, 0, 1.45f};
constexpr float kGateHeight = 1.9f;
// The lamp stands on the arch's top beam above its post nearest the desk, the end the camera sees.
constexpr vec3 kLamp = kGate + vec3(0.45f, kGateHeight + 0.23f, 0);
const Color kInk = Color::FromHex(0x27304A);
constexpr float kIndicatorBottom = 70;  // canvas units above the screen's foot
const Color kScreenGreen = Color::FromHex(0x7CF29A);

TicketControlButton* Key(Transform* pad, const std::string& label, vec2 at, vec2 size, Color cap) {
  GameObject* key = GameObject::Create("Key_" + label, pad);
  key->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* collider = key->AddComponent<BoxCollider>();
  collider->size = {size.x, size.y, 0.1f};
  auto* button = key->AddComponent<TicketControlButton>();
  Transform* stay = props::Marker("Stay", key->transform(), {0, 0, 0});
  Transform* press = props::Marker("Press", key->transform(), {0, 0, 0.035f});
  Transform* holder = props::Marker("Holder", key->transform(), {0, 0, 0});
  props::Piece(P::Cube, "Skirt", holder, {0, -0.006f, 0.01f}, {size.x, size.y, 0.05f}, ui::Darker(cap, 0.35f));
  props::Piece(P::Cube, "Cap", holder, {0, 0.004f, -0.012f}, {size.x * 0.92f, size.y * 0.9f, 0.04f}, cap);
  bool enter = label == TicketControlButton::kEnter;
  button->buttonTxt = props::Label("Label", holder, label, {0, 0.004f, -0.034f}, enter ? 0.075f : 0.1f,
                                   enter ? Color::White() : kInk);
  button->buttonHolder = holder;
  button->pressPoint = press;
  button->stayPoint = stay;
  return button;
}

void BuildDesk(Transform* level, TicketControlLevel& control) {
  props::PalettePiece(P::Cube, "Desk", level, {0, 0.5f, 0}, {2.6f, 1.0f, 0.9f}, PaletteSlot::obstacle);
  props::Piece(P::Cube, "DeskTop", level, {0, 1.03f, 0}, {2.75f, 0.06f, 1.05f}, Color::FromHex(0xF4F1EA));
  // The agent's counter runs towards the eye and fills the foot of the screen with a calm surface, on
  // tall screens too, instead of bare floor under the start button.
  props::PalettePiece(P::Cube, "Counter", level, {0, 0.5f, -2.0f}, {2.6f, 1.0f, 3.1f}, PaletteSlot::obstacle);
  props::Piece(P::Cube, "CounterTop", level, {0, 1.02f, -2.0f}, {2.75f, 0.05f, 3.2f}, Color::FromHex(0xFFE3B0));
  props::Piece(P::Cube, "Mat", level, {0.68f, 1.05f, -0.85f}, {1.2f, 0.012f, 1.0f}, Color::FromHex(0x5B7DB1));
  props::Piece(P::Cube, "DeskStripe", level, {0, 0.75f, 0.46f}, {2.62f, 0.12f, 0.02f}, Color::FromHex(0xFFFFFF));
  props::Piece(P::Cube, "Monitor", level, {-1.0f, 1.38f, 0.25f}, {0.7f, 0.45f, 0.05f}, Color::FromHex(0x2E3440),
               {-8, 20, 0});

  // Keypad console on the agent's side of the desk.
  GameObject* console = GameObject::Create("Keypad", level);
  // Raised with its size so its lowest row stays above the desk top.
  console->transform()->SetLocalPosition({0.39f, 1.58f, -0.3f});
  console->transform()->SetLocalEulerAngles(kConsoleTilt);
  console->transform()->SetLocalScale(vec3(kKeypadScale));
  Transform* pad = console->transform();
  props::Piece(P::Cube, "Base", pad, {0, 0.1f, 0.06f}, {0.74f, 1.12f, 0.08f}, Color::FromHex(0x39405A));
  props::Piece(P::Cube, "Screen", pad, {0, 0.5f, 0.005f}, {0.66f, 0.2f, 0.04f}, Color::FromHex(0x10231A));
  control.screenText = props::Label("Display", pad, "", {0, 0.5f, -0.03f}, 0.15f, kScreenGreen);
  const Color keyCap = Color::FromHex(0xF7F7F2);
  const float step = 0.22f;
  for (int d = 1; d <= 9; ++d) {
    int row = (d - 1) / 3, col = (d - 1) % 3;
    Key(pad, std::to_string(d), {(col - 1) * step, 0.28f - row * step}, {0.19f, 0.19f}, keyCap);
  }
  Key(pad, "0", {-step, 0.28f - 3 * step}, {0.19f, 0.19f}, keyCap);
  control.enterButton = Key(pad, TicketControlButton::kEnter, {step * 0.5f, 0.28f - 3 * step}, {0.41f, 0.19f},
                            Color::FromHex(0x3DBE5C));

  // The boarding pass: a white card with a coloured header.
  GameObject* card = GameObject::Create("Ticket", level);
  card->transform()->SetLocalEulerAngles(kConsoleTilt);
  auto* ticket = card->AddComponent<Ticket>();
  // The tweens scale the pass itself between 0.1 and 1, so the card's size lives one level down.
  GameObject* face = GameObject::Create("Face", card->transform());
  face->transform()->SetLocalScale(vec3(kCardScale));
  Transform* c = face->transform();
  props::Piece(P::Cube, "Card", c, {0, 0, 0}, {0.78f, 0.5f, 0.01f}, Color::White());
  props::PalettePiece(P::Cube, "Header", c, {0, 0.19f, -0.006f}, {0.78f, 0.12f, 0.005f}, PaletteSlot::player);
  props::Label("Title", c, "BOARDING PASS", {0, 0.19f, -0.012f}, 0.06f, Color::White());
  ticket->ticketNo = props::Label("TicketNo", c, "", {0, 0.04f, -0.01f}, 0.15f, kInk);
  ticket->seatNo = props::Label("SeatNo", c, "", {-0.2f, -0.15f, -0.01f}, 0.07f, kInk);
  ticket->passengerClass = props::Label("Class", c, "", {0.13f, -0.15f, -0.01f}, 0.05f, kInk);
  props::Piece(P::Cube, "Tear", c, {0.3f, -0.02f, -0.006f}, {0.005f, 0.4f, 0.004f}, Color::FromHex(0xC9CED8));
  control.ticket = ticket;
  control.ticketFinalPos = props::Marker("TicketFinalPos", level, {-0.64f, 1.32f, -0.3f});
  control.ticketStartPos = props::Marker("TicketStartPos", level, {0.1f, 1.25f, 0.9f});
  card->transform()->SetLocalPosition({0.1f, 1.25f, 0.9f});
  card->transform()->SetLocalScale(vec3(0.1f));
}

void BuildQueue(Transform* level, TicketControlLevel& control) {
  const vec3 nodes[TicketControlLevel::kQueueLength] = {
      {-0.3f, 0, 1.25f}, {0.75f, 0, 2.3f}, {-0.35f, 0, 3.2f}, {0.7f, 0, 4.2f}, {-0.3f, 0, 5.2f}};
  for (int i = 0; i < TicketControlLevel::kQueueLength; ++i) {
    control.passengerPositions.push_back(props::Marker("Node" + std::to_string(i), level, nodes[i]));
    props::PalettePiece(P::Cylinder, "Spot" + std::to_string(i), level, nodes[i] + vec3(0, 0.005f, 0),
                        {0.75f, 0.005f, 0.75f}, PaletteSlot::safe);
  }
  // Rope posts along the snake of the queue.
  const vec3 posts[] = {{-0.9f, 0, 2.5f}, {1.55f, 0, 2.9f}, {0.45f, 0, 3.7f}, {-1.2f, 0, 4.3f}, {1.5f, 0, 5.0f}};
  for (const vec3& p : posts) {
    props::Piece(P::Cylinder, "Post", level, p + vec3(0, 0.45f, 0), {0.08f, 0.45f, 0.08f}, Color::FromHex(0xB8BCC6));
    props::Piece(P::Sphere, "PostTop", level, p + vec3(0, 0.92f, 0), vec3(0.12f), Color::FromHex(0xD7DBE3));
  }
  control.passengerCasePosition = props::Marker("DeskPoint", level, {-0.3f, 0, 0.3f});
  control.passengerFinalPosition = props::Marker("Boarded", level, {-4.2f, 0, kGate.z});
  control.passengers.resize(TicketControlLevel::kQueueLength);
}

void BuildHall(Transform* level, bool lounge) {
  props::PalettePiece(P::Plane, "Floor", level, {0, 0, 4}, {3, 1, 3}, PaletteSlot::ground);
  for (int i = -3; i <= 3; ++i)
    props::Piece(P::Cube, "Tile", level, {i * 2.0f, 0.002f, 4}, {0.04f, 0.004f, 30}, Color::FromHex(0xDCD6C8));
  // Window wall with the apron outside.
  props::Piece(P::Cube, "Wall", level, {0, 2.5f, 9}, {24, 5, 0.3f}, Color::FromHex(0xE9EEF3));
  for (int i = -3; i <= 3; ++i)
    props::PalettePiece(P::Cube, "Window", level, {i * 2.2f, 2.6f, 8.84f}, {1.9f, 2.8f, 0.05f},
                        PaletteSlot::background);
  props::Piece(P::Capsule, "PlaneBody", level, {1.5f, 2.0f, 12}, {1.2f, 4.0f, 1.2f}, Color::White(), {0, 0, 90});
  props::Piece(P::Cube, "PlaneWing", level, {1.5f, 1.9f, 12.5f}, {1.2f, 0.12f, 7}, Color::FromHex(0xD5DAE2),
               {0, 90, 0});
  props::Piece(P::Cube, "PlaneTail", level, {5.0f, 3.0f, 12}, {1.0f, 1.8f, 0.15f}, Color::FromHex(0x3D6FB6));
  // The gate's departures strip, under the windows: the one band of wall that every screen shows between the
  // HUD's title and the start button (a taller screen opens the view upwards, onto the windows and the title).
  props::Piece(P::Cube, "Board", level, {-0.8f, 0.98f, 8.6f}, {3.0f, 0.32f, 0.1f}, Color::FromHex(0x1F2633));
  props::Label("BoardText", level, lounge ? "GATE B7  ON TIME" : "GATE A12  BOARDING", {-0.8f, 0.98f, 8.54f},
               0.22f, Color::FromHex(0xFFC94A));
  // The gate arch the boarded travellers walk through; its lamp turns green on a win.
  const float h = kGateHeight;
  props::PalettePiece(P::Cube, "GateLeft", level, kGate + vec3(0.5f, h / 2, 0), {0.14f, h, 0.3f},
                      PaletteSlot::obstacle);
  props::PalettePiece(P::Cube, "GateRight", level, kGate + vec3(-0.5f, h / 2, 0), {0.14f, h, 0.3f},
                      PaletteSlot::obstacle);
  props::PalettePiece(P::Cube, "GateTop", level, kGate + vec3(0, h + 0.05f, 0), {1.14f, 0.16f, 0.34f},
                      PaletteSlot::obstacle);
  // The gate lamp: a housing on the arch's end nearest the desk, its lens facing the agent; the lens lights
  // green on a win.
  props::Piece(P::Cube, "GateLamp", level, kLamp, {0.26f, 0.2f, 0.2f}, Color::FromHex(0x39405A));
  props::Piece(P::Cylinder, "GateLampLens", level, kLamp + vec3(0, 0, -0.1f), {0.16f, 0.012f, 0.16f},
               Color::FromHex(0xF2A33A), {-90, 0, 0});
  if (lounge) {
    for (int i = 0; i < 4; ++i) {
      float x = 2.6f + (i % 2) * 0.9f, z = 3 + (i / 2) * 1.6f;
      props::Piece(P::Cube, "Seat", level, {x, 0.35f, z}, {0.7f, 0.1f, 0.6f}, Color::FromHex(0x5B7DB1));
      props::Piece(P::Cube, "SeatBack", level, {x, 0.65f, z + 0.28f}, {0.7f, 0.55f, 0.08f}, Color::FromHex(0x5B7DB1));
    }
    props::Piece(P::Cylinder, "Plant", level, {-3.2f, 0.35f, 5.5f}, {0.5f, 0.35f, 0.5f}, Color::FromHex(0xB07A4F));
    props::Piece(P::Sphere, "Leaves", level, {-3.2f, 1.1f, 5.5f}, vec3(1.0f), Color::FromHex(0x4FAF7A));
  } else {
    props::Piece(P::Cube, "Suitcase", level, {2.4f, 0.3f, 2.5f}, {0.5f, 0.6f, 0.25f}, Color::FromHex(0xE2574C));
    props::Piece(P::Cube, "Suitcase2", level, {2.9f, 0.22f, 2.7f}, {0.4f, 0.44f, 0.22f}, Color::FromHex(0x2F8F83));
    props::Piece(P::Cube, "SignStand", level, {-2.1f, 0.6f, 0.9f}, {0.06f, 1.2f, 0.06f}, Color::FromHex(0x9AA0AB));
    props::Piece(P::Cube, "Sign", level, {-2.1f, 1.25f, 0.9f}, {0.5f, 0.3f, 0.04f}, Color::FromHex(0x3D6FB6));
  }
}

void RegisterLevel(const std::string& name, bool lounge) {
  Templates::Register(name, [lounge](GameObject& root) {
    auto* control = root.AddComponent<TicketControlLevel>();
    BuildHall(root.transform(), lounge);
    BuildDesk(root.transform(), *control);
    BuildQueue(root.transform(), *control);
  });
}

TicketSuccessPanelControl* IndicatorRow(ui::RectTransform* area, int marks) {
  ui::RectTransform* row = ui::RectTransform::Create("Indicator" + std::to_string(marks), area);
  // At the foot of the screen, below the keypad, where nobody in the queue stands.
  row->SetAnchors({0.5f, 0}, {0.5f, 0});
  row->pivot = {0.5f, 0};
  row->anchoredPosition = {0, kIndicatorBottom};
  const float size = 110, gap = 36;
  row->sizeDelta = {marks * size + (marks - 1) * gap + 40, size + 40};
  auto* back = row->gameObject()->AddComponent<ui::Image>();
  back->color = Color(0.15f, 0.2f, 0.3f, 0.35f);
  back->cornerRadius = (size + 40) / 2;
  back->raycastTarget = false;
  auto* control = row->gameObject()->AddComponent<TicketSuccessPanelControl>();
  for (int i = 0; i < marks; ++i) {
    ui::RectTransform* mark = ui::RectTransform::Create("Mark" + std::to_string(i), row);
    mark->SetAnchors({0, 0.5f}, {0, 0.5f});
    mark->anchoredPosition = {20 + size / 2 + i * (size + gap), 0};
    mark->sizeDelta = {size, size};
    auto* image = mark->gameObject()->AddComponent<ui::Image>();
    image->color = Color::White();
    image->cornerRadius = size / 2;
    image->outline = true;
    image->outlineColor = Color::FromHex(0x27304A);
    image->outlineWidth = 6;
    image->raycastTarget = false;
    control->images.push_back(mark->transform());
  }
  return control;
}

void BuildPanel(GameObject& root, TicketControlGame& game) {
  ui::CanvasGroup* group = BuildOwnPanelCanvas(root, "TicketControlPanel");
  auto* panel = group->gameObject()->AddComponent<TicketControlPanel>();
  panel->canvasGroup = group;
  ui::RectTransform* area = ui::RectTransform::Create("Rows", group->GetComponent<ui::RectTransform>());
  area->Stretch();
  area->gameObject()->AddComponent<HoldUntilCameraSettles>();
  panel->indicatorPanel1 = IndicatorRow(area, 1);
  panel->indicatorPanel2 = IndicatorRow(area, 2);
  panel->indicatorPanel3 = IndicatorRow(area, 3);
  game.panel = panel;
}

}  // namespace

void RegisterTicketControlTemplates() {
  RegisterTicketControlPassengers();
  Templates::Register(TicketControlGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = TicketControlGame::kDisplayName;
    info.levelsPath = "_data/ticket_control_levels";
    info.colorsPath = "_data/ticket_control_colors";
    // The agent's view over the desk: the keypad, finger-sized, and the pass beside it fill the lower half;
    // the queue and the gate stand behind them in the upper half.
    info.cameraPosition = {0.25f, 4.6f, -4.4f};
    info.cameraEuler = {30, -3, 0};
    info.fieldOfView = 45;
    // Before play the start button stands over the queue, clear of the keypad and the pass.
    info.startButtonHeight = 0.74f;
    info.hasContinue = true;
    auto& game = BuildSubGameTemplate<TicketControlGame>(root, info);
    game.passengers = TicketControlPassengerLooks();
    BuildPanel(root, game);
    // Celebration: confetti over the gate and its lamp turning green.
    GameObject* confetti = GameObject::Create("WinConfetti", root.transform());
    props::Confetti("Confetti", confetti->transform(), kGate + vec3(0, kGateHeight + 0.3f, 0), {-90, 0, 0});
    props::Confetti("Confetti", confetti->transform(), {1.2f, 2.2f, 2.0f}, {-90, 0, 0});
    confetti->SetActive(false);
    GameObject* lamp = props::GlowPiece(P::Cylinder, "GateLampGreen", root.transform(), kLamp + vec3(0, 0, -0.11f),
                                        {0.17f, 0.012f, 0.17f}, Color::FromHex(0x7CF29A), {-90, 0, 0});
    lamp->SetActive(false);
    game.obj1 = confetti;
    game.obj2 = lamp;
  });
  RegisterLevel("TicketLevel_Gate", false);
  RegisterLevel("TicketLevel_Lounge", true);
}

}  // namespace airside::game
