// Interface tweens: fades, fills, typing and moves reach the elements and stop with them.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace airside::ui::testing {
namespace {

using UiTweensTest = UiFixture;

TEST_F(UiTweensTest, FadeFillColourAndMoveReachTheirEnds) {
  Image* img = Panel("Bar", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
  img->type = ImageType::Filled;
  CanvasGroup* group = img->gameObject()->AddComponent<CanvasGroup>();
  UiTweens::Fade(group, 0, 0.25f);
  UiTweens::FillAmount(img, 0.2f, 0.25f).SetEase(Ease::Linear);
  UiTweens::ColorTo(img, Color(1, 0, 0), 0.25f);
  UiTweens::AnchorPos(img->rectTransform(), {100, -50}, 0.25f);
  // Halfway through the quarter second. The linear fill has gone from 1 towards 0.2 and stands
  // near 0.6; the fade has its default ease, so it is only known to lie between its ends.
  engine.StepSeconds(0.125f);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  EXPECT_NEAR(img->fillAmount, 0.6f, 0.05f);
  // The total of 0.325 s is past the end, so the values must rest exactly on their targets.
  engine.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.2f);
  EXPECT_EQ(img->color, Color(1, 0, 0));
  EXPECT_NEAR(img->rectTransform()->screenRect().center().x, 640, 0.01f);
  EXPECT_TRUE(DrawList().indices.empty()) << "faded out";
}

TEST_F(UiTweensTest, TypingGrowsTheTextAndRunsPausedWhenAsked) {
  RectTransform* rt = Element("Loading", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 100});
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->text = "Loading";
  Time::SetTimeScale(0);
  UiTweens::Type(t, "Loading...", 0.3f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // Two thirds of the typing time. The seven letters already shown stay and the three dots are
  // added, so about nine characters are expected. With the time scale at 0, only ignoring it lets
  // the tween advance.
  engine.StepSeconds(0.2f);
  EXPECT_EQ(t->text.rfind("Loading", 0), 0u);
  EXPECT_GT(t->text.size(), 7u);
  EXPECT_LT(t->text.size(), 10u);
  engine.StepSeconds(0.2f);
  EXPECT_EQ(t->text, "Loading...");
}

TEST_F(UiTweensTest, DestroyedElementStopsItsTween) {
  Image* img = Panel("Icon", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50});
  Tween fade = UiTweens::Fade(img, 0, 1);
  engine.StepSeconds(0.1f);
  GameObject::Destroy(img->gameObject());
  engine.StepSeconds(0.2f);
  // Just 0.3 s of the one-second fade has passed, so it can be inactive only because its target
  // was destroyed.
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace airside::ui::testing
