// Easing curves.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

using namespace airside;

// Tweens rely on these end points to start at the start value and land on the end value. The
// samples between them catch divisions by zero and roots of negative numbers.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_FLOAT_EQ(EaseValue(e, 0), 0.f);
    EXPECT_FLOAT_EQ(EaseValue(e, 1), 1.f);
    for (float t = 0.05f; t < 1; t += 0.05f) EXPECT_TRUE(std::isfinite(EaseValue(e, t)));
  }
}

TEST(EaseTest, ShapesAtTheMiddle) {
  struct Case { Ease ease; float t; float expected; };
  // Values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutSine at
  // 1/3 is the sine of 30 degrees, 0.5.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutSine, 1.f / 3, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
  // Back and elastic overshoot, bounce stays inside.
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.f);
  float maxElastic = 0;
  for (float t = 0; t < 1; t += 0.01f) maxElastic = std::max(maxElastic, EaseValue(Ease::OutElastic, t));
  EXPECT_GT(maxElastic, 1.f);
  // The small margin above 1 allows for float rounding.
  for (float t = 0; t <= 1; t += 0.01f) EXPECT_LE(EaseValue(Ease::OutBounce, t), 1.0001f);
}

TEST(EaseTest, FlashCountsItsFlashes) {
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.5f), 0.5f, 1e-6f);                // one flash: a straight step
  EXPECT_NEAR(EaseValue(Ease::Flash, 1.f / 3, 3), 1.f, 1e-5f);           // top of the first of three
  // Sampled just before 2/3 to stay on the falling side of the second flash; there the value is
  // about 3 * 1e-4, inside the 1e-3 tolerance.
  EXPECT_NEAR(EaseValue(Ease::Flash, 2.f / 3 - 1e-4f, 3), 0.f, 1e-3f);  // back down after the second
  EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 1, 2), 0.f);                   // an even count ends where it began
}

class EaseTweenTest : public ::testing::Test {
 protected:
  Engine engine;
  // Initialisers run in declaration order, so the engine must stay above the object created in it.
  Transform* t = GameObject::Create("mover")->transform();
};

TEST_F(EaseTweenTest, NewTweensUseOutQuad) {
  Tweens::MoveX(t, 1, 1);
  engine.StepFrames(30);
  // Half-way through, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
  EXPECT_NEAR(t->position().x, 0.75f, 1e-3f);
}

TEST_F(EaseTweenTest, CustomCurveDrivesTheTween) {
  Tweens::MoveX(t, 10, 1).SetEase([](float u) { return u < 0.5f ? 0.f : 1.f; });
  // Frames 29 and 31 lie on either side of the jump at 0.5. Frame 30 would fall right on it, where
  // rounding decides the result.
  engine.StepFrames(29);
  EXPECT_FLOAT_EQ(t->position().x, 0);
  engine.StepFrames(2);
  EXPECT_FLOAT_EQ(t->position().x, 10);
}
