// Shakes, punches and typing.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_shapes.h"
#include "engine/tween/tweens.h"

using namespace airside;

namespace {

class ShapeTest : public ::testing::Test {
 protected:
  Engine engine;
  Transform* t = GameObject::Create("shaken")->transform();
};

TEST_F(ShapeTest, ShakesMoveWithinTheirStrengthAndReturnToTheStart) {
  t->SetLocalPosition({1, 2, 3});
  t->SetLocalEulerAngles({0, 30, 0});
  t->SetLocalScale(vec3(2));
  // Kept as a quaternion and compared by angle, because equal rotations can read back as different
  // Euler angles.
  quat rotation = t->localRotation();
  // 1.5 is the duration and 0.3 the strength. The loop below covers about 1.33 s of it, and the
  // extra 0.3 s carries it past the end.
  Tweens::ShakePosition(t, 1.5f, 0.3f, 10, 90, true);
  Tweens::ShakeRotation(t, 0.5f, vec3(0, 0, 20));
  Tweens::ShakeScale(t, 0.5f, 0.4f);
  float maxOffset = 0;
  bool moved = false;
  for (int i = 0; i < 80; ++i) {
    engine.Step(1 / 60.f);
    float offset = glm::length(t->localPosition() - vec3(1, 2, 3));
    maxOffset = std::max(maxOffset, offset);
    moved = moved || offset > 0.05f;
  }
  EXPECT_TRUE(moved);
  // Each axis may move by up to 0.3, so the offset is at most 0.3 * sqrt(3), about 0.52, plus a
  // little for rounding.
  EXPECT_LE(maxOffset, 0.3f * std::sqrt(3.f) + 1e-4f);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(t->localPosition(), vec3(1, 2, 3));
  EXPECT_NEAR(math::Angle(t->localRotation(), rotation), 0, 1e-3f);
  EXPECT_EQ(t->localScale(), vec3(2));
}

// Holds a plain vec2 field that starts away from zero, so a return to the start differs from a
// reset to zero.
struct Anchored : Component {
  vec2 position{5, 5};
};

TEST_F(ShapeTest, ShakeHonoursZeroStrengthAxesAndWorksOnAnyVectorProperty) {
  Tweens::ShakePosition(t, 0.5f, vec3(20, 20, 0), 10, 50);
  Anchored* a = t->gameObject()->AddComponent<Anchored>();
  // The shake reaches the field through the getter and setter. The strength is a vec3 even for a
  // vec2 property.
  Tweens::Shake(Ref<Anchored>(a), [](Anchored& x) { return x.position; },
                [](Anchored& x, vec2 p) { x.position = p; }, 0.5f, vec3(20, 0, 0), 10, 50);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    engine.Step(1 / 60.f);
    // Exact on every frame: an axis with zero strength must not drift even slightly.
    EXPECT_FLOAT_EQ(t->localPosition().z, 0);
    EXPECT_FLOAT_EQ(a->position.y, 5);
    moved = moved || a->position.x != 5;
  }
  EXPECT_TRUE(moved);
  engine.StepSeconds(0.3f);
  EXPECT_EQ(a->position, vec2(5, 5));
}

TEST_F(ShapeTest, PunchSpringsBackToTheStart) {
  // The punch is added to the current scale of 1 and lasts 0.5 s; 40 frames run past its end, so
  // the final value can be compared exactly.
  Tweens::PunchScale(t, vec3(0.5f), 0.5f);
  float peak = 0;
  for (int i = 0; i < 40; ++i) {
    engine.Step(1 / 60.f);
    peak = std::max(peak, t->localScale().x);
  }
  EXPECT_GT(peak, 1.2f);
  EXPECT_EQ(t->localScale(), vec3(1));
}

TEST(TypeTextTest, TypesNewCharactersOverTheOldText) {
  struct Case { const char* from; const char* to; float p; const char* expected; };
  // The shared beginning takes up no progress and typing counts the remaining characters, rounded:
  // for "Loading." one is left, so 0.4 gives 0 and 0.6 gives 1. Typed characters overwrite the old
  // text in place, and a longer old text is cut off at the end, as with "No".
  const Case cases[] = {
      {"", "Hello", 0, ""},           {"", "Hello", 0.4f, "He"},      {"", "Hello", 1, "Hello"},
      {"Loading", "Loading.", 0.4f, "Loading"}, {"Loading", "Loading.", 0.6f, "Loading."}, {"Loading", "Loading.", 1, "Loading."},
      {"abc", "xyz", 0.34f, "xbc"},   {"Long text", "No", 0.5f, "Nong text"}, {"Long text", "No", 1, "No"},
      {"", "h\xC3\xA9llo", 0.4f, "h\xC3\xA9"},  // counted in characters, never splitting one
  };
  // One buffer serves all cases, so TypeText must replace what the previous case left in it.
  std::string out;
  for (const Case& c : cases) {
    tween_shapes::TypeText(c.from, c.to, c.p, out);
    EXPECT_EQ(out, c.expected) << c.from << " -> " << c.to << " at " << c.p;
  }
}

TEST(TypeTextTest, TargetlessTypingReportsTheGrowingText) {
  Engine engine;
  std::vector<std::string> seen;
  // No target is given, so each text goes to the callback. Repeats are dropped because 0.3 s has
  // far more frames than the four different texts.
  Tweens::TypeText("", "abc", 0.3f, [&](const std::string& s) {
    if (seen.empty() || seen.back() != s) seen.push_back(s);
  }).SetEase(Ease::Linear);
  engine.StepSeconds(0.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "ab", "abc"}));
}

}  // namespace
