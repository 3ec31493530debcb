#include "game/games/passenger/color_link/color_link_templates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/content/templates.h"
#include "engine/core/screen.h"
#include "engine/kits/rope.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/games/common/hint_band.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/passenger/color_link/color_link_controller.h"
#include "game/games/passenger/color_link/color_link_game.h"
#include "game/games/passenger/color_link/color_link_pieces.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// The panel hangs on the wall; the boards sit just behind its cover. The board's own z is its world z.
constexpr vec3 kPanel{0, 3, 9.7f};
constexpr float kBoardZ = 9.45f;
constexpr float kCoverZ = 9.22f;
constexpr vec2 kCoverSize{3.3f, 4.7f};
// The cabinet the boards sit in: a rim around the cover, standing out from the wall.
constexpr vec3 kCabinetCentre = kPanel + vec3(0, 0, 0.05f);
constexpr vec3 kCabinetSize{kCoverSize.x + 0.3f, kCoverSize.y + 0.3f, 0.5f};
// Where the board camera looks from: far enough back that every socket fits a tall, narrow screen.
constexpr vec3 kBoardCamera{0, 3.3f, 2.6f};
constexpr float kBoltScale = 0.07f;
// The panel view: the whole cover with its four bolts, the top ones clear of the HUD's buttons.
constexpr vec3 kPanelCamera{0, 3.0f, 0.5f};

// The sockets of a board laid out in a grid, and its colours (soft, bright, told apart by brightness too).
struct BoardLayout {
  int columns, rows;
  float spacingX, spacingY;
  std::vector<unsigned> colors;
};

const std::vector<BoardLayout>& Boards() {
  static const std::vector<BoardLayout> boards = {
      {2, 3, 1.3f, 1.2f, {0xE2574C, 0x3DA5F5}},
      {2, 4, 1.3f, 1.0f, {0xE2574C, 0x3DA5F5, 0xFFD447}},
      {2, 5, 1.3f, 0.82f, {0xE2574C, 0x3DA5F5, 0xFFD447, 0x4FAF7A}},
      {3, 4, 0.95f, 1.0f, {0xE2574C, 0x3DA5F5, 0xFFD447, 0x4FAF7A, 0x9C6ADE}},
  };
  return boards;
}

// Plays the cover's fly-off (authored paused, with the cover as its target) and brings the camera to the
// board once the cover is clear.
class ColorLinkCoverMotion : public Component {
 public:
  void Start() override {
    Transform* t = transform();
    vec3 p = t->localPosition();
    Ref<GameObject> cover(gameObject());
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(t, p + vec3(0, 0, -0.8f), 0.4f).SetEase(Ease::OutQuad));
    s.Append(Tweens::LocalMove(t, p + vec3(2.4f, -6.5f, -1.2f), 0.7f).SetEase(Ease::InQuad));
    s.Join(Tweens::LocalRotate(t, {20, 0, -70}, 0.7f));
    s.SetTarget(gameObject());
    s.OnComplete([cover] {
      if (cover) cover->SetActive(false);
      if (ColorLinkGame* game = ColorLinkGame::current()) game->MoveCameraToColorLink();
    });
    s.Pause();
  }
};

void Replayable(GameObject* fx) { fx->SetActive(false); }

ParticleSystem* Sparks(const std::string& name, Transform* parent, vec3 at, Color color, int count) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles({180, 0, 0});
  auto* fx = go->AddComponent<ParticleSystem>();
  fx->loop = false;
  fx->duration = 0.4f;
  fx->rateOverTime = 0;
  fx->bursts.push_back({0, count});
  fx->startLifetime = MinMax(0.2f, 0.45f);
  fx->startSpeed = MinMax(1.0f, 2.2f);
  fx->startSize = MinMax(0.03f, 0.07f);
  fx->startColor = MinMaxColor(color, Color::White());
  fx->gravityModifier = 0.4f;
  fx->shapeAngle = 55;
  fx->shapeRadius = 0.05f;
  Replayable(go);
  return fx;
}

ColorLinkPlug* Plug(Transform* board, int index, int colorIndex) {
  GameObject* go = GameObject::Create("Plug" + std::to_string(index), board);
  auto* plug = go->AddComponent<ColorLinkPlug>();
  plug->colorIndex = colorIndex;
  auto* collider = go->AddComponent<BoxCollider>();
  collider->isTrigger = true;
  // A finger-sized target, deeper than the socket's trigger so a press finds the plug first.
  collider->size = {0.46f, 0.46f, 0.4f};
  props::Piece(P::Cube, "Housing", go->transform(), {0, 0, -0.02f}, {0.36f, 0.36f, 0.3f}, Color::FromHex(0x2B2F3A));
  GameObject* cap = props::Piece(P::Cylinder, "Cap", go->transform(), {0, 0, -0.19f}, {0.3f, 0.04f, 0.3f},
                                 Color::White(), {90, 0, 0});
  GameObject* grip = props::Piece(P::Cube, "Grip", go->transform(), {0, 0, -0.23f}, {0.08f, 0.2f, 0.04f},
                                  Color::White());
  plug->meshRenderers.push_back(cap->GetComponent<MeshRenderer>());
  plug->meshRenderers.push_back(grip->GetComponent<MeshRenderer>());
  plug->connectFx = Sparks("ConnectFx", go->transform(), {0, 0, -0.25f}, Color::FromHex(0x7CF29A), 16)->gameObject();
  plug->disconnectFx = Sparks("DisconnectFx", go->transform(), {0, 0, -0.25f}, Color::FromHex(0xFFD447), 8)->gameObject();
  return plug;
}

ColorLinkController* BuildBoard(Transform* root, int index, const BoardLayout& layout) {
  GameObject* go = GameObject::Create("Board" + std::to_string(index), root);
  go->transform()->SetLocalPosition({kPanel.x, kPanel.y, kBoardZ});
  auto* board = go->AddComponent<ColorLinkController>();
  for (unsigned c : layout.colors) board->colors.push_back(Color::FromHex(c));
  Transform* b = go->transform();
  props::Piece(P::Cube, "Backplate", b, {0, -0.15f, 0.25f}, {kCoverSize.x - 0.3f, kCoverSize.y - 0.3f, 0.05f},
               Color::FromHex(0x39405A));
  float x0 = -0.5f * layout.spacingX * float(layout.columns - 1);
  float y0 = -0.5f * layout.spacingY * float(layout.rows - 1) - 0.3f;
  int n = 0;
  for (int r = 0; r < layout.rows; ++r)
    for (int c = 0; c < layout.columns; ++c, ++n) {
      GameObject* s = GameObject::Create("Slot" + std::to_string(n), b);
      s->tag = ColorLinkSlot::kTag;
      s->transform()->SetLocalPosition({x0 + float(c) * layout.spacingX, y0 + float(r) * layout.spacingY, 0});
      auto* slot = s->AddComponent<ColorLinkSlot>();
      auto* trigger = s->AddComponent<SphereCollider>();
      trigger->isTrigger = true;
      trigger->radius = 0.1f;
      props::Piece(P::Cylinder, "Ring", s->transform(), {0, 0, 0.05f}, {0.5f, 0.03f, 0.5f}, Color::FromHex(0x1E2233),
                   {90, 0, 0});
      GameObject* face = props::Piece(P::Cylinder, "Face", s->transform(), {0, 0, 0.02f}, {0.42f, 0.03f, 0.42f},
                                      Color::FromHex(0xB8BCC6), {90, 0, 0});
      slot->meshRenderer = face->GetComponent<MeshRenderer>();
      board->slots.push_back(s);
    }
  const int colors = int(layout.colors.size());
  for (int k = 0; k < colors; ++k) {
    ColorLinkPlug* a = Plug(b, 2 * k, k);
    ColorLinkPlug* z = Plug(b, 2 * k + 1, k);
    a->plugBuddy = z;
    z->plugBuddy = a;
    board->plugs.push_back(a->gameObject());
    board->plugs.push_back(z->gameObject());
    GameObject* cableObject = GameObject::Create("Cable" + std::to_string(k), b);
    auto* rope = cableObject->AddComponent<Rope>();
    rope->particleCount = 14;
    rope->thickness = 0.045f;
    rope->iterations = 8;
    rope->collisionMask = 0;  // cables hang free in front of the board
    rope->gravity = {0, -4, 0};
    rope->fixedEnd = a->transform();
    rope->Tie(z->transform(), {0, 0, 0});
    auto* cable = cableObject->AddComponent<ColorLinkCable>();
    cable->colorIndex = k;
    cable->rope = rope;
    board->cables.push_back(cable);
  }
  for (int k = 0; k < colors; ++k) {
    float x = (float(k) - 0.5f * float(colors - 1)) * 0.42f;
    GameObject* lamp = props::GlowPiece(P::Sphere, "Fill" + std::to_string(k), b, {x, 1.95f, -0.05f}, vec3(0.24f),
                                        Color::FromHex(0x7CF29A));
    props::Piece(P::Cylinder, "Socket", b, {x, 1.95f, 0.02f}, {0.3f, 0.03f, 0.3f}, Color::FromHex(0x1E2233),
                 {90, 0, 0});
    lamp->SetActive(false);
    board->fillIndicators.push_back(lamp);
  }
  GameObject* pointer = GameObject::Create("Pointer", b);
  auto* target = pointer->AddComponent<ColorLinkTarget>();
  target->colorLinkController = board;
  auto* pointerTrigger = pointer->AddComponent<SphereCollider>();
  pointerTrigger->isTrigger = true;
  pointerTrigger->radius = 0.15f;
  // At rest behind the cover, clear of every socket.
  pointer->transform()->SetLocalPosition({1.2f, -2.2f, 0});
  props::GlowPiece(P::Cylinder, "Ring", pointer->transform(), {0, 0, -0.06f}, {0.22f, 0.01f, 0.22f},
                   Color(1, 1, 1, 0.8f), {90, 0, 0});
  board->targetTransform = pointer->transform();
  board->zDistance = kBoardZ - kBoardCamera.z;
  board->verticalOffset = 0.25f;
  board->plugDistance = 0.8f;
  go->SetActive(false);
  return board;
}

ColorLinkBolt* Bolt(Transform* root, int index, vec2 at) {
  GameObject* go = GameObject::Create("BoltHolder" + std::to_string(index), root);
  go->transform()->SetLocalPosition({kPanel.x + at.x, kPanel.y + at.y, kCoverZ - 0.04f});
  // The bolt's own y axis points out of the cover, towards the eye.
  go->transform()->SetLocalEulerAngles({-90, 0, 0});
  go->transform()->SetLocalScale(vec3(kBoltScale));
  auto* bolt = go->AddComponent<ColorLinkBolt>();
  auto* grip = go->AddComponent<BoxCollider>();
  // Bigger than the bolt itself: a fingertip on or near the head turns it.
  grip->size = {8, 9, 8};
  grip->center = {0, 4.5f, 0};
  GameObject* body = GameObject::Create("Bolt", go->transform());
  const Color steel = Color::FromHex(0xC9CED8);
  props::Piece(P::Cylinder, "Thread", body->transform(), {0, -1.5f, 0}, {2, 3, 2}, Color::FromHex(0x9AA0AB));
  props::Piece(P::Cylinder, "Head", body->transform(), {0, 0.5f, 0}, {5, 1, 5}, steel);
  props::Piece(P::Cube, "Slot", body->transform(), {0, 1.05f, 0}, {4, 0.3f, 0.7f}, Color::FromHex(0x4A5060));
  auto* shape = body->AddComponent<BoxCollider>();
  shape->size = {5, 2, 5};
  auto* rb = body->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  rb->mass = 0.05f;
  bolt->bolt = body;
  bolt->rb = rb;
  return bolt;
}

void BuildHints(GameObject& root, ColorLinkGame& game) {
  ui::Canvas* canvas = ui::Canvas::Create("ColorLinkHints", 6);
  canvas->transform()->SetParent(root.transform(), false);
  auto* group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();
  group->blocksRaycasts = false;
  ui::RectTransform* area = canvas->rectTransform();
  // Under the HUD's buttons at the top; the plug hint stands at the foot, below the board's sockets.
  game.startText = props::HintBand(area, "StartText", "Tap the panel to open it", 1, -600, 170, 54)->gameObject();
  game.tutorialA = props::HintBand(area, "TutorialA", "Hold a bolt to unscrew it", 1, -600, 170, 54)->gameObject();
  game.tutorialB =
      props::HintBand(area, "TutorialB", "Plug each cable into\nsockets of its colour", 0, 24, 200, 54)->gameObject();
}

void BuildPanel(GameObject& root, ColorLinkGame& game) {
  Transform* r = root.transform();
  // The cabinet the boards sit in, and its cover held by four bolts.
  props::Piece(P::Cube, "Cabinet", r, kCabinetCentre, kCabinetSize, Color::FromHex(0x5B6274));
  GameObject* cover = GameObject::Create("Cover", r);
  cover->transform()->SetLocalPosition({kPanel.x, kPanel.y, kCoverZ});
  props::PalettePiece(P::Cube, "Plate", cover->transform(), {0, 0, 0}, {kCoverSize.x, kCoverSize.y, 0.06f},
                      PaletteSlot::player);
  props::Piece(P::Cube, "Warning", cover->transform(), {0, 0.9f, -0.04f}, {1.6f, 0.9f, 0.01f}, Color::FromHex(0xFFE27A));
  props::Label("Bolt", cover->transform(), "!", {0, 0.9f, -0.05f}, 0.6f, Color::FromHex(0x27304A));
  props::Label("Caption", cover->transform(), "WIRING", {0, -0.3f, -0.04f}, 0.32f, Color::White());
  for (int i = 0; i < 3; ++i)
    props::Piece(P::Cube, "Vent", cover->transform(), {0, -1.0f - 0.25f * float(i), -0.04f}, {1.8f, 0.08f, 0.01f},
                 Color::FromHex(0x27304A));
  cover->AddComponent<ColorLinkCoverMotion>();
  game.panelObject = cover;
  const float bx = kCoverSize.x * 0.5f - 0.3f, by = kCoverSize.y * 0.5f - 0.3f;
  const vec2 corners[ColorLinkGame::kBolts] = {{-bx, by}, {bx, by}, {-bx, -by}, {bx, -by}};
  for (int i = 0; i < ColorLinkGame::kBolts; ++i) Bolt(r, i, corners[i]);
  // The unscrew hint: a pulsing ring round the first bolt.
  GameObject* hand = props::GlowPiece(P::Cylinder, "TutorialAHand", r,
                                      {kPanel.x + corners[0].x, kPanel.y + corners[0].y, kCoverZ - 0.1f},
                                      {0.55f, 0.01f, 0.55f}, Color(1, 0.85f, 0.3f, 0.85f), {90, 0, 0});
  Tweens::Scale(hand->transform(), vec3(0.7f, 0.01f, 0.7f), 0.5f).SetLoops(-1, LoopType::Yoyo);
  game.tutorialAHand = hand;
  for (size_t i = 0; i < Boards().size(); ++i) game.colorLinkControllers.push_back(BuildBoard(r, int(i), Boards()[i]));

  GameObject* panelCam = GameObject::Create("CM_Panel", r);
  panelCam->transform()->SetLocalPosition(kPanelCamera);
  auto* pc = panelCam->AddComponent<VirtualCamera>();
  pc->priority = 20;
  pc->lens.fieldOfView = 45;
  game.panelCamera = pc;
  GameObject* boardCam = GameObject::Create("CM_Board", r);
  boardCam->transform()->SetLocalPosition(kBoardCamera);
  auto* bc = boardCam->AddComponent<VirtualCamera>();
  bc->priority = 30;
  bc->lens.fieldOfView = 45;
  game.colorLinkCamera = bc;

  GameObject* win = GameObject::Create("WinFx", r);
  props::Confetti("Confetti", win->transform(), kPanel + vec3(0, 2.6f, -0.6f), {90, 0, 0},
                  props::ConfettiBurst{.count = 90, .speed = {1.5f, 3.5f}, .gravity = 0.4f});
  win->SetActive(false);
  game.winFx = win;
}

// The opening view's camera; the hangar sign is placed against it.
constexpr vec3 kCameraPosition{0, 2.25f, -3.5f};
constexpr float kFieldOfView = 45;

// Centres a sign on the back wall in the strip between the left edge of the opening view and the panel's
// cabinet, and shrinks it to fit when that strip is narrow (a taller screen shows less width).
void FitBesidePanel(TextMesh& sign) {
  const float aspect = float(std::max(1, Screen::width())) / float(std::max(1, Screen::height()));
  const float depth = sign.transform()->localPosition().z - kCameraPosition.z;
  const float viewEdge = depth * std::tan(glm::radians(kFieldOfView) / 2) * aspect;
  // The cabinet's front edge, carried back onto the wall along the line of sight.
  const float cabinetFront = kCabinetCentre.z - kCabinetSize.z / 2;
  const float cabinetEdge = kCabinetSize.x / 2 * depth / (cabinetFront - kCameraPosition.z);
  const float strip = viewEdge - cabinetEdge;
  const float width = sign.LocalSize().x;
  if (strip <= 0 || width <= 0) return;
  constexpr float kFill = 0.8f;  // of the strip, leaving a margin on both sides
  if (width > strip * kFill) sign.SetSize(sign.size() * strip * kFill / width);
  vec3 at = sign.transform()->localPosition();
  at.x = kCameraPosition.x - (cabinetEdge + strip / 2);
  sign.transform()->SetLocalPosition(at);
}

void RegisterLevel(const std::string& name, bool hangar) {
  Templates::Register(name, [hangar](GameObject& root) {
    root.AddComponent<ColorLinkLevel>();
    Transform* l = root.transform();
    props::PalettePiece(P::Cube, "Wall", l, {0, 4, 10.2f}, {16, 10, 0.4f}, PaletteSlot::ground);
    GameObject* floor = props::PalettePiece(P::Cube, "Floor", l, {0, -0.25f, 6}, {16, 0.5f, 12}, PaletteSlot::safe);
    floor->AddComponent<BoxCollider>();
    props::Piece(P::Cube, "Skirting", l, {0, 0.15f, 9.95f}, {16, 0.3f, 0.1f}, Color::FromHex(0x39405A));
    // Conduits run from the panel up into the ceiling and along the wall.
    props::Piece(P::Cube, "Conduit", l, {0.6f, 7.2f, 9.9f}, {0.25f, 4.0f, 0.2f}, Color::FromHex(0x9AA0AB));
    props::Piece(P::Cube, "ConduitB", l, {-0.6f, 7.2f, 9.9f}, {0.25f, 4.0f, 0.2f}, Color::FromHex(0x9AA0AB));
    props::Piece(P::Cube, "Tray", l, {0, 9.1f, 9.85f}, {16, 0.3f, 0.3f}, Color::FromHex(0x7B8290));
    if (hangar) {
      for (int i = -1; i <= 1; i += 2) {
        props::Piece(P::Cube, "Stripe", l, {i * 3.2f, 0.6f, 9.95f}, {1.6f, 0.4f, 0.05f}, Color::FromHex(0xFFD447));
        props::Piece(P::Cube, "Drum", l, {i * 3.4f, 0.7f, 8.6f}, {0.9f, 1.4f, 0.9f}, Color::FromHex(0x3D6FB6));
      }
      // Low and small beside the panel: higher up or larger, a portrait screen shows only its end, behind the
      // home button.
      FitBesidePanel(*props::Label("Sign", l, "HANGAR\n3", {-2.33f, 1.6f, 9.95f}, 0.22f, Color::FromHex(0x27304A)));
    } else {
      props::Piece(P::Cube, "Window", l, {-4.2f, 5.0f, 9.98f}, {2.8f, 2.2f, 0.05f}, Color::FromHex(0xBFE3F5));
      props::Piece(P::Cube, "Bench", l, {3.8f, 0.5f, 8.8f}, {2.4f, 0.15f, 0.7f}, Color::FromHex(0x5B7DB1));
      props::Label("Sign", l, "GATE B  SERVICE", {3.6f, 6.2f, 9.95f}, 0.45f, Color::FromHex(0x27304A));
    }
  });
}

}  // namespace

void RegisterColorLinkTemplates() {
  Templates::Register(ColorLinkGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = ColorLinkGame::kDisplayName;
    info.levelsPath = "_data/color_link_levels";
    info.colorsPath = "_data/color_link_colors";
    // The opening view: the panel on its wall, seen from across the room, above the start button.
    info.cameraPosition = kCameraPosition;
    info.cameraEuler = {0, 0, 0};
    info.fieldOfView = kFieldOfView;
    auto& game = BuildSubGameTemplate<ColorLinkGame>(root, info);
    BuildPanel(root, game);
    BuildHints(root, game);
  });
  RegisterLevel("ColorLinkLevel_Hangar", true);
  RegisterLevel("ColorLinkLevel_Gate", false);
}

}  // namespace airside::game
