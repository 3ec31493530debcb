// Virtual camera targets and noise.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera_brain.h"
#include "engine/camera/perlin_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace airside;

namespace {

// Steps an engine and checks where a virtual camera puts the main camera. Make puts a
// VirtualCamera on its own object while the CameraBrain sits on another; during a step the brain
// takes over the virtual camera's pose, so the tests set fields on the first and read the
// transform of the second. One noise test samples CameraNoise directly instead, without stepping.
// The last test moves the camera through Follow and LookAt, then takes the followed object away.
class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCamera* Make(vec3 pos) {
    GameObject* go = GameObject::Create("vcam");
    go->transform()->SetPosition(pos);
    return go->AddComponent<VirtualCamera>();
  }
  Engine engine;
  // Members are initialised in declaration order, so the engine already exists when this
  // initialiser creates an object.
  CameraBrain* brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
};

TEST_F(VirtualCameraTest, NoiseGainZeroIsStill) {
  VirtualCamera* v = Make({1, 2, 3});
  v->noise.amplitudeGain = 0;
  // A high frequency is set on purpose: with an amplitude gain of zero it must make no difference.
  v->noise.frequencyGain = 5;
  for (int i = 0; i < 120; ++i) {
    engine.Step(1 / 60.f);
    ASSERT_EQ(brain->transform()->position(), vec3(1, 2, 3));
    ASSERT_NEAR(math::Angle(brain->transform()->rotation(), quat(1, 0, 0, 0)), 0, 1e-3);
  }
}

TEST_F(VirtualCameraTest, NoiseShakesSmoothlyWithinTheAmplitude) {
  VirtualCamera* v = Make({0, 0, 0});
  v->noise.amplitudeGain = 2;
  v->noise.positionAmplitude = {0.1f, 0.2f, 0.05f};
  // The gain scales each axis, so the limits here are 0.2, 0.4 and 0.1.
  vec3 limit = v->noise.positionAmplitude * v->noise.amplitudeGain;
  vec3 maxSeen{0}, previous{0};
  float maxStep = 0;
  for (int i = 0; i < 600; ++i) {
    engine.Step(1 / 60.f);
    vec3 p = brain->transform()->position();
    for (int k = 0; k < 3; ++k) {
      ASSERT_LE(std::abs(p[k]), limit[k] + 1e-5f);
      maxSeen[k] = std::max(maxSeen[k], std::abs(p[k]));
    }
    // The first frame has no predecessor; measuring it against the zero start value would count as
    // a step that never happened.
    if (i > 0) maxStep = std::max(maxStep, glm::distance(p, previous));
    previous = p;
  }
  // Guards against noise that is nearly still and so passes the upper limit: each axis must reach
  // a fifth of its limit, for example 0.04 on x.
  for (int k = 0; k < 3; ++k) EXPECT_GT(maxSeen[k], limit[k] * 0.2f) << "axis " << k;
  EXPECT_LT(maxStep, 0.05f) << "noise must be smooth, not jitter";
}

TEST_F(VirtualCameraTest, NoiseIsDeterministicForASeed) {
  CameraNoise n;
  n.amplitudeGain = 1;
  CameraNoise same = n, other = n;
  other.seed = 99;
  bool differs = false;
  for (float t = 0; t < 5; t += 0.37f) {
    EXPECT_EQ(n.Sample(t).position, same.Sample(t).position);
    EXPECT_EQ(n.Sample(t).eulerDegrees, same.Sample(t).eulerDegrees);
    differs |= n.Sample(t).position != other.Sample(t).position;
    float value = PerlinNoise1D(7, t * 3.1f);
    EXPECT_GE(value, -1);
    EXPECT_LE(value, 1);
  }
  EXPECT_TRUE(differs);
}

TEST_F(VirtualCameraTest, FollowAndLookAtDriveTheCameraTransform) {
  GameObject* target = GameObject::Create("plane");
  GameObject* focus = GameObject::Create("tower");
  focus->transform()->SetPosition({0, 0, 50});
  VirtualCamera* v = Make({0, 0, 0});
  v->Follow = target->transform();
  v->LookAt = focus->transform();
  v->followOffset = {0, 2, -6};
  // The target moves after the camera is wired up, so the expected position is {4, 0, 0} + {0, 2,
  // -6} = {4, 2, -6}.
  target->transform()->SetPosition({4, 0, 0});
  engine.Step(1 / 60.f);
  EXPECT_NEAR(glm::distance(v->transform()->position(), vec3(4, 2, -6)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(brain->transform()->position(), vec3(4, 2, -6)), 0, 1e-4);
  // The look direction is taken from the camera's followed position, not from where it was
  // created.
  vec3 toFocus = glm::normalize(vec3(0, 0, 50) - vec3(4, 2, -6));
  EXPECT_NEAR(glm::dot(brain->transform()->forward(), toFocus), 1, 1e-4);

  GameObject::Destroy(target);  // a gone target leaves the camera where it was
  engine.StepFrames(2);
  EXPECT_NEAR(glm::distance(v->transform()->position(), vec3(4, 2, -6)), 0, 1e-4);
}

}  // namespace
