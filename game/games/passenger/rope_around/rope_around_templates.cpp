/*
 * Builds the sub-game and its yards from primitives. The game template makes the post, player,
 * rope, floats and joystick, and stores references to them in RopeAroundGame. The yard templates
 * make the ground, all the layouts, the finish and the win props, and store theirs in
 * RopeAroundLevel. The two halves meet in RopeAroundGame::SpawnLevel, which activates one layout
 * and gives its pieces the rope, so nothing here links a barrel to the rope.
 */
#include "game/games/passenger/rope_around/rope_around_templates.h"

#include <string>
#include <vector>

#include "engine/content/templates.h"
#include "engine/kits/rope.h"
#include "engine/media/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/games/common/prop_builder.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/passenger/rope_around/joystick_controller.h"
#include "game/games/passenger/rope_around/rope_around_game.h"
#include "game/games/passenger/rope_around/rope_around_level.h"

namespace airside::game {

namespace {

using P = PrimitiveType;
using props::PaletteSlot;

// Barrels and obstacles are the solids: the rope wraps round them and the character walks round them.
constexpr int kSolidLayer = 3;
// Shared by the anchor, the tie on the player and the two points given to Build, so the rope
// starts out level.
constexpr float kRopeHeight = 0.35f;
constexpr vec3 kPost{0, 0, -4.2f};
constexpr vec3 kStart{0, 0, -3.2f};
constexpr vec3 kFinish{0, 0, 7.0f};
// The straight run from the post at z -4.2 to the finish at z 7 takes 11.2, which leaves 14.8 for
// going round barrels. Check this sum when moving the post or the finish, or when adding barrels.
constexpr float kRopeLength = 26;

struct YardLayout {
  std::vector<vec2> barrels;    // x, z
  std::vector<vec2> obstacles;  // x, z
};

// The order here is the order of RopeAroundLevel::layouts, so it decides which layout a level
// number gets. Pieces sit between the start at z -3.2 and the finish at z 7. Obstacles keep at
// least 2.5 from the centre line, beyond the 1.5 activation distance, so a rope laid straight up
// the middle touches none of them. The sign of a barrel's x also tells the bot on which side to
// pass it.
const std::vector<YardLayout>& Layouts() {
  static const std::vector<YardLayout> layouts = {
      {{{-1.6f, 0.5f}, {1.6f, 3.5f}}, {{2.7f, -1.4f}, {-2.7f, 4.9f}}},
      {{{1.8f, 0.0f}, {-1.8f, 2.2f}, {1.2f, 4.6f}}, {{-2.5f, -1.0f}, {2.9f, 2.5f}, {-2.7f, 5.8f}}},
      {{{-1.2f, -0.5f}, {1.6f, 1.8f}, {-1.4f, 4.2f}}, {{2.8f, -0.8f}, {-3.0f, 2.0f}, {2.7f, 4.9f}}},
  };
  return layouts;
}

// Builds a figure facing local +z, the side that has the eyes, cap peak and vest. The walking
// player and the cheering figure both come from here and differ only in their colours.
Animator* Figure(const std::string& name, Transform* parent, Color body, Color skin, Color cap) {
  GameObject* model = GameObject::Create(name, parent);
  Transform* m = model->transform();
  props::Piece(P::Capsule, "Body", m, {0, 0.62f, 0}, {0.5f, 0.6f, 0.42f}, body);
  props::Piece(P::Capsule, "ArmL", m, {-0.3f, 0.7f, 0}, {0.13f, 0.28f, 0.13f}, body, {0, 0, -10});
  props::Piece(P::Capsule, "ArmR", m, {0.3f, 0.7f, 0}, {0.13f, 0.28f, 0.13f}, body, {0, 0, 10});
  props::Piece(P::Sphere, "Head", m, {0, 1.42f, 0}, vec3(0.44f), skin);
  props::Piece(P::Sphere, "EyeL", m, {-0.08f, 1.46f, 0.2f}, vec3(0.06f), Color::FromHex(0x1E1E28));
  props::Piece(P::Sphere, "EyeR", m, {0.08f, 1.46f, 0.2f}, vec3(0.06f), Color::FromHex(0x1E1E28));
  props::Piece(P::Sphere, "Cap", m, {0, 1.57f, 0}, {0.48f, 0.26f, 0.48f}, cap);
  props::Piece(P::Cube, "CapPeak", m, {0, 1.57f, 0.24f}, {0.3f, 0.03f, 0.2f}, cap);
  // A high-visibility vest: the ground crew's.
  props::Piece(P::Cube, "Vest", m, {0, 0.8f, 0.17f}, {0.42f, 0.3f, 0.1f}, Color::FromHex(0xF5B700));
  auto* animator = model->AddComponent<Animator>();
  animator->AddState("idle", "idle");
  animator->AddState("walk", "walk");
  animator->AddState("cheer", "cheer");
  animator->PlayOnTrigger("walk", "walk");
  animator->PlayOnTrigger("idle", "idle");
  // The trigger name must match the one RopeAroundGame::CheckWin sets. CheckWin searches the
  // children for the Animator because it sits on this model and not on the WinPlayer object.
  animator->PlayOnTrigger("win1", "cheer");
  return animator;
}

// Makes the bare collider shared by barrels and obstacles; the second component of the position is
// z. The layer matters as much as the shape, because the rope's collisionMask and the joystick's
// solidMask both select layer 3 alone.
GameObject* Solid(const std::string& name, Transform* parent, vec2 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(kSolidLayer);
  go->transform()->SetLocalPosition({at.x, 0, at.y});
  auto* c = go->AddComponent<CapsuleCollider>();
  // Tall enough that the rope, lying at knee height, always meets its straight side.
  c->radius = 0.55f;
  // Centred at 0.5, the capsule spans y -1.5 to 2.5, and its straight side runs from -0.95 to 1.95
  // once the 0.55 caps are taken off. The rope at 0.35 is well within that.
  c->height = 4;
  c->center = {0, 0.5f, 0};
  return go;
}

// Adds one layout under the level. Its pieces get their meshes and effects here, but their rope
// and game only in SpawnLevel.
void BuildLayout(Transform* level, RopeAroundLevel& yard, int index, const YardLayout& layout) {
  GameObject* go = GameObject::Create("Layout" + std::to_string(index), level);
  auto* l = go->AddComponent<RopeAroundLevelLayout>();
  for (size_t i = 0; i < layout.barrels.size(); ++i) {
    GameObject* b = Solid("Barrel" + std::to_string(i), go->transform(), layout.barrels[i]);
    auto* barrel = b->AddComponent<RopeAroundBarrel>();
    GameObject* body = props::Piece(P::Cylinder, "Body", b->transform(), {0, 0.6f, 0}, {1.0f, 0.6f, 1.0f},
                                    Color::FromHex(0x3D6FB6));
    props::Piece(P::Cylinder, "HoopLow", b->transform(), {0, 0.3f, 0}, {1.04f, 0.04f, 1.04f}, Color::FromHex(0x27304A));
    props::Piece(P::Cylinder, "HoopHigh", b->transform(), {0, 0.9f, 0}, {1.04f, 0.04f, 1.04f}, Color::FromHex(0x27304A));
    props::Piece(P::Cylinder, "Lid", b->transform(), {0, 1.21f, 0}, {0.9f, 0.02f, 0.9f}, Color::FromHex(0xD5DAE2));
    // Only the body is recoloured on touch; the hoops and the lid keep their own colours.
    barrel->meshRenderer = body->GetComponent<MeshRenderer>();
    GameObject* fx = GameObject::Create("TouchFx", b->transform());
    fx->transform()->SetLocalPosition({0, 1.3f, 0});
    fx->transform()->SetLocalEulerAngles({-90, 0, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // With no looping and no steady rate, the effect is a single burst of 18 particles at time 0.
    // It starts inactive and is replayed by RopeAroundBarrel::OnTouch.
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts.push_back({0, 18});
    ps->startLifetime = MinMax(0.3f, 0.6f);
    ps->startSpeed = MinMax(1.5f, 3);
    ps->startSize = MinMax(0.08f, 0.16f);
    ps->startColor = MinMaxColor(Color::FromHex(0x7CF29A), Color::White());
    ps->gravityModifier = 0.5f;
    ps->shapeAngle = 40;
    fx->SetActive(false);
    barrel->fx = fx;
    l->barrels.push_back(barrel);
  }
  for (size_t i = 0; i < layout.obstacles.size(); ++i) {
    GameObject* o = Solid("Obstacle" + std::to_string(i), go->transform(), layout.obstacles[i]);
    auto* obstacle = o->AddComponent<RopeAroundObstacle>();
    // A warning post on a dark base: it reads as "keep away" by shape, and it turns red, not just redder.
    GameObject* cone = props::Piece(P::Capsule, "Cone", o->transform(), {0, 0.55f, 0}, {0.7f, 0.55f, 0.7f},
                                    Color::FromHex(0xFFD447));
    props::Piece(P::Cube, "Base", o->transform(), {0, 0.05f, 0}, {1.1f, 0.1f, 1.1f}, Color::FromHex(0x27304A));
    props::Piece(P::Cylinder, "Band", o->transform(), {0, 0.6f, 0}, {0.72f, 0.08f, 0.72f}, Color::White());
    obstacle->meshRenderer = cone->GetComponent<MeshRenderer>();
    l->obstacles.push_back(obstacle);
  }
  // Appended in call order, so the position in this list equals the number in the object's name.
  yard.layouts.push_back(l);
}

// Both yards have the same layouts and props; night changes only the colour of the fuselage. The
// white ground is a placeholder that SpawnLevel replaces with the level's ground colour.
void BuildYard(GameObject& root, bool night) {
  auto* yard = root.AddComponent<RopeAroundLevel>();
  Transform* l = root.transform();
  GameObject* ground = props::Piece(P::Plane, "Ground", l, {0, 0, 2}, {2.4f, 1, 2.4f}, Color::White());
  yard->groundMeshRenderer = ground->GetComponent<MeshRenderer>();
  // Apron markings: a taxi line up the middle and the stand's edge lines.
  props::Piece(P::Cube, "TaxiLine", l, {0, 0.01f, 2}, {0.12f, 0.01f, 22}, Color::FromHex(0xFFD447));
  for (float x : {-4.2f, 4.2f})
    props::Piece(P::Cube, "Edge", l, {x, 0.01f, 2}, {0.1f, 0.01f, 22}, Color::White());
  // Round the stand: a tug, a baggage cart and a nose wheel, out of the way.
  props::Piece(P::Cube, "Tug", l, {-5.6f, 0.45f, 1}, {1.2f, 0.7f, 2}, Color::FromHex(0xE2574C));
  props::Piece(P::Cube, "Cart", l, {5.6f, 0.5f, 3}, {1.3f, 0.8f, 2.2f}, Color::FromHex(0x5B7DB1));
  props::Piece(P::Cylinder, "NoseGear", l, {0, 0.9f, 11}, {0.25f, 0.9f, 0.25f}, Color::FromHex(0x9AA0AB));
  props::Piece(P::Capsule, "Fuselage", l, {0, 3.1f, 13}, {2.6f, 6, 2.6f}, night ? Color::FromHex(0xD5DAE2) : Color::White(),
               {90, 0, 0});
  for (size_t i = 0; i < Layouts().size(); ++i) BuildLayout(l, *yard, int(i), Layouts()[i]);

  GameObject* finish = GameObject::Create("Finish", l);
  finish->transform()->SetLocalPosition(kFinish);
  // The zone covers z 6.2 to 7.8 around the finish. The bot steps back 2 units to z 5, where the
  // player's 0.35 radius reaches only to 5.35, so it is clear of the zone and its return counts as
  // a new entry. Keep that margin when enlarging the box.
  auto* zone = finish->AddComponent<BoxCollider>();
  zone->isTrigger = true;
  zone->size = {1.6f, 2, 1.6f};
  zone->center = {0, 1, 0};
  auto* body = finish->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  yard->finish = finish->AddComponent<RopeAroundFinish>();
  props::Piece(P::Cylinder, "Pad", finish->transform(), {0, 0.02f, 0}, {1.8f, 0.02f, 1.8f}, Color::FromHex(0x27304A));
  props::Piece(P::Cylinder, "Bollard", finish->transform(), {0, 0.4f, 0.6f}, {0.3f, 0.4f, 0.3f}, Color::FromHex(0xFFD447));
  GameObject* indicator = GameObject::Create("FinishIndicator", finish->transform());
  props::GlowPiece(P::Cylinder, "Ring", indicator->transform(), {0, 0.04f, 0}, {1.9f, 0.02f, 1.9f}, Color::FromHex(0x7CF29A));
  GameObject* arrow = props::GlowPiece(P::Cube, "Arrow", indicator->transform(), {0, 1.8f, 0}, {0.35f, 0.35f, 0.35f},
                                       Color::FromHex(0x7CF29A), {45, 0, 45});
  // The arrow bobs between 1.8 and 2.2, half a second each way, and a loop count of -1 repeats
  // this without end.
  Tweens::LocalMoveY(arrow->transform(), 2.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  // Hidden until RopeAroundGame::CheckGoalAmounts finds the finish open.
  indicator->SetActive(false);
  yard->finishIndicator = indicator;
  GameObject* winPlayer = GameObject::Create("WinPlayer", l);
  winPlayer->transform()->SetLocalPosition(kFinish + vec3(0, 0, 0.2f));
  // Turned round to face the camera, which looks up the yard from negative z.
  winPlayer->transform()->SetLocalEulerAngles({0, 180, 0});
  Figure("Model", winPlayer->transform(), Color::FromHex(0x2F8F83), Color::FromHex(0xE8B896), Color::FromHex(0x2B3A67));
  // Stays hidden until CheckWin shows it in the same step that hides the player.
  winPlayer->SetActive(false);
  yard->winPlayer = winPlayer;
  GameObject* win = GameObject::Create("WinFx", l);
  props::Confetti("Confetti", win->transform(), kFinish + vec3(0, 2.5f, 0), {-90, 0, 0});
  win->SetActive(false);
  yard->winFx = win;
}

// Builds the ring and the knob on a canvas of their own. Raycasts are off for the group and for
// both images, so that a press on the joystick is not taken as a press on UI, which
// RopeAroundGame::Update would ignore when waiting to start play.
void BuildJoystick(GameObject& root, RopeAroundGame& game, Transform* player, Transform* model) {
  ui::Canvas* canvas = ui::Canvas::Create("Joystick", 6);
  canvas->transform()->SetParent(root.transform(), false);
  canvas->gameObject()->AddComponent<ui::CanvasGroup>()->blocksRaycasts = false;
  ui::RectTransform* area = ui::RectTransform::Create("Area", canvas->rectTransform());
  area->SetAnchors({0, 0}, {0, 0});
  // Low on the screen, below the reel where the rope starts; a press turns it solid.
  area->anchoredPosition = {540, 180};
  area->sizeDelta = {260, 260};
  auto* ring = area->gameObject()->AddComponent<ui::Image>();
  ring->color = Color(0.15f, 0.19f, 0.29f, 0.45f);
  // Half of the 260 size, which makes the square a circle; the knob does the same with 65 for 130.
  // Change size and radius together.
  ring->cornerRadius = 130;
  ring->outline = true;
  ring->outlineColor = Color(1, 1, 1, 0.9f);
  ring->outlineWidth = 8;
  ring->raycastTarget = false;
  ui::RectTransform* knob = ui::RectTransform::Create("Knob", canvas->rectTransform());
  knob->SetAnchors({0, 0}, {0, 0});
  // The knob is a sibling of the ring, not its child, so it needs the same anchors and position to
  // start centred on it.
  knob->anchoredPosition = area->anchoredPosition;
  knob->sizeDelta = {130, 130};
  auto* dot = knob->gameObject()->AddComponent<ui::Image>();
  dot->color = Color::White();
  dot->cornerRadius = 65;
  dot->outline = true;
  dot->outlineColor = Color::FromHex(0x27304A);
  dot->outlineWidth = 6;
  dot->raycastTarget = false;
  auto* joystick = area->gameObject()->AddComponent<JoystickController>();
  // This field takes the knob object, while the game's field of the same name takes the component
  // itself.
  joystick->joystickController = knob->gameObject();
  // Two separate objects: the collider and the rope's tie are on the player, and the visible
  // figure hangs under playerRotate.
  joystick->player = player->gameObject();
  joystick->playerRotate = model->gameObject();
  joystick->solidMask = 1u << kSolidLayer;
  game.joystickController = joystick;
  // The whole canvas, so that OnEnd hides ring and knob together.
  game.joystickObject = canvas->gameObject();
}

// Order matters here: the anchor and the player must be in place before the rope is built between
// them, the floats need the built rope's particle positions, and the joystick needs the player and
// its turning node.
void BuildRope(GameObject& root, RopeAroundGame& game) {
  Transform* r = root.transform();
  props::Piece(P::Cylinder, "Post", r, kPost + vec3(0, 0.4f, 0), {0.3f, 0.4f, 0.3f}, Color::FromHex(0x9AA0AB));
  props::Piece(P::Cylinder, "Reel", r, kPost + vec3(0, 0.4f, 0), {0.7f, 0.12f, 0.7f}, Color::FromHex(0x5B6274));
  Transform* anchor = props::Marker("RopeAnchor", r, kPost + vec3(0, kRopeHeight, 0));

  GameObject* player = GameObject::Create("Player", r);
  // RopeAroundFinish ignores any collider without this tag.
  player->tag = RopeAroundFinish::kPlayerTag;
  player->transform()->SetLocalPosition(kStart);
  auto* capsule = player->AddComponent<CapsuleCollider>();
  // Together with a solid's 0.55 radius this makes 0.90, inside the 1.05 at which the bot passes a
  // barrel's centre. A wider player would use up that gap.
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};
  auto* rb = player->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  GameObject* turn = GameObject::Create("PlayerRotate", player->transform());
  Figure("Model", turn->transform(), Color::FromHex(0x3D6FB6), Color::FromHex(0xF1C7A5), Color::FromHex(0xE2574C));
  game.player = player;

  GameObject* ropeObject = GameObject::Create("Rope", r);
  auto* rope = ropeObject->AddComponent<Rope>();
  rope->particleCount = 56;
  rope->thickness = 0.13f;
  rope->iterations = 10;
  rope->damping = 0.25f;  // it lies on the ground and drags, it does not swing
  rope->gravity = vec3(0);
  rope->collisionMask = 1u << kSolidLayer;
  rope->fixedEnd = anchor;
  rope->Tie(player->transform(), {0, kRopeHeight, 0});
  vec3 a = anchor->position(), b = player->transform()->TransformPoint({0, kRopeHeight, 0});
  // Slack is the rope's length as a multiple of the starting span. Post and player start 1 apart,
  // so it comes to 26 / 1 = 26; dividing by the measured distance keeps the length at 26 if either
  // of them moves.
  rope->slack = kRopeLength / glm::distance(a, b);
  rope->Build(a, b);
  game.rope = rope;
  // Floats riding on the rope: whatever rests on one weighs its stretch of rope down.
  for (int i = 1; i <= 3; ++i) {
    GameObject* f = props::Piece(P::Sphere, "Float" + std::to_string(i), r, a, vec3(0.26f), Color::FromHex(0xF28C28));
    // The floats take particles 14, 28 and 42 of 56, about the quarter points. Each has to start
    // on its particle, because RopeCollider::Start binds to the closest one. Fewer than 43
    // particles would put the last index out of range.
    f->transform()->SetLocalPosition(rope->GetParticlePosition(i * 14));
    f->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* frb = f->AddComponent<Rigidbody>();
    frb->useGravity = false;
    auto* rc = f->AddComponent<RopeCollider>();
    rc->rope = rope;
    rc->rb = frb;
  }
  BuildJoystick(root, game, player->transform(), turn->transform());
}

}  // namespace

// Registers one builder for the game and two for its yards; each lambda fills the root object it
// is given.
void RegisterRopeAroundTemplates() {
  Templates::Register(RopeAroundGame::kName, [](GameObject& root) {
    SubGameTemplateInfo info;
    info.displayName = RopeAroundGame::kDisplayName;
    info.startButtonHeight = 0.1f;  // at the foot, below the walker and the barrels
    info.levelsPath = "_data/rope_around_levels";
    info.colorsPath = "_data/rope_around_colors";
    // High over the stand, looking up the yard towards the plane's nose.
    info.cameraPosition = {0, 15.5f, -10.5f};
    // Pitched 52 degrees down from a height of 15.5, the view meets the ground about 12.1 ahead,
    // near z 1.6. That is roughly midway between the post at -4.2 and the finish at 7.
    info.cameraEuler = {52, 0, 0};
    info.fieldOfView = 45;
    auto& game = BuildSubGameTemplate<RopeAroundGame>(root, info);
    BuildRope(root, game);
  });
  Templates::Register("RopeAroundLevel_Stand", [](GameObject& root) { BuildYard(root, false); });
  Templates::Register("RopeAroundLevel_Dusk", [](GameObject& root) { BuildYard(root, true); });
}

}  // namespace airside::game
