// Navigation: agents walking over a surface built at run time, around obstacles and each other.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"

using namespace airside;

namespace {

// Boxes are parented under the surface and so take part in its build as ground or obstacles, while
// agents are created outside it. The surface's object is not moved, so box positions read as plain
// world coordinates.
struct NavigationTest : ::testing::Test {
  Engine engine;
  NavMeshSurface* surface = nullptr;
  void SetUp() override {
    GameObject* root = GameObject::Create("stop");
    surface = root->AddComponent<NavMeshSurface>();
    // The ground's top lies at y = -0.5 + 0.5 = 0 and reaches from -10 to 10 in x and z, which the
    // targets in the tests depend on.
    AddBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  }
  BoxCollider* AddBox(const std::string& name, vec3 pos, vec3 size, int layer = 0) {
    GameObject* go = GameObject::Create(name, surface->transform());
    go->SetLayer(layer);
    go->transform()->SetPosition(pos);
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  NavMeshAgent* AddAgent(const std::string& name, vec3 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<CapsuleCollider>();  // its own body is not ground to walk on
    return go->AddComponent<NavMeshAgent>();
  }
  bool Arrived(NavMeshAgent* a, vec3 target, float tolerance = 0.3f) {
    vec3 d = a->transform()->position() - target;
    return glm::length(vec2(d.x, d.z)) < tolerance;
  }
};

TEST_F(NavigationTest, AgentCrossesThePlaneToItsDestinationFacingItsWay) {
  NavMeshAgent* agent = AddAgent("walker", {-8, 0, -8});
  engine.Step(1 / 60.f);  // the surface builds at its first frame and the agent is placed on it
  ASSERT_TRUE(surface->hasNavMesh());
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({8, 0, 8}));
  engine.StepFrames(20);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->remainingDistance(), 15.0f);
  vec3 heading = glm::normalize(vec3(1, 0, 1));
  // For unit vectors a dot product above 0.9 allows about 26 degrees off the diagonal.
  EXPECT_GT(glm::dot(agent->transform()->forward(), heading), 0.9f);
  EXPECT_GT(glm::dot(glm::normalize(agent->velocity()), heading), 0.9f);
  EXPECT_TRUE(engine.StepUntil([&] { return Arrived(agent, {8, 0, 8}); }, 60 * 10));
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.1f);
  EXPECT_LT(agent->remainingDistance(), 0.3f);
  EXPECT_NEAR(agent->destination().x, 8.0f, 0.2f);
}

TEST_F(NavigationTest, RebuildWithANewWallKeepsTheAgentWhoWalksAroundIt) {
  NavMeshAgent* agent = AddAgent("walker", {-8, 0, 0});
  engine.Step(1 / 60.f);
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  engine.StepSeconds(0.5f);
  // The wall fills x from -0.5 to 0.5 and z from -7 to 7 on ground that ends at 10, leaving 3
  // units free at either end, so the straight path along z = 0 is blocked.
  AddBox("wall", {0, 1.5f, 0}, {1, 3, 14});
  // Built while the agent is under way. Its destination is not set again, so the agent must find a
  // new route on the replaced mesh by itself.
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(agent->isOnNavMesh());
  float widest = 0;
  bool crossedWall = false;
  bool arrived = engine.StepUntil(
      [&] {
        vec3 p = agent->transform()->position();
        widest = std::max(widest, std::abs(p.z));
        // Checked at each step and never reset, so a brief cut through the wall is not lost.
        // Together with widest this demands a real detour: outside the wall's footprint, and
        // beyond z = 7 on one side.
        crossedWall |= std::abs(p.x) < 0.5f && std::abs(p.z) < 7;
        return Arrived(agent, {8, 0, 0});
      },
      60 * 20);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(crossedWall);
  EXPECT_GT(widest, 7.0f);
}

// A surface kept up to date every so often is only rebuilt when what it stands on changed.
TEST_F(NavigationTest, RefreshingRebuildsOnlyWhenTheGeometryOrSettingsChanged) {
  BoxCollider* crate = AddBox("crate", {4, 0.5f, 4}, {2, 1, 2});
  AddAgent("walker", {-8, 0, -8});
  engine.Step(1 / 60.f);
  ASSERT_TRUE(surface->hasNavMesh());
  struct Change {
    const char* what;
    std::function<void()> make;  // null: nothing changes
  };
  // The rows build on each other: each starts from the scene the previous one left, so a row
  // without a change proves that the last refresh took in everything before it. The count must
  // grow by one where make is set and stay the same where it is null.
  const Change changes[] = {
      {"nothing", nullptr},
      {"a collider moved", [&] { crate->transform()->SetPosition({-4, 0.5f, 4}); }},
      {"nothing again", nullptr},
      {"a collider resized", [&] { crate->size = {3, 1, 3}; }},
      {"a collider switched off", [&] { crate->SetEnabled(false); }},
      {"a new collider", [&] { AddBox("wall", {0, 1.5f, 0}, {1, 3, 8}); }},
      {"the agent radius", [&] { surface->agentRadius = 0.4f; }},
      {"nothing after all that", nullptr},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    if (c.make) c.make();
    const int before = surface->buildCount();
    ASSERT_TRUE(surface->RefreshNavMesh());
    EXPECT_EQ(surface->buildCount() - before, c.make ? 1 : 0);
    EXPECT_TRUE(surface->hasNavMesh());
  }
  // An explicit build always builds.
  const int before = surface->buildCount();
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(surface->buildCount(), before + 1);
}

TEST_F(NavigationTest, ObstacleLayersCarveLowGeometryThatWouldOtherwiseBeWalkable) {
  AddBox("mat", {4, 0.05f, 4}, {3, 0.1f, 3}, 6);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(surface->SamplePosition({4, 0.1f, 4}, 0.3f));
  // Bit 6, value 64, selects the mat's layer. The mat's top at 0.1 is low enough to walk on, so it
  // is the mask and not the height that removes it from the second mesh.
  surface->obstacleMask = 1u << 6;
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_FALSE(surface->SamplePosition({4, 0.1f, 4}, 0.3f));
  EXPECT_TRUE(surface->SamplePosition({-4, 0, -4}, 0.3f));
}

TEST_F(NavigationTest, SpeedZeroOrStoppedHoldsTheAgent) {
  for (int mode = 0; mode < 2; ++mode) {
    // Mode 0 walks along z = -6 and mode 1 along z = 6, so the first agent, still standing in the
    // scene, is out of the second one's way.
    NavMeshAgent* agent = AddAgent("walker" + std::to_string(mode), {-8, 0, -6 + 12.f * mode});
    engine.Step(1 / 60.f);
    ASSERT_TRUE(agent->SetDestination({8, 0, agent->transform()->position().z}));
    engine.StepSeconds(1.0f);
    if (mode == 0) agent->speed = 0;
    else agent->isStopped = true;
    engine.StepSeconds(1.0f);  // time to brake
    vec3 before = agent->transform()->position();
    engine.StepSeconds(1.0f);
    EXPECT_LT(glm::length(agent->transform()->position() - before), 0.01f) << "mode " << mode;
    // Holding must keep the path: it is about 16 units long at the start, and more than 8 must
    // remain after a second of walking and a second of braking.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(agent->remainingDistance(), 8.0f);
  }
}

TEST_F(NavigationTest, AgentsWalkingHeadOnPassEachOther) {
  NavMeshAgent* a = AddAgent("a", {-6, 0, 0});
  NavMeshAgent* b = AddAgent("b", {6, 0, 0});
  engine.Step(1 / 60.f);
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
  float closest = 100;
  bool done = engine.StepUntil(
      [&] {
        closest = std::min(closest, glm::length(a->transform()->position() - b->transform()->position()));
        return Arrived(a, {6, 0, 0}, 0.5f) && Arrived(b, {-6, 0, 0}, 0.5f);
      },
      60 * 20);
  EXPECT_TRUE(done);
  EXPECT_GT(closest, 0.8f);  // radii 0.5 each: they stepped aside rather than walking through
}

TEST_F(NavigationTest, OffTheMeshRequestsFailWithALogLine) {
  LogCapture logs;
  NavMeshAgent* flying = AddAgent("flying", {0, 30, 0});
  engine.Step(1 / 60.f);
  EXPECT_FALSE(flying->isOnNavMesh());
  EXPECT_FALSE(flying->SetDestination({1, 0, 1}));
  EXPECT_TRUE(logs.Contains("NavMeshAgent 'flying': SetDestination needs an agent on a navigation mesh"));
  EXPECT_FALSE(flying->hasPath());
  EXPECT_EQ(flying->remainingDistance(), 0.0f);

  NavMeshAgent* walker = AddAgent("walker", {0, 0, 0});
  engine.Step(1 / 60.f);
  // The target is beyond the ground's edge at 10 while the agent itself stands on the mesh, so
  // this refusal has a different cause from the flying agent's.
  EXPECT_FALSE(walker->SetDestination({100, 0, 100}));  // nothing walkable near there
  EXPECT_TRUE(walker->Warp({5, 0, 5}));
  EXPECT_TRUE(Arrived(walker, {5, 0, 5}, 0.05f));
  EXPECT_FALSE(walker->Warp({50, 0, 50}));
  // The failed warp takes the agent off the mesh instead of leaving it on at its last good place.
  EXPECT_FALSE(walker->isOnNavMesh());
}

TEST_F(NavigationTest, DisablingAndMovingAgentsByCode) {
  NavMeshAgent* agent = AddAgent("walker", {-8, 0, 0});
  engine.Step(1 / 60.f);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->transform()->SetPosition({3, 0, 3});  // carried somewhere while its agent is off
  agent->SetEnabled(true);
  // No engine step lies between, so enabling must place the agent at its new position at once.
  EXPECT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({3, 0, 8}));
  engine.StepSeconds(0.5f);
  agent->transform()->SetPosition({-5, 0, 8});  // teleported by code: it walks on from there
  engine.StepFrames(2);
  // Snapping back to the old route would leave x near 3, so a value below -4 shows that the new
  // position was accepted.
  EXPECT_LT(agent->transform()->position().x, -4.0f);
  EXPECT_TRUE(engine.StepUntil([&] { return Arrived(agent, {3, 0, 8}); }, 60 * 10));
}

TEST(NavigationSurfaceTest, NothingToWalkOnBuildsNoMeshAndSaysSo) {
  Engine engine;
  LogCapture logs;
  auto* surface = GameObject::Create("empty")->AddComponent<NavMeshSurface>();
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_FALSE(surface->hasNavMesh());
  EXPECT_TRUE(logs.Contains("NavMeshSurface 'empty': no navigation mesh built (no geometry)"));
  GameObject* wall = GameObject::Create("wall", surface->transform());
  wall->AddComponent<BoxCollider>()->size = {1, 5, 1};  // only a vertical face and a 1x1 top: too small
  // Geometry exists now, so this refusal comes from finding no walkable area and not from an empty
  // scene.
  EXPECT_FALSE(surface->BuildNavMesh());
}

}  // namespace
