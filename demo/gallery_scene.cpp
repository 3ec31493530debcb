/*
 * Registers a scene whose loader runs two builders in turn: one fills the 3D world, the other lays
 * an interface panel over it. The builders keep no pointers: they create each object through a
 * factory, configure it through the returned pointer and leave it to the scene. Once the scene is
 * built, the spin component is the only code here that runs per frame. Sizes and offsets are
 * literals that depend on one another, so moving one piece often means adjusting its neighbours.
 */
#include "demo/gallery_scene.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace airside {
namespace {

// Shared by the camera background and the fog, so distant geometry fades into the backdrop without
// a visible edge.
const Color kSky = Color::FromHex(0xBFE3F7);

// Turns the showcase pieces slowly so the shading reads from every side.
class GallerySpin : public Component {
 public:
  // A full turn takes 12 seconds at 30; a negative value turns the other way, as on the pyramid.
  float degreesPerSecond = 30;
  void Update() override { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}, true); }
};

// A small pyramid with a colour per corner: the custom-vertex path.
std::shared_ptr<Mesh> Pyramid() {
  // Corners 0 to 3 are the base at y = 0 and 4 is the apex, so the object's position is the middle
  // of its foot.
  std::vector<vec3> p = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}};
  // Four sides, then two triangles for the base: 18 indices. In every triangle (b - a) x (c - a)
  // points outward; keep that order when editing, or a face turns inside out.
  std::vector<uint32_t> tris = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0, 0, 1, 2, 0, 2, 3};
  // Unshared corners per face keep the faces flat.
  std::vector<vec3> v;
  std::vector<vec4> c;
  // Looked up by the original corner, so the copies of a corner share one colour across the faces
  // that meet there.
  const vec4 tints[5] = {{1, 0.55f, 0.45f, 1}, {1, 0.85f, 0.35f, 1}, {0.45f, 0.8f, 0.6f, 1},
                         {0.5f, 0.65f, 1, 1}, {1, 1, 1, 1}};
  std::vector<uint32_t> idx;
  for (size_t i = 0; i < tris.size(); ++i) {
    v.push_back(p[tris[i]]);
    c.push_back(tints[tris[i]]);
    // Each triangle owns its three vertices, so the indices simply count from 0 to 17.
    idx.push_back(uint32_t(i));
  }
  return Mesh::Create(std::move(v), {}, std::move(idx), std::move(c));
}

// Applies one uniform scale. Callers that need a stretched shape overwrite the local scale
// afterwards, which replaces this one rather than multiplying it.
GameObject* Piece(PrimitiveType type, const char* name, vec3 pos, Color color, float scale = 1) {
  GameObject* g = CreatePrimitive(type, name, nullptr, color);
  g->transform()->SetPosition(pos);
  g->transform()->SetLocalScale(vec3(scale));
  return g;
}

void BuildWorld() {
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  Camera* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = 50;
  cam->backgroundColor = kSky;
  cam->farClipPlane = 200;
  // From 7.5 up, a 30 degree downward pitch meets the ground 7.5 / tan(30) = 13 units ahead, at z
  // = -2, among the showcase pieces.
  camObject->transform()->SetPosition({0, 7.5f, -15});
  camObject->transform()->SetEulerAngles({30, 0, 0});

  GameObject* sun = GameObject::Create("Sun");
  Light* light = sun->AddComponent<Light>();
  light->color = Color::FromHex(0xFFF1DC);
  light->intensity = 0.85f;
  sun->transform()->SetEulerAngles({50, -35, 0});

  RenderSettings::SetAmbientLight(Color::FromHex(0x8C9CB4));
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(kSky);
  // The first markers, about 18 units from the camera, stay clear of the fog; the last, more than
  // 70 away, are lost in it.
  RenderSettings::SetFogStartDistance(20);
  RenderSettings::SetFogEndDistance(70);

  GameObject* ground = Piece(PrimitiveType::Plane, "Ground", {0, 0, 30}, Color::FromHex(0xA8D5A2));
  ground->transform()->SetLocalScale({3, 1, 8});
  // A runway strip down the middle, fading into the fog.
  GameObject* runway = Piece(PrimitiveType::Cube, "Runway", {0, 0.01f, 30}, Color::FromHex(0x7A8494));
  // Centred at z = 30, so the strip runs from z = -10 to 70, just past the last marker.
  runway->transform()->SetLocalScale({3, 0.02f, 80});
  // Fourteen rows at z = 2, 7, ... 67, each with a post on either side and a stripe between; post
  // colours alternate, starting with white.
  for (int i = 0; i < 14; ++i) {
    float z = 2 + float(i) * 5;
    for (float x : {-4.f, 4.f}) {
      GameObject* post = Piece(PrimitiveType::Cylinder, "Marker", {x, 1, z}, Color::FromHex(i % 2 ? 0xFF8A65 : 0xFFFFFF));
      post->transform()->SetLocalScale({0.6f, 1, 0.6f});
    }
    // Centred at 0.03 and 0.02 thick, the stripe rests on the runway's top at 0.02, so the two
    // surfaces don't fight for depth.
    Piece(PrimitiveType::Cube, "Stripe", {0, 0.03f, z}, Color::White())->transform()->SetLocalScale({0.3f, 0.02f, 2});
  }

  struct Show { PrimitiveType type; const char* name; vec3 pos; unsigned hex; float scale; };
  const Show row[] = {
      {PrimitiveType::Cube, "Cube", {-2.2f, 0.7f, -5}, 0xFF6F61, 1.2f},
      {PrimitiveType::Sphere, "Sphere", {0, 0.75f, -5}, 0x4FC3F7, 1.5f},
      {PrimitiveType::Cylinder, "Cylinder", {2.2f, 0.8f, -5}, 0x81C784, 0.8f},
      {PrimitiveType::Capsule, "Capsule", {-2.2f, 0.9f, -1.5f}, 0xFFD54F, 0.9f},
  };
  for (const Show& s : row) Piece(s.type, s.name, s.pos, Color::FromHex(s.hex), s.scale)->AddComponent<GallerySpin>();
  GameObject* quad = Piece(PrimitiveType::Quad, "Quad", {-2.8f, 2.6f, 1.5f}, Color::FromHex(0xB39DDB), 1.6f);
  quad->GetComponent<MeshRenderer>()->sharedMaterial()->emissionColor = Color(0.1f, 0.05f, 0.15f);
  GameObject* pyramid = GameObject::Create("Pyramid");
  // Built without CreatePrimitive, so both the mesh and the material have to be set here.
  auto* pr = pyramid->AddComponent<MeshRenderer>();
  pr->mesh = Pyramid();
  pr->SetSharedMaterial(Material::Create(Color::White()));
  // Lifted 0.05 to keep the base clear of the ground and of the runway edge it overlaps.
  pyramid->transform()->SetPosition({2.2f, 0.05f, -1.5f});
  pyramid->transform()->SetLocalScale(vec3(1.5f));
  pyramid->AddComponent<GallerySpin>()->degreesPerSecond = -40;
  GameObject* glass = Piece(PrimitiveType::Sphere, "Glass", {0, 1.2f, -1.5f}, Color(1, 1, 1, 0.45f), 1.3f);
  (void)glass;

  GameObject* label = GameObject::Create("Label");
  auto* text = label->AddComponent<TextMesh>();
  text->SetText("Airside");
  text->SetSize(1.3f);
  text->color = Color::FromHex(0x2D3A4A);
  label->transform()->SetPosition({0, 4.6f, 4});
  // The same pitch as the camera, so the text faces it squarely.
  label->transform()->SetEulerAngles({30, 0, 0});

  GameObject* fountain = GameObject::Create("Confetti");
  auto* ps = fountain->AddComponent<ParticleSystem>();
  ps->startColor = MinMaxColor(Color::FromHex(0xFF8A65), Color::FromHex(0x4FC3F7));
  ps->startSize = {0.15f, 0.35f};
  ps->startSpeed = {5, 7};
  ps->startLifetime = {1.2f, 1.8f};
  ps->gravityModifier = 0.6f;
  // With lifetimes of 1.2 to 1.8 seconds, about 72 to 108 particles are alive once the flow is
  // steady.
  ps->rateOverTime = 60;
  ps->shapeAngle = 20;
  ps->shapeRadius = 0.2f;
  // Particles fade out over their life instead of vanishing abruptly.
  ps->endAlpha = 0;
  ps->simulationSpace = ParticleSystem::Space::World;
  fountain->transform()->SetPosition({2.6f, 0.2f, 3});
  // Tips the forward axis up to within 10 degrees of vertical.
  fountain->transform()->SetEulerAngles({-80, 0, 0});

  GameObject* path = GameObject::Create("Flight Path");
  auto* line = path->AddComponent<LineRenderer>();
  std::vector<vec3> points;
  // Inclusive bound: 25 points, so t reaches exactly 1. The arc starts and ends at height 1.2 and
  // peaks at 4.4 when i = 12.
  for (int i = 0; i <= 24; ++i) {
    float t = float(i) / 24;
    points.push_back({-5 + 10 * t, 1.2f + 3.2f * std::sin(t * 3.14159f), 6 + 10 * t});
  }
  line->SetPositions(std::move(points));
  line->startWidth = 0.25f;
  line->endWidth = 0.08f;
  line->startColor = Color::FromHex(0xFF7043);
  line->endColor = Color::FromHex(0xFFCA28, 0.6f);
}

void BuildPanel() {
  using namespace ui;
  Canvas* canvas = Canvas::Create("Gallery Canvas");
  RectTransform* root = canvas->rectTransform();

  RectTransform* panel = RectTransform::Create("Panel", root);
  panel->SetAnchors({0, 0}, {1, 0});
  panel->pivot = {0.5f, 0};
  // The anchors span the canvas width, so x is relative to it: -96 leaves 48 on each side,
  // matching the 48 below.
  panel->sizeDelta = {-96, 520};
  panel->anchoredPosition = {0, 48};
  auto* bg = panel->gameObject()->AddComponent<ui::Image>();
  bg->color = Color(1, 1, 1, 0.92f);
  bg->cornerRadius = 40;
  bg->bottomEdge = 12;
  bg->bottomEdgeColor = Color::FromHex(0xC9D6E3);

  RectTransform* coin = RectTransform::Create("Coin", panel);
  // Anchor and pivot are both the top-left corner, so offsets run from there and a negative y goes
  // down.
  coin->SetAnchors({0, 1}, {0, 1});
  coin->pivot = {0, 1};
  coin->anchoredPosition = {48, -40};
  coin->sizeDelta = {110, 110};
  auto* coinImage = coin->gameObject()->AddComponent<ui::Image>();
  coinImage->color = Color::FromHex(0xFFC83D);
  // Half the side length, which makes the square a circle.
  coinImage->cornerRadius = 55;
  coinImage->outline = true;
  coinImage->outlineColor = Color::FromHex(0xE09A1A);

  RectTransform* title = RectTransform::Create("Title", panel);
  title->SetAnchors({0, 1}, {1, 1});
  title->pivot = {0, 1};
  title->anchoredPosition = {190, -40};
  // The title starts at 190, 32 past the coin's right edge at 158; a width of -230 then ends it 40
  // short of the panel's right edge.
  title->sizeDelta = {-230, 110};
  auto* titleText = title->gameObject()->AddComponent<Text>();
  titleText->text = "Gallery 1250";
  titleText->fontSize = 80;
  titleText->bold = true;
  titleText->alignment = TextAnchor::MiddleLeft;

  RectTransform* barBack = RectTransform::Create("Bar", panel);
  barBack->SetAnchors({0, 1}, {1, 1});
  barBack->pivot = {0.5f, 1};
  // The coin and title end at 150, which leaves a gap of 40 above the bar.
  barBack->anchoredPosition = {0, -190};
  barBack->sizeDelta = {-96, 56};
  auto* back = barBack->gameObject()->AddComponent<ui::Image>();
  back->color = Color::FromHex(0xE3EAF2);
  back->cornerRadius = 28;
  RectTransform* barFill = RectTransform::Create("Fill", barBack);
  barFill->Stretch();
  auto* fill = barFill->gameObject()->AddComponent<ui::Image>();
  fill->color = Color::FromHex(0x66BB6A);
  fill->cornerRadius = 28;
  // The fill keeps the full size of the bar and shows only the left share given by fillAmount, so
  // progress changes need no layout.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.65f;

  // x is an offset from the panel's centre as a fraction of its width: -0.25 anchors a button at
  // 0.25, 0.25 at 0.75. At 400 wide each, the two need a panel of at least 800 to stay apart.
  struct ButtonLook { const char* name; const char* label; unsigned hex; float x; };
  for (ButtonLook b : {ButtonLook{"Play", "Play", 0x43A047, -0.25f}, ButtonLook{"Later", "Later", 0x78909C, 0.25f}}) {
    RectTransform* r = RectTransform::Create(b.name, panel);
    r->SetAnchors({0.5f + b.x, 0}, {0.5f + b.x, 0});
    r->pivot = {0.5f, 0};
    r->anchoredPosition = {0, 56};
    r->sizeDelta = {400, 150};
    auto* img = r->gameObject()->AddComponent<ui::Image>();
    img->color = Color::FromHex(b.hex);
    img->cornerRadius = 36;
    img->bottomEdge = 14;
    r->gameObject()->AddComponent<Button>();
    RectTransform* lr = RectTransform::Create("Label", r);
    // Raised by the height of the button's bottom edge, so the text centres on the face above it;
    // change both 14s together.
    lr->Stretch({0, 14}, {0, 0});
    auto* label = lr->gameObject()->AddComponent<Text>();
    label->text = b.label;
    label->fontSize = 64;
    label->bold = true;
    label->color = Color::White();
    label->outline = true;
    label->alignment = TextAnchor::MiddleCenter;
    // Keeps the label from catching the pointer, so a press on the text reaches the button.
    label->raycastTarget = false;
  }
}

}  // namespace

void RegisterGalleryScene() {
  SceneManager::Register(kGallerySceneIndex, "gallery", [](Scene&) {
    BuildWorld();
    BuildPanel();
  });
}

}  // namespace airside
