// The round primitives are drawn at the detail their size on screen needs: the outline never strays more
// than the allowed error from the true curve, and small ones cost a fraction of the full mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"

namespace airside {
namespace {

float OutlineError(float pixelRadius, int level) {
  return pixelRadius * (1 - std::cos(3.14159265f / float(PrimitiveDetail::kSegments[level])));
}

TEST(PrimitiveDetailTest, PicksTheFewestSegmentsThatKeepTheOutlineWithinTheAllowedError) {
  int last = 0;
  for (float r = 0.25f; r < 400; r *= 1.05f) {
    SCOPED_TRACE(testing::Message() << "radius " << r << " px");
    int level = PrimitiveDetail::LevelFor(r);
    ASSERT_GE(level, 0);
    ASSERT_LT(level, PrimitiveDetail::kLevels);
    if (level < PrimitiveDetail::kLevels - 1) {
      EXPECT_LE(OutlineError(r, level), PrimitiveDetail::kMaxOutlineError);
    }
    if (level > 0) {
      EXPECT_GT(OutlineError(r, level - 1), PrimitiveDetail::kMaxOutlineError);
    }
    EXPECT_GE(level, last) << "a larger circle never gets fewer segments";
    last = level;
  }
  // A sphere a few tens of pixels across needs a few hundred triangles at most.
  EXPECT_LE(BuildPrimitiveMesh(PrimitiveType::Sphere, PrimitiveDetail::kSegments[PrimitiveDetail::LevelFor(20)])
                ->triangleCount(),
            400);
}

TEST(PrimitiveDetailTest, EveryLevelIsAClosedShapeOfTheSameSize) {
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder})
    for (int segments : PrimitiveDetail::kSegments) {
      SCOPED_TRACE(testing::Message() << "type " << int(type) << ", " << segments << " segments");
      auto mesh = BuildPrimitiveMesh(type, segments);
      ASSERT_TRUE(mesh->IsValid());
      EXPECT_NEAR(mesh->bounds().extents.x, 0.5f, 1e-4f);
      EXPECT_NEAR(mesh->bounds().extents.y, type == PrimitiveType::Sphere ? 0.5f : 1.f, 1e-4f);
      // No triangle without area (the poles' fans are single triangles).
      for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
        vec3 a = mesh->vertices[mesh->triangles[t]], b = mesh->vertices[mesh->triangles[t + 1]],
             c = mesh->vertices[mesh->triangles[t + 2]];
        ASSERT_GT(glm::length(glm::cross(b - a, c - a)), 1e-7f) << "triangle " << t / 3;
      }
      // Normals point outwards (or straight up and down on the flat ends).
      for (size_t v = 0; v < mesh->vertices.size(); ++v)
        EXPECT_GE(glm::dot(mesh->normals[v], vec3(mesh->vertices[v].x, 0, mesh->vertices[v].z)), -1e-6f) << v;
    }
}

class PrimitiveDetailFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::Current().SetBuildHeadlessFrames(true);  // these tests read the frames
    engine.screen.width = 540;
    engine.screen.height = 960;
    GameObject* cam = GameObject::Create("Main Camera");
    camera = cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
  }
  // Triangles drawn for one primitive of `type` at `at` and `scale`, as the frame counts them.
  long DrawnTriangles(PrimitiveType type, vec3 at, vec3 scale) {
    GameObject* g = CreatePrimitive(type);
    g->transform()->SetPosition(at);
    g->transform()->SetLocalScale(scale);
    engine.Step(1 / 60.f);
    long triangles = RenderSystem::Current().stats().triangles;
    GameObject::Destroy(g);
    return triangles;
  }
  // Radius in pixels of a sphere of that radius at that point, measured through the camera.
  float ScreenRadius(vec3 at, float radius) const {
    vec3 right = camera->transform()->right();
    return glm::length(vec2(camera->WorldToScreenPoint(at + right * radius)) - vec2(camera->WorldToScreenPoint(at)));
  }
  static long LevelTriangles(PrimitiveType type, int level) {
    return BuildPrimitiveMesh(type, PrimitiveDetail::kSegments[level])->triangleCount();
  }
  Engine engine;
  Camera* camera = nullptr;
};

TEST_F(PrimitiveDetailFrameTest, DetailFollowsTheSizeOnScreenNeverBelowWhatTheOutlineNeeds) {
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder})
    for (float distance : {1.5f, 4.f, 10.f, 25.f, 60.f, 150.f})
      for (float scale : {0.3f, 1.f, 2.5f}) {
        SCOPED_TRACE(testing::Message() << "type " << int(type) << " at " << distance << ", scale " << scale);
        vec3 at{0.3f, -0.2f, distance - 10};
        long drawn = DrawnTriangles(type, at, vec3(scale));
        float pixels = ScreenRadius(at, 0.5f * scale);
        int needed = PrimitiveDetail::LevelFor(pixels);
        EXPECT_GE(drawn, LevelTriangles(type, needed)) << pixels << " px";
        // Never more than one level finer than the outline needs.
        EXPECT_LE(drawn, LevelTriangles(type, std::min(needed + 1, PrimitiveDetail::kLevels - 1))) << pixels << " px";
      }
}

TEST_F(PrimitiveDetailFrameTest, StretchedPrimitivesUseTheirWidestSide) {
  // A flat disc of a cylinder seen face on is as round as its widest side.
  vec3 at{0, 0, 10};
  long flat = DrawnTriangles(PrimitiveType::Cylinder, at, {3, 0.05f, 3});
  long round = DrawnTriangles(PrimitiveType::Cylinder, at, vec3(3));
  EXPECT_EQ(flat, round);
  EXPECT_GT(flat, LevelTriangles(PrimitiveType::Cylinder, 0));
}

TEST_F(PrimitiveDetailFrameTest, OrthographicAndRenderTextureViewsMeasureInTheirOwnPixels) {
  camera->orthographic = true;
  camera->orthographicSize = 5;  // 960 px for 10 units: a unit sphere is 48 px in radius
  int needed = PrimitiveDetail::LevelFor(48);
  EXPECT_EQ(DrawnTriangles(PrimitiveType::Sphere, {0, 0, 0}, vec3(1)), LevelTriangles(PrimitiveType::Sphere, needed));
  // Drawn into a 64 px tall texture instead, the same sphere is about 3 px in radius.
  RenderSystem::Current().SetTargetTexture(camera, std::make_shared<RenderTexture>(64, 64));
  EXPECT_EQ(DrawnTriangles(PrimitiveType::Sphere, {0, 0, 0}, vec3(1)),
            LevelTriangles(PrimitiveType::Sphere, PrimitiveDetail::LevelFor(3.2f)));
}

TEST_F(PrimitiveDetailFrameTest, MeshesOtherThanTheSharedPrimitivesAreDrawnAsTheyAre) {
  // A private copy (a deformed primitive) keeps its own vertices at every size.
  GameObject* g = CreatePrimitive(PrimitiveType::Sphere);
  auto* r = g->GetComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>(*r->mesh);
  r->mesh->MarkChanged();
  g->transform()->SetPosition({0, 0, 200});
  engine.Step(1 / 60.f);
  EXPECT_EQ(RenderSystem::Current().stats().triangles, r->mesh->triangleCount());
  EXPECT_EQ(RenderSystem::Current().lastFrame().commands.at(0).mesh, r->mesh.get());
}

}  // namespace
}  // namespace airside
