/*
 * Builds small scenes, steps the engine without a window and reads back what the render system
 * made of them. Objects and materials go in through the engine's own creation calls; after a step,
 * RenderStats gives the counts and RenderFrame holds the draw commands, each covering a contiguous
 * range of the frame's instance array. Headless frames must be switched on before the step, or
 * stats and commands stay empty. The fixture supplies an engine and a main camera, while tests
 * that need a clean slate per case make their own engine inside the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace airside {
namespace {

class RenderBatchingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::Current().SetBuildHeadlessFrames(true);  // these tests read the frames
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    // The camera looks along +z, so objects at z = 0 lie 20 units in front of it and a larger z
    // means farther away.
    cam->transform()->SetPosition({0, 0, -20});
  }
  // Objects spread in front of the camera, materials picked round-robin.
  void Spawn(int count, const std::vector<std::shared_ptr<Material>>& materials, PrimitiveType type) {
    // The grid is ten by ten: i = 23 lands at x = -2, y = -3. From i = 100 on the positions
    // repeat, so larger counts overlap. The material list must not be empty, since its size is the
    // divisor of the round-robin index.
    for (int i = 0; i < count; ++i) {
      GameObject* g = CreatePrimitive(type);
      g->transform()->SetPosition({float(i % 10) - 5, float(i / 10 % 10) - 5, 0});
      g->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[size_t(i) % materials.size()]);
    }
  }
  // Red is i / n, so every material in one list has its own colour: n = 5 gives 0, 0.2, 0.4, 0.6
  // and 0.8. An alpha below 1 puts the objects among the transparent draws.
  static std::vector<std::shared_ptr<Material>> Materials(int n, float alpha = 1) {
    std::vector<std::shared_ptr<Material>> out;
    for (int i = 0; i < n; ++i) out.push_back(Material::Create(Color(float(i) / float(n), 0.5f, 0.2f, alpha)));
    return out;
  }
  // Members are built before SetUp runs, so the engine already exists when the camera object is
  // created there.
  Engine engine;
  Camera* camera = nullptr;
};

// Colours travel with the instances: only the mesh and the kind of surface (texture, lit) split a batch.
TEST_F(RenderBatchingTest, OneDrawPerMeshAndSurfaceKindWhateverTheColours) {
  // batchesPerMesh is the expected number of surface kinds: three textures give 3, a mix of lit
  // and unlit gives 2, and differing colours alone leave it at 1.
  struct Case { int objects, materials, meshes, textures; bool someUnlit; int batchesPerMesh; };
  for (Case c : {Case{1, 1, 1, 1, false, 1}, Case{60, 5, 1, 1, false, 1}, Case{100, 7, 2, 1, false, 1},
                 Case{40, 40, 1, 1, false, 1}, Case{40, 40, 1, 3, false, 3}, Case{40, 40, 2, 1, true, 2}}) {
    SCOPED_TRACE(testing::Message() << c.objects << " objects, " << c.materials << " materials, " << c.meshes
                                    << " meshes, " << c.textures << " textures" << (c.someUnlit ? ", some unlit" : ""));
    // The expected counts cover one case's objects alone, so each case gets its own engine, with
    // frame building switched on again and its own camera.
    Engine e;
    RenderSystem::Current().SetBuildHeadlessFrames(true);
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -30});
    auto mats = Materials(c.materials);
    for (size_t i = 0; i < mats.size(); ++i) {
      mats[i]->mainTexture = TextureId(i % size_t(c.textures));
      // With someUnlit set, odd materials are unlit and even ones lit, which splits each mesh into
      // two batches.
      mats[i]->lit = !(c.someUnlit && i % 2);
      // A distinct green per material gives the lookup below a second key and proves that emission
      // reaches the instance together with the colour.
      mats[i]->emissionColor = Color(0, float(i) / 100.f, 0);
    }
    PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere};
    for (int m = 0; m < c.meshes; ++m)
      for (int i = 0; i < c.objects; ++i) {
        GameObject* g = CreatePrimitive(types[m]);
        g->transform()->SetPosition({float(i % 10) - 5, float(i / 10) - 5, float(m)});
        g->GetComponent<MeshRenderer>()->SetSharedMaterial(mats[size_t(i) % mats.size()]);
      }
    e.Step(1 / 60.f);
    const RenderStats& s = RenderSystem::Current().stats();
    // A mesh cannot fill more batches than it has objects, hence the min. The last case gives 2 *
    // min(40, 2) = 4 batches for 80 visible renderers.
    int batches = c.meshes * std::min(c.objects, c.batchesPerMesh);
    EXPECT_EQ(s.meshBatches, batches);
    EXPECT_EQ(s.drawCalls, batches);
    EXPECT_EQ(s.visibleRenderers, c.objects * c.meshes);
    // Every object is drawn once, in its own material's colours.
    const RenderFrame& f = RenderSystem::Current().lastFrame();
    std::vector<int> drawnPerMaterial(mats.size(), 0);
    for (const DrawCommand& cmd : f.commands)
      for (uint32_t k = cmd.first; k < cmd.first + cmd.count; ++k) {
        const InstanceData& inst = f.instances[k];
        // Exact float comparison works here because the instance is expected to carry the
        // material's values unchanged.
        auto it = std::find_if(mats.begin(), mats.end(), [&](const auto& m) {
          return m->color.ToVec4() == inst.color && m->emissionColor.g == inst.emission.g;
        });
        // The fatal assertion leaves the test at once, so the end iterator is not dereferenced
        // below.
        ASSERT_NE(it, mats.end()) << "an instance in a colour no material has";
        EXPECT_EQ((*it)->mainTexture, cmd.texture);
        EXPECT_EQ((*it)->lit, cmd.lit);
        ++drawnPerMaterial[size_t(it - mats.begin())];
      }
    for (size_t i = 0; i < mats.size(); ++i) {
      // Round-robin share, rounded up for the first materials. With 100 objects and 7 materials, i
      // = 1 gives (99 + 6) / 7 = 15 and i = 2 gives (98 + 6) / 7 = 14; two meshes double that.
      int objectsOfMaterial = (c.objects - int(i) + c.materials - 1) / c.materials;
      EXPECT_EQ(drawnPerMaterial[i], objectsOfMaterial * c.meshes) << "material " << i;
    }
  }
}

TEST_F(RenderBatchingTest, RecolouredOwnCopyStaysInTheBatchInItsNewColour) {
  Spawn(10, Materials(1), PrimitiveType::Cube);
  engine.Step(1 / 60.f);
  EXPECT_EQ(RenderSystem::Current().stats().meshBatches, 1);
  // All ten cubes share one material, so any of them would do; index 3 is simply one from the
  // list.
  MeshRenderer* recoloured = GameObject::FindObjectsOfType<MeshRenderer>()[3];
  // material() gives this renderer its own copy, so the other nine keep the shared colour. Both
  // calls must return the same copy, or the emission set next would miss the red instance.
  recoloured->material()->color = Color(1, 0, 0);
  recoloured->material()->emissionColor = Color(0.25f, 0, 0);
  engine.Step(1 / 60.f);
  const RenderFrame& f = RenderSystem::Current().lastFrame();
  EXPECT_EQ(RenderSystem::Current().stats().meshBatches, 1);
  // Ten instances, not eleven: the recoloured cube replaces its old entry instead of being added
  // beside it.
  ASSERT_EQ(f.instances.size(), 10u);
  int red = 0;
  for (const InstanceData& inst : f.instances)
    if (inst.color == vec4(1, 0, 0, 1)) {
      ++red;
      // The fourth column of the model matrix is the translation, which ties the red instance to
      // the renderer that was changed.
      EXPECT_EQ(vec3(inst.model[3]), recoloured->transform()->position());
      EXPECT_FLOAT_EQ(inst.emission.r, 0.25f);
    }
  EXPECT_EQ(red, 1);
}

// Near to far, so what is hidden fails the depth test before it is shaded.
TEST_F(RenderBatchingTest, OpaqueDrawsNearToFarInsideAndAcrossBatches) {
  // Created out of depth order, so a correct result cannot come from creation order.
  for (float z : {5.f, -2.f, 3.f}) CreatePrimitive(PrimitiveType::Cube)->transform()->SetPosition({0, 0, z});
  // The plane is made last but is nearest to the camera at z = -20, so its batch has to come
  // first.
  CreatePrimitive(PrimitiveType::Plane)->transform()->SetPosition({0, -3, -4});
  engine.Step(1 / 60.f);
  const RenderFrame& f = RenderSystem::Current().lastFrame();
  ASSERT_EQ(f.commands.size(), 2u);
  std::vector<float> order;
  for (const DrawCommand& cmd : f.commands)
    for (uint32_t k = cmd.first; k < cmd.first + cmd.count; ++k) order.push_back(f.instances[k].model[3].z);
  // Reading the commands one after another gives the plane's -4, then the cubes' -2, 3 and 5.
  EXPECT_EQ(order, (std::vector<float>{-4, -2, 3, 5}));
}

TEST_F(RenderBatchingTest, CullsBehindCameraByLayerAndInactive) {
  auto mats = Materials(1);
  Spawn(4, mats, PrimitiveType::Cube);
  CreatePrimitive(PrimitiveType::Cube)->transform()->SetPosition({0, 0, -40});  // behind the camera
  GameObject* hiddenLayer = CreatePrimitive(PrimitiveType::Cube);
  hiddenLayer->SetLayer(5);
  // Every layer bit stays set except bit 5, which removes the hidden cube from this camera's view.
  camera->cullingMask = ~(1u << 5);
  CreatePrimitive(PrimitiveType::Cube)->SetActive(false);
  engine.Step(1 / 60.f);
  const RenderStats& s = RenderSystem::Current().stats();
  EXPECT_EQ(s.visibleRenderers, 4);
  // Seven cubes exist and four are visible, yet just one of the other three counts as culled:
  // being left out of the frame is not the same as being counted here.
  EXPECT_EQ(s.culledRenderers, 1);
}

// A fade or a see-through colour keeps the object's own colour and its place in the far-to-near order;
// neighbours of one mesh share a draw.
TEST_F(RenderBatchingTest, TransparentDrawsBackToFrontAfterOpaque) {
  auto glass = Materials(3, 0.5f);
  Spawn(3, Materials(1), PrimitiveType::Cube);
  // Neither rising nor falling, so the far-to-near result must come from sorting.
  float zs[] = {2, 8, 5};
  for (int i = 0; i < 3; ++i) {
    GameObject* g = CreatePrimitive(PrimitiveType::Cube);
    g->transform()->SetPosition({0, 0, zs[i]});
    g->GetComponent<MeshRenderer>()->SetSharedMaterial(glass[size_t(i)]);
  }
  engine.Step(1 / 60.f);
  const RenderFrame& f = RenderSystem::Current().lastFrame();
  // One command for the opaque cubes and one for the three glass cubes, although each glass cube
  // has its own material.
  ASSERT_EQ(f.commands.size(), 2u);
  EXPECT_FALSE(f.commands[0].transparent);
  EXPECT_TRUE(f.commands[1].transparent);
  std::vector<float> order, red;
  for (uint32_t k = f.commands[1].first; k < f.commands[1].first + f.commands[1].count; ++k) {
    order.push_back(f.instances[k].model[3].z);
    red.push_back(f.instances[k].color.r);
  }
  EXPECT_EQ(order, (std::vector<float>{8, 5, 2}));
  // Depths 8, 5 and 2 belong to indices 1, 2 and 0, so the reds must follow in that order if each
  // colour stayed with its object.
  EXPECT_EQ(red, (std::vector<float>{glass[1]->color.r, glass[2]->color.r, glass[0]->color.r}));
}

TEST_F(RenderBatchingTest, BrokenMeshIsLoggedOnceAndSkipped) {
  for (bool framesBuilt : {true, false}) {  // headless runs without frames still report it
    SCOPED_TRACE(framesBuilt ? "frames built" : "no frames");
    Engine e;
    RenderSystem::Current().SetBuildHeadlessFrames(framesBuilt);
    LogCapture log;
    GameObject* g = GameObject::Create("Broken");
    auto* r = g->AddComponent<MeshRenderer>();
    // Three vertices allow indices 0 to 2, so index 7 points past the end and makes the mesh
    // undrawable.
    r->mesh = Mesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 7});
    // Three frames against one expected message show that the report is not repeated every frame.
    e.StepFrames(3);
    EXPECT_EQ(log.Count("Mesh is not drawn"), 1);
    EXPECT_EQ(RenderSystem::Current().stats().drawCalls, 0);
  }
}

// Headless, nobody draws the frame: it is built (with the interface's draw list) only for a reader who asks,
// while the interface is still laid out and hit-tested every frame.
TEST_F(RenderBatchingTest, HeadlessFramesAreBuiltOnlyWhenAskedFor) {
  Spawn(5, Materials(2), PrimitiveType::Cube);
  ui::Canvas* canvas = ui::Canvas::Create("Canvas");
  ui::RectTransform* panel = ui::RectTransform::Create("Panel", canvas->rectTransform());
  panel->sizeDelta = {400, 400};
  panel->gameObject()->AddComponent<ui::Image>();
  // Going on, off and on again shows that switching off clears the counts and commands of the
  // earlier frame, and that building resumes afterwards.
  for (bool asked : {true, false, true}) {
    SCOPED_TRACE(asked ? "asked for" : "not asked for");
    RenderSystem::Current().SetBuildHeadlessFrames(asked);
    engine.StepFrames(2);
    const RenderStats& s = RenderSystem::Current().stats();
    EXPECT_EQ(s.visibleRenderers, asked ? 5 : 0);
    EXPECT_EQ(s.meshBatches, asked ? 1 : 0);  // one mesh: one batch, whatever the materials' colours
    EXPECT_EQ(RenderSystem::Current().lastFrame().commands.empty(), !asked);
    if (asked) EXPECT_EQ(s.uiDrawCalls, 1);
    // Checked in both modes: hit-testing depends on the layout, not on a built frame.
    EXPECT_EQ(engine.System<ui::CanvasSystem>().Raycast({540, 960}), panel->GetComponent<ui::Image>());
  }
  // An explicit call builds the frame whatever was asked for.
  RenderSystem::Current().SetBuildHeadlessFrames(false);
  RenderSystem::Current().RenderNow();
  EXPECT_EQ(RenderSystem::Current().stats().meshBatches, 1);
}

}  // namespace
}  // namespace airside
