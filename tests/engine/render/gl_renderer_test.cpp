// Draws real frames through OpenGL (offscreen EGL or a display) and reads pixels back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"

namespace airside {
namespace {

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto window = GlWindow::Create({"test", kSize, kSize, true, false}, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context here: " << error;
    engine.screen.width = engine.screen.height = kSize;
    auto gl = std::make_unique<GlRenderer>(std::move(window));
    renderer = gl.get();
    ASSERT_TRUE(renderer->ready());
    RenderSystem::Current().SetRenderer(std::move(gl));
    GameObject* cam = GameObject::Create("Main Camera");
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color(0, 0, 0, 1);
    cam->transform()->SetPosition({0, 0, -10});
  }
  // Pixel at a screen point (origin bottom-left, logical pixels).
  glm::ivec3 Pixel(int x, int y) {
    Image img = renderer->ReadScreen();
    float s = float(img.width) / float(kSize);
    int px = int(float(x) * s), py = img.height - 1 - int(float(y) * s);
    const uint8_t* p = &img.rgba[(size_t(py) * size_t(img.width) + size_t(px)) * 4];
    return {p[0], p[1], p[2]};
  }
  static constexpr int kSize = 128;
  Engine engine;
  GlRenderer* renderer = nullptr;
  Camera* camera = nullptr;
};

TEST_F(GlRendererTest, RedBoxAtTheCentreIsRed) {
  GameObject* box = CreatePrimitive(PrimitiveType::Cube, "Box", nullptr, Color(1, 0, 0));
  box->transform()->SetLocalScale(vec3(3));
  engine.Step(1 / 60.f);
  glm::ivec3 centre = Pixel(kSize / 2, kSize / 2);
  EXPECT_GT(centre.r, 120);
  EXPECT_LT(centre.g, 50);
  EXPECT_LT(centre.b, 50);
  glm::ivec3 corner = Pixel(2, 2);
  EXPECT_LT(corner.r + corner.g + corner.b, 10) << "the black background shows around the box";
  EXPECT_EQ(RenderSystem::Current().stats().drawCalls, 1);
}

// The face a light shines on is the bright one, whichever way its triangles wind on screen.
TEST_F(GlRendererTest, TheFaceTowardTheLightIsBright) {
  GameObject* box = CreatePrimitive(PrimitiveType::Cube, "Box", nullptr, Color(1, 1, 1));
  box->transform()->SetLocalScale(vec3(3));
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  int lit[2] = {};
  for (int behind = 0; behind < 2; ++behind) {
    // Forward is +z, from the camera towards the box; turned round it shines on the box's far side.
    sun->transform()->SetEulerAngles({0, behind ? 180.f : 0.f, 0});
    engine.Step(1 / 60.f);
    glm::ivec3 p = Pixel(kSize / 2, kSize / 2);
    lit[behind] = p.r + p.g + p.b;
  }
  EXPECT_GT(lit[0], lit[1] + 150) << "lit from the camera's side " << lit[0] << ", from behind " << lit[1];
}

// One instanced draw, each object in its own material's colours (the main colour and the emission), and
// the interface's text and plain pieces in one draw too.
TEST_F(GlRendererTest, ObjectsOfOneMeshDrawTogetherInTheirOwnColours) {
  struct Box { float x; Color color, emission; };
  const Box boxes[] = {{-3, Color(1, 0, 0), Color::Black()},
                       {0, Color(0, 1, 0), Color::Black()},
                       {3, Color(0, 0, 0), Color(0, 0, 0.9f)}};
  for (const Box& b : boxes) {
    GameObject* g = CreatePrimitive(PrimitiveType::Cube, "Box", nullptr, b.color);
    g->transform()->SetPosition({b.x, 0, 0});
    g->transform()->SetLocalScale(vec3(2));
    g->GetComponent<MeshRenderer>()->material()->emissionColor = b.emission;
  }
  engine.Step(1 / 60.f);
  EXPECT_EQ(RenderSystem::Current().stats().drawCalls, 1);
  std::vector<glm::ivec3> seen;
  for (const Box& b : boxes) seen.push_back(Pixel(int(vec2(camera->WorldToScreenPoint({b.x, 0, -1})).x), kSize / 2));
  // Each box's own channel dominates (the light's rim adds a little grey to all of them).
  auto dominant = [](glm::ivec3 c, int channel) {
    return c[channel] > 2 * c[(channel + 1) % 3] && c[channel] > 2 * c[(channel + 2) % 3];
  };
  EXPECT_TRUE(dominant(seen[0], 0)) << seen[0].r << " " << seen[0].g << " " << seen[0].b;
  EXPECT_TRUE(dominant(seen[1], 1)) << seen[1].r << " " << seen[1].g << " " << seen[1].b;
  EXPECT_TRUE(dominant(seen[2], 2)) << "the emission shows on a black box: " << seen[2].r << " " << seen[2].g << " " << seen[2].b;
}

// A slanted edge: drawn straight to the window its pixels are the face or the background; multisampled they
// blend in between, so the edge reads smooth.
TEST_F(GlRendererTest, MultisamplingBlendsTheEdgesOfShapes) {
  GameObject* box = CreatePrimitive(PrimitiveType::Cube, "Box", nullptr, Color(1, 0, 0));
  box->transform()->SetLocalScale(vec3(3));
  box->transform()->SetEulerAngles({0, 0, 20});
  struct Case {
    const char* samples;
    bool blends;
  };
  for (Case c : {Case{"0", false}, Case{"4", true}, Case{"1", false}}) {
    Settings::Set("render.msaa", c.samples);
    engine.Step(1 / 60.f);
    Image img = renderer->ReadScreen();
    int face = Pixel(kSize / 2, kSize / 2).r, between = 0;
    ASSERT_GT(face, 120);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
      if (img.rgba[i] > face / 5 && img.rgba[i] < face * 4 / 5) ++between;
    if (c.blends) EXPECT_GT(between, 40) << c.samples << " samples";
    else EXPECT_EQ(between, 0) << c.samples << " samples";
  }
  Settings::Remove("render.msaa");
}

// Unset, a window on a software rasteriser draws hard edges (four samples cost it more than half a frame);
// screenshots and windows on graphics hardware keep four samples.
TEST(GlRendererSamples, DefaultDependsOnWhereTheScreenIsDrawn) {
  struct Case {
    bool offscreen;
    const char* renderer;
    int samples;
  };
  for (Case c : {Case{false, "llvmpipe (LLVM 15.0.6, 256 bits)", 0}, Case{false, "softpipe", 0},
                 Case{false, "Software Rasterizer", 0}, Case{true, "llvmpipe (LLVM 15.0.6, 256 bits)", 4},
                 Case{false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4}, Case{false, "", 4}})
    EXPECT_EQ(DefaultScreenSamples(c.offscreen, c.renderer), c.samples) << c.renderer << (c.offscreen ? " offscreen" : "");
}

TEST_F(GlRendererTest, FogTurnsFarObjectsToTheFogColour) {
  const Color green(0.1f, 0.6f, 0.2f), fog(0.9f, 0.3f, 0.8f);
  GameObject* nearBox = CreatePrimitive(PrimitiveType::Cube, "Near", nullptr, green);
  nearBox->transform()->SetPosition({-2.5f, 0, 0});
  nearBox->GetComponent<MeshRenderer>()->sharedMaterial()->lit = false;
  GameObject* farBox = CreatePrimitive(PrimitiveType::Cube, "Far", nullptr, green);
  farBox->transform()->SetPosition({25, 0, 90});
  farBox->transform()->SetLocalScale(vec3(20));
  farBox->GetComponent<MeshRenderer>()->sharedMaterial()->lit = false;
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(fog);
  RenderSettings::SetFogStartDistance(15);
  RenderSettings::SetFogEndDistance(60);
  engine.Step(1 / 60.f);
  vec3 nearScreen = camera->WorldToScreenPoint(nearBox->transform()->position());
  vec3 farScreen = camera->WorldToScreenPoint({25, 0, 80});
  glm::ivec3 n = Pixel(int(nearScreen.x), int(nearScreen.y));
  glm::ivec3 f = Pixel(int(farScreen.x), int(farScreen.y));
  EXPECT_NEAR(n.g, 0.6 * 255, 8) << "inside the fog start the colour is untouched";
  EXPECT_NEAR(f.r, 0.9 * 255, 8);
  EXPECT_NEAR(f.g, 0.3 * 255, 8);
  EXPECT_NEAR(f.b, 0.8 * 255, 8);
}

TEST_F(GlRendererTest, InterfaceDrawsOverTheScene) {
  CreatePrimitive(PrimitiveType::Plane, "Ground", nullptr, Color(1, 1, 1))->transform()->SetEulerAngles({-90, 0, 0});
  UiDrawList& ui = engine.System<UiDrawQueue>().list;
  const vec2 corners[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
  const vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  ui.AddQuad(corners, uvs, {0, 0, 1, 1}, 0);
  engine.Step(1 / 60.f);
  glm::ivec3 inQuad = Pixel(20, 20), outside = Pixel(100, 100);
  EXPECT_GT(inQuad.b, 240);
  EXPECT_LT(inQuad.r, 10);
  EXPECT_GT(outside.r, 100) << "the lit white ground shows outside the quad";
  EXPECT_EQ(RenderSystem::Current().stats().uiDrawCalls, 1);
}

TEST_F(GlRendererTest, CameraDrawsIntoRenderTextureShownOnAQuad) {
  // A second camera looks at a yellow ball far away and writes into a texture shown on a screen quad.
  GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", nullptr, Color(1, 1, 0));
  ball->transform()->SetPosition({500, 0, 0});
  ball->GetComponent<MeshRenderer>()->sharedMaterial()->lit = false;
  ball->transform()->SetLocalScale(vec3(4));
  GameObject* eye = GameObject::Create("Texture Camera");
  Camera* texCam = eye->AddComponent<Camera>();
  texCam->backgroundColor = Color(0, 0, 1, 1);
  eye->transform()->SetPosition({500, 0, -10});
  auto rt = RenderTexture::Create(64, 64);
  SetTargetTexture(texCam, rt);
  GameObject* screen = CreatePrimitive(PrimitiveType::Quad, "Screen");
  screen->transform()->SetLocalScale(vec3(8));
  Material* m = screen->GetComponent<MeshRenderer>()->material();
  m->mainTexture = rt->texture();
  m->lit = false;
  engine.Step(1 / 60.f);
  glm::ivec3 centre = Pixel(kSize / 2, kSize / 2), edge = Pixel(kSize / 2, kSize / 2 + 40);
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 200);
  EXPECT_LT(centre.b, 60);
  EXPECT_GT(edge.b, 200) << "the texture camera's blue background fills the rest of the quad";
}

// The first camera's background clears the screen; only where it leaves part of the screen uncovered (a
// smaller viewport, a see-through background) is the screen cleared to black before it.
TEST_F(GlRendererTest, TheScreenIsClearedOnceAFrame) {
  struct Case {
    const char* what;
    Rect rect;
    float alpha;
    int clears;
    glm::ivec3 corner;  // bottom-left pixel
  };
  const Case cases[] = {
      {"full screen", {0, 0, 1, 1}, 1, 1, {0, 255, 0}},
      {"right half", {0.5f, 0, 0.5f, 1}, 1, 2, {0, 0, 0}},
      {"see-through background", {0, 0, 1, 1}, 0, 2, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    camera->rect = c.rect;
    camera->backgroundColor = Color(0, 1, 0, c.alpha);
    engine.Step(1 / 60.f);
    EXPECT_EQ(renderer->screenClears(), c.clears) << c.what;
    EXPECT_EQ(Pixel(2, 2), c.corner) << c.what;
    EXPECT_EQ(Pixel(kSize - 3, kSize / 2).g, c.alpha > 0 ? 255 : 0) << c.what << ": the camera's own background";
  }
}

// Resident size of this process (what an offscreen run holds), in bytes.
size_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// An offscreen run never presents a frame, so nothing but the renderer ends it: a driver left to itself
// keeps every frame's work queued and the run grows by about a screen buffer per frame.
TEST(GlRendererFrameEnd, OffscreenFramesDoNotPileUpInMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory resident (its quarantine), so growth says nothing";
#endif
  constexpr int kWidth = 540, kHeight = 960;
  for (const char* samples : {"0", "4"}) {
    Engine engine;
    engine.screen.width = kWidth;
    engine.screen.height = kHeight;
    std::string error;
    GlWindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.offscreen = true;
    auto window = GlWindow::Create(wo, error);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context here: " << error;
    Settings::Set("render.msaa", samples);
    RenderSystem::Current().SetRenderer(std::make_unique<GlRenderer>(std::move(window)));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
    cam->transform()->SetPosition({0, 0, -12});
    for (int i = 0; i < 120; ++i) {
      GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", nullptr, Color(1, 0.5f, 0.2f));
      ball->transform()->SetPosition({float(i % 12) - 5.5f, float(i / 12) - 4.5f, float(i % 3)});
    }
    engine.StepFrames(20);
    const size_t before = ResidentBytes();
    engine.StepFrames(40);
    const size_t grown = ResidentBytes() > before ? ResidentBytes() - before : 0;
    const size_t screenBuffer = size_t(kWidth) * kHeight * 4;
    EXPECT_LT(grown, 8 * screenBuffer) << samples << " samples: grew " << grown / 1024 << " KB over 40 frames";
    Settings::Remove("render.msaa");
  }
}

}  // namespace
}  // namespace airside
