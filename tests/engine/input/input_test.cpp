// Pointer polling and injection.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"

using namespace airside;

namespace {

// Counts, once per frame, what polling reports for button 0, so a test can inject events, step the
// engine and compare totals. Injected events take effect in a stepped frame, not at the call. The
// later tests do the same for keys, for events scheduled some frames ahead, and for the mouse
// callbacks of a picked object.
struct PointerLog : Component {
  int downs = 0, ups = 0, helds = 0;
  void Update() override {
    downs += Input::GetMouseButtonDown(0);
    ups += Input::GetMouseButtonUp(0);
    helds += Input::GetMouseButton(0);
  }
};

TEST(InputTest, PressHoldReleaseAreSeenOncePerFrame) {
  Engine engine;
  auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
  InputInjector::Press({100, 200});
  engine.Step(1 / 60.f);
  EXPECT_EQ(Input::mousePosition(), vec2(100, 200));
  engine.StepFrames(3);
  InputInjector::Move({120, 220});
  InputInjector::Release({120, 220});
  engine.Step(1 / 60.f);
  EXPECT_EQ(log->downs, 1);
  // The press frame and the three after it count as held; the release frame does not.
  EXPECT_EQ(log->helds, 4);
  EXPECT_EQ(log->ups, 1);
  EXPECT_EQ(Input::mousePosition(), vec2(120, 220));
}

TEST(InputTest, TapInOneFrameGivesDownAndUpAndASecondTapWaits) {
  Engine engine;
  auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
  InputInjector::Press({1, 1});
  InputInjector::Release({1, 1});
  InputInjector::Press({2, 2});
  InputInjector::Release({2, 2});
  // Four events are queued, but a frame takes only the first press and release. Merging both taps
  // would lose one, as polling can report just one down per frame.
  engine.Step(1 / 60.f);
  EXPECT_EQ(log->downs, 1);
  EXPECT_EQ(log->ups, 1);
  engine.Step(1 / 60.f);
  EXPECT_EQ(log->downs, 2);
  EXPECT_EQ(log->ups, 2);
}

TEST(InputTest, AKeyIsDownOnlyInTheFrameItArrives) {
  Engine engine;
  struct KeyLog : Component {
    int s = 0, h = 0;
    void Update() override {
      s += Input::GetKeyDown(KeyCode::S);
      h += Input::GetKeyDown(KeyCode::H);
    }
  };
  auto* log = GameObject::Create("log")->AddComponent<KeyLog>();
  InputInjector::KeyDown(KeyCode::S);
  engine.StepFrames(3);
  EXPECT_EQ(log->s, 1);
  EXPECT_EQ(log->h, 0);
  InputInjector::KeyDown(KeyCode::H);
  InputInjector::KeyDown(KeyCode::S);
  engine.Step(1 / 60.f);
  EXPECT_EQ(log->s, 2);
  EXPECT_EQ(log->h, 1);
}

TEST(InputTest, EventsWaitForTheirFrame) {
  Engine engine;
  auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
  // The second argument picks the third frame from now: two steps see nothing, the next one sees
  // the press.
  InputInjector::Press({5, 5}, 3);
  engine.StepFrames(2);
  EXPECT_EQ(log->downs, 0);
  engine.Step(1 / 60.f);
  EXPECT_EQ(log->downs, 1);
}

TEST(InputTest, PressedObjectGetsDownDragAndUpWhereverTheReleaseIs) {
  Engine engine;
  struct Target : Component {
    int down = 0, drag = 0, up = 0;
    void OnMouseDown() override { ++down; }
    void OnMouseDrag() override { ++drag; }
    void OnMouseUp() override { ++up; }
  };
  Target* t = GameObject::Create("target")->AddComponent<Target>();
  // Stands in for scene picking: the target covers x below 50, and null means nothing was hit.
  engine.input.pointerPicker = [&](vec2 p) { return p.x < 50 ? t->gameObject() : nullptr; };
  InputInjector::Press({10, 10});
  engine.StepFrames(3);
  InputInjector::Release({500, 500});
  engine.Step(1 / 60.f);
  EXPECT_EQ(t->down, 1);
  // Of four frames, the first brings the press and the last the release, leaving two drags.
  EXPECT_EQ(t->drag, 2);
  EXPECT_EQ(t->up, 1);
  InputInjector::Press({100, 10});  // misses
  InputInjector::Release({10, 10});
  engine.StepFrames(2);
  EXPECT_EQ(t->down, 1);
  // The release was over the target, but the press was not, so no up is sent.
  EXPECT_EQ(t->up, 1);
}

}  // namespace
