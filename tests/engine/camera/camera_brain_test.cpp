// The brain blends the rendering camera between virtual cameras by priority and activation.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace airside;

namespace {

// Drives one rendering camera from virtual cameras and checks which is live and what pose is shown
// after a known number of frames. A starts active at x 0 with field of view 60, and B inactive at
// x 10 with 40, so the rendering camera's x shows how far a blend has come. A typical test steps
// one frame to adopt A, changes activation, blend time or priority, and steps again.
class CameraBrainTest : public ::testing::Test {
 protected:
  CameraBrainTest() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camera = camGo->AddComponent<Camera>();
    brain = camGo->AddComponent<CameraBrain>();
    a = MakeVirtual("A", {0, 0, 0}, 0, 60, true);
    b = MakeVirtual("B", {10, 0, 0}, 90, 40, false);
  }
  // Pose, lens and activity are all set before the next Step, so no frame sees a half-built
  // camera.
  VirtualCamera* MakeVirtual(const char* name, vec3 pos, float yaw, float fov, bool active) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles({0, yaw, 0});
    auto* v = go->AddComponent<VirtualCamera>();
    v->lens.fieldOfView = fov;
    go->SetActive(active);
    return v;
  }
  vec3 CamPos() const { return camera->transform()->position(); }

  // As a member, the engine is constructed before the constructor body creates game objects. The
  // pointers below do not own what they point to.
  Engine engine;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* a = nullptr;
  VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainTest, FirstCameraCutsThenABlendPassesHalfwayAndArrives) {
  engine.Step(1 / 60.f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CamPos().x, 0, 1e-4);

  b->gameObject()->SetActive(true);  // same priority, activated later: takes over
  engine.Step(1 / 60.f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CamPos().x, 0, 1e-4) << "the blend starts from the pose on screen";

  engine.StepFrames(60);  // 1 s of a 2 s blend
  EXPECT_TRUE(brain->IsBlending());
  // Halfway, x is (0 + 10) / 2 = 5 and the field of view (60 + 40) / 2 = 50. Yaw is only held
  // between 30 and 60, around its midpoint of 45.
  EXPECT_NEAR(CamPos().x, 5, 0.05f);
  EXPECT_NEAR(camera->fieldOfView, 50, 0.1f);
  float yaw = math::EulerAngles(camera->transform()->rotation()).y;
  EXPECT_GT(yaw, 30);
  EXPECT_LT(yaw, 60);

  // With the 60 frames before, this makes 121 after the switch frame, one more than the 120 that
  // two seconds need, so rounding cannot leave the blend unfinished.
  engine.StepFrames(61);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CamPos().x, 10, 1e-4);
  EXPECT_NEAR(camera->fieldOfView, 40, 1e-4);
  EXPECT_NEAR(math::Angle(camera->transform()->rotation(), b->transform()->rotation()), 0, 0.01f);
}

TEST_F(CameraBrainTest, ZeroBlendTimeCuts) {
  engine.Step(1 / 60.f);
  brain->defaultBlendTime = 0;
  b->gameObject()->SetActive(true);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CamPos().x, 10, 1e-4);
  EXPECT_NEAR(camera->fieldOfView, 40, 1e-4);
}

TEST_F(CameraBrainTest, PriorityThenLatestActivationChooses) {
  struct Case { int priorityA, priorityB; bool bActivatedLast; char expected; };
  const Case cases[] = {
      {20, 10, true, 'A'},   // higher priority beats a later activation
      {10, 20, false, 'B'},  // higher priority beats an earlier activation
      {10, 10, true, 'B'},   // tie: latest activated
      {10, 10, false, 'A'},
  };
  for (const Case& c : cases) {
    // Both are switched off first, so the two activations below alone decide which came last,
    // whatever the previous case left behind.
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    a->priority = c.priorityA;
    b->priority = c.priorityB;
    VirtualCamera* first = c.bActivatedLast ? a : b;
    VirtualCamera* second = c.bActivatedLast ? b : a;
    first->gameObject()->SetActive(true);
    second->gameObject()->SetActive(true);
    engine.Step(1 / 60.f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c.expected == 'A' ? a : b)
        << "priorities " << c.priorityA << "/" << c.priorityB << ", B last " << c.bActivatedLast;
  }
}

TEST_F(CameraBrainTest, DeactivatingTheLiveCameraBlendsBackToThePreviousOne) {
  engine.Step(1 / 60.f);
  // A cut puts the camera at B within one frame, so the blend back to A starts from a settled
  // pose.
  brain->defaultBlendTime = 0;
  b->gameObject()->SetActive(true);
  engine.Step(1 / 60.f);
  ASSERT_NEAR(CamPos().x, 10, 1e-4);

  brain->defaultBlendTime = 2;
  b->gameObject()->SetActive(false);
  // The switch frame plus 60 frames is one second of the two, so x has gone from 10 to 5.
  engine.StepFrames(61);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CamPos().x, 5, 0.05f);
  engine.StepSeconds(1.1f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CamPos().x, 0, 1e-4);
}

TEST_F(CameraBrainTest, SwitchingMidBlendStartsFromTheShownPose) {
  engine.Step(1 / 60.f);
  b->gameObject()->SetActive(true);
  // The switch frame plus half a second: the blend from A to B is still under way when C takes
  // over.
  engine.StepFrames(31);
  vec3 shown = CamPos();
  VirtualCamera* c = MakeVirtual("C", {0, 10, 0}, 0, 60, true);
  engine.Step(1 / 60.f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);
  // The new blend's first frame must repeat the pose on screen; starting from A's or B's own pose
  // would show as a jump.
  EXPECT_NEAR(glm::distance(CamPos(), shown), 0, 1e-4);
  engine.StepSeconds(2.1f);
  EXPECT_NEAR(glm::distance(CamPos(), vec3(0, 10, 0)), 0, 1e-4);
}

TEST_F(CameraBrainTest, TimeScaleZeroHoldsTheBlendUnlessTheBrainIgnoresIt) {
  for (bool ignore : {false, true}) {
    // Each pass returns to A by a cut while time runs, so the second pass does not inherit the
    // first one's blend.
    brain->defaultBlendTime = 0;
    b->gameObject()->SetActive(false);
    engine.Step(1 / 60.f);
    brain->defaultBlendTime = 2;
    brain->ignoreTimeScale = ignore;
    Time::SetTimeScale(0);
    b->gameObject()->SetActive(true);
    engine.StepFrames(61);  // the switch frame, then 1 s
    if (ignore) EXPECT_NEAR(CamPos().x, 5, 0.1f);
    else EXPECT_NEAR(CamPos().x, 0, 1e-4);
    // Restored before the next pass, whose set-up frame should run at normal speed.
    Time::SetTimeScale(1);
  }
}

TEST_F(CameraBrainTest, DestroyedLiveCameraFallsBackAndNoCameraKeepsThePose) {
  engine.Step(1 / 60.f);
  brain->defaultBlendTime = 0;
  b->gameObject()->SetActive(true);
  engine.Step(1 / 60.f);
  // The pointer b must not be used after this.
  GameObject::Destroy(b->gameObject());
  engine.StepFrames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  EXPECT_NEAR(CamPos().x, 0, 1e-4);

  a->gameObject()->SetActive(false);
  // Moved by hand with no virtual camera left: the brain must leave this pose alone rather than
  // return to A's.
  camera->transform()->SetPosition({3, 3, 3});
  engine.StepFrames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_NEAR(glm::distance(CamPos(), vec3(3, 3, 3)), 0, 1e-4);
}

}  // namespace
