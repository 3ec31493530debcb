// The pointer against the interface: what is hit, what blocks, and when a press becomes a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace airside::ui::testing {
namespace {

// Drives buttons and drag handlers with injected pointer input and checks what the event system
// makes of it. A test builds elements, injects a press, move or release, then steps the engine and
// looks at the result. Clicks on buttons from MakeButton land in the shared clicks list by name
// and in order, so comparing that list shows both which button fired and how often. Positions are
// pixels on a 1080 x 1920 screen with y pointing up: an element anchored at the centre with offset
// {0, -600} has its centre at (540, 360).
struct EventFixture : UiFixture {
  std::vector<std::string> clicks;

  Button* MakeButton(const char* name, RectTransform* parent, vec2 pos, vec2 size = {300, 140}) {
    Image* img = Panel(name, parent, {0.5f, 0.5f}, pos, size);
    Button* b = img->gameObject()->AddComponent<Button>();
    // The lambda holds the name pointer and makes a string of it only when a click comes, so the
    // name must outlive the button. String literals do.
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Must give the right answer before the first step, since several tests tap a button straight
  // after creating it.
  static vec2 Centre(Component* c) { return c->GetComponent<RectTransform>()->screenRect().center(); }
  // Press and release get a frame each, so the pointer is seen held before it is let go.
  void Tap(vec2 p) {
    InputInjector::Press(p);
    engine.Step(1 / 60.f);
    InputInjector::Release(p);
    engine.Step(1 / 60.f);
  }
};

using EventSystemTest = EventFixture;

TEST_F(EventSystemTest, TapOnAButtonClicksItOnceOnRelease) {
  Button* play = MakeButton("Play", nullptr, {0, -600});
  engine.Step(1 / 60.f);
  InputInjector::Press(Centre(play));
  engine.Step(1 / 60.f);
  EXPECT_TRUE(clicks.empty()) << "a press alone is not a click";
  EXPECT_TRUE(play->isPressed());
  // Five held frames before the release and three idle ones after it show that the click comes
  // from the release and is not repeated.
  engine.StepFrames(5);
  InputInjector::Release(Centre(play));
  engine.Step(1 / 60.f);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  EXPECT_FALSE(play->isPressed());
  engine.StepFrames(3);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, PressAndReleaseMustBeOnTheSameButton) {
  // A spans x 90 to 390 and B 690 to 990, both y 890 to 1030, so (540, 1800) is clear of both.
  Button* a = MakeButton("A", nullptr, {-300, 0});
  Button* b = MakeButton("B", nullptr, {300, 0});
  engine.Step(1 / 60.f);
  // Press on A, slide to B, release: nothing.
  InputInjector::Press(Centre(a));
  engine.Step(1 / 60.f);
  InputInjector::Move(Centre(b));
  engine.Step(1 / 60.f);
  EXPECT_FALSE(a->isPressed()) << "sliding off shows the normal look";
  InputInjector::Release(Centre(b));
  engine.Step(1 / 60.f);
  // Press on A, release on empty screen: nothing.
  InputInjector::Press(Centre(a));
  engine.Step(1 / 60.f);
  InputInjector::Release({540, 1800});
  engine.Step(1 / 60.f);
  EXPECT_TRUE(clicks.empty());
  // Slide off and back on before releasing: a click.
  InputInjector::Press(Centre(a));
  engine.Step(1 / 60.f);
  InputInjector::Move({540, 1800});
  engine.Step(1 / 60.f);
  // No move comes before this release: its own position brings the pointer back onto A, and that
  // is enough for a click.
  InputInjector::Release(Centre(a));
  engine.Step(1 / 60.f);
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(EventSystemTest, ClicksWorkWhileTheGameIsPaused) {
  Button* close = MakeButton("Close", nullptr, {0, 0});
  Time::SetTimeScale(0);
  Tap(Centre(close));
  EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
}

TEST_F(EventSystemTest, TopmostElementWinsAcrossCanvasesAndSiblings) {
  Button* under = MakeButton("Under", nullptr, {0, 0});
  Button* over = MakeButton("Over", nullptr, {0, 0});  // later sibling: drawn on top
  Canvas* popup = Canvas::Create("Popup", 10);
  Button* top = MakeButton("Top", popup->rectTransform(), {0, 100}, {100, 100});
  // Created after the popup but sorted below it.
  Canvas* hud = Canvas::Create("Hud", -5);
  MakeButton("Hud", hud->rectTransform(), {0, 100}, {600, 600});

  // The first tap, at (540, 1060), lies on Top and Hud, and order 10 beats -5. The second, at
  // (540, 910), is below Top's lower edge at 1010 and lies on Under, Over and Hud: canvas order
  // rules out Hud, then sibling order picks Over.
  Tap(Centre(top));
  Tap(Centre(under) + vec2(0, -50));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Top", "Over"}));
  (void)over;
}

TEST_F(EventSystemTest, WhatBlocksThePointer) {
  Button* target = MakeButton("Target", nullptr, {0, 0});
  Image* cover = Panel("Cover", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 800});
  CanvasGroup* group = cover->gameObject()->AddComponent<CanvasGroup>();
  struct Case {
    const char* what;
    float alpha;
    bool blocks;
    bool active;
    bool raycastTarget;
    bool clicked;
  };
  const Case cases[] = {
      {"visible blocking cover", 1, true, true, true, false},
      {"invisible cover (alpha 0)", 0, true, true, true, true},
      {"cover not blocking raycasts", 1, false, true, true, true},
      {"inactive cover", 1, true, false, true, true},
      {"cover image not a raycast target", 1, true, true, false, true},
      {"nearly invisible cover still blocks", 0.01f, true, true, true, false},
  };
  // Every round sets all four switches on the same cover, so no case depends on the one before it.
  for (const Case& c : cases) {
    clicks.clear();
    group->alpha = c.alpha;
    group->blocksRaycasts = c.blocks;
    cover->raycastTarget = c.raycastTarget;
    cover->gameObject()->SetActive(c.active);
    Tap(Centre(target));
    EXPECT_EQ(!clicks.empty(), c.clicked) << c.what;
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), true) << c.what << ": the button itself is under the pointer";
  }
}

TEST_F(EventSystemTest, NonInteractableBlocksButDoesNotClick) {
  Button* below = MakeButton("Below", nullptr, {0, 0});
  RectTransform* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
  CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
  // The panel has no image of its own. InPanel lies exactly over Below and is drawn later, so a
  // tap that InPanel swallows must not fall through to Below.
  Button* inPanel = MakeButton("InPanel", panel, {0, 0});

  group->interactable = false;
  Tap(Centre(inPanel));
  EXPECT_TRUE(clicks.empty());
  engine.Step(1 / 60.f);
  // The button's own interactable flag has not been touched yet; the group's switch alone gives it
  // the disabled look.
  EXPECT_EQ(inPanel->GetComponent<Image>()->tint, inPanel->disabledColor);

  group->interactable = true;
  inPanel->interactable = false;
  Tap(Centre(inPanel));
  EXPECT_TRUE(clicks.empty()) << "the disabled button still covers the one below";

  inPanel->interactable = true;
  Tap(Centre(inPanel));
  EXPECT_EQ(clicks, std::vector<std::string>{"InPanel"});
  (void)below;
}

TEST_F(EventSystemTest, InactiveOrDeactivatedButtonsNeverClick) {
  Button* b = MakeButton("B", nullptr, {0, 0});
  // Taken once, so the later taps hit the same point whatever state the button is in.
  vec2 at = Centre(b);
  b->gameObject()->SetActive(false);
  Tap(at);
  EXPECT_TRUE(clicks.empty());
  // Deactivated between press and release.
  b->gameObject()->SetActive(true);
  InputInjector::Press(at);
  engine.Step(1 / 60.f);
  b->gameObject()->SetActive(false);
  InputInjector::Release(at);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(clicks.empty());
  // A label on the button does not stop the button from being clicked.
  b->gameObject()->SetActive(true);
  RectTransform* label = RectTransform::Create("Label", b->GetComponent<RectTransform>());
  label->Stretch();
  // The label fills the button and lies on top of it, while the Button component sits on the
  // parent.
  label->gameObject()->AddComponent<Text>()->text = "Play";
  Tap(at);
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(EventSystemTest, PointerOverUiFollowsThePointer) {
  // The bar hangs from the top edge: its centre is at y 1920 - 100 = 1820 and it spans 1720 to
  // 1920, so 1850 is inside and 900 is not.
  Panel("Bar", nullptr, {0.5f, 1}, {0, -100}, {1080, 200});
  InputInjector::Move({540, 1850});
  engine.Step(1 / 60.f);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(EventSystem::currentHoveredObject()->name, "Bar");
  InputInjector::Move({540, 900});
  engine.Step(1 / 60.f);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, OnlyAMouseCountsAsOverTheInterfaceAndAPressSelectsWhatItClicks) {
  Button* play = MakeButton("Play", nullptr, {0, -600});
  engine.Step(1 / 60.f);
  InputInjector::Press(Centre(play));
  engine.Step(1 / 60.f);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_FALSE(EventSystem::IsMousePointerOverGameObject()) << "a finger has no hover";
  EXPECT_FALSE(Input::pointerIsMouse());
  // Selection happens on the press; the release has not been injected yet.
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), play->gameObject());
  InputInjector::Release(Centre(play));
  engine.Step(1 / 60.f);

  InputInjector::MousePress(Centre(play));
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Input::pointerIsMouse());
  EXPECT_TRUE(EventSystem::IsMousePointerOverGameObject());
  InputInjector::MouseRelease(Centre(play));
  engine.Step(1 / 60.f);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), play->gameObject()) << "the selection outlives the click";

  InputInjector::MousePress({540, 1200});
  engine.Step(1 / 60.f);
  EXPECT_FALSE(EventSystem::IsMousePointerOverGameObject());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a press on nothing clickable clears it";
  InputInjector::MouseRelease({540, 1200});
  engine.Step(1 / 60.f);
  // One click by finger and one by mouse; the press on the empty screen adds none.
  EXPECT_EQ(clicks.size(), 2u);
}

// A hold-to-play area: records what it hears.
class HoldArea : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> events;
  vec2 dragged{0};
  void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
  void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(const PointerEventData& e) override {
    // A run of drags becomes one entry, so the expected list does not depend on the frame count.
    // It reads the last entry, so something must have been recorded before the first drag.
    if (events.back() != "drag") events.push_back("drag");
    dragged += e.delta;
  }
  void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

TEST_F(EventSystemTest, DownUpAndDragReachTheHandlerAboveTheHitElement) {
  RectTransform* area = Element("Area", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 800});
  HoldArea* hold = area->gameObject()->AddComponent<HoldArea>();
  // Only the knob carries an image to hit; the handler sits on its parent.
  RectTransform* knob = Element("Knob", area, {0.5f, 0.5f}, {0, 0}, {200, 200});
  knob->gameObject()->AddComponent<Image>();
  Time::SetTimeScale(0);

  InputInjector::Press({540, 960});
  engine.Step(1 / 60.f);
  InputInjector::Move({545, 960});  // under the drag threshold
  engine.Step(1 / 60.f);
  for (int i = 1; i <= 5; ++i) {
    InputInjector::Move({545.f + 20 * float(i), 960});
    engine.Step(1 / 60.f);
  }
  InputInjector::Release({645, 960});
  engine.Step(1 / 60.f);
  EXPECT_EQ(hold->events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  // 645 - 545 = 100: the five moves of 20 count, but the first 5 pixels, made before the drag
  // began, do not.
  EXPECT_NEAR(hold->dragged.x, 100, 0.01f);
}

}  // namespace
}  // namespace airside::ui::testing
