/*
 * Turns queued pointer events into one state per frame and passes presses, drags and releases on
 * to scene objects. Poll has to run before DispatchPointerToObjects, which reads the down, held
 * and up flags it sets. Input reads the same state of the current engine, and InputInjector feeds
 * its queue.
 */
#include "engine/input/input.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace airside {

// Applies queued events in order until one has to wait. Press, release, press in one queue gives a
// full tap now, with down and up set and held false, and the second press in the next poll.
void InputState::Poll(long frame) {
  down = up = false;
  vec2 before = position;
  bool pressedThisFrame = false, releasedThisFrame = false;
  later_.clear();
  bool deferRest = false;  // keep event order: once one waits, the rest wait too
  for (const PointerEvent& e : queue_) {
    bool deferred = deferRest || e.frame > frame;
    // At most one press and one release per frame, and no press after a release in the same frame.
    if (!deferred && e.kind == PointerEvent::Kind::Press && (pressedThisFrame || releasedThisFrame)) deferred = true;
    if (!deferred && e.kind == PointerEvent::Kind::Release && releasedThisFrame) deferred = true;
    if (deferred) {
      later_.push_back(e);
      deferRest = true;
      continue;
    }
    position = e.position;
    if (appliedEvents) {
      appliedEvents->push_back(e);
      // Stamped with the frame it took effect in, which may be later than the one asked for.
      appliedEvents->back().frame = frame;
    }
    // A press while already held, or a release while not, still moves the pointer but changes no
    // flag.
    if (e.kind == PointerEvent::Kind::Press && !held) {
      held = down = true;
      pressPosition = e.position;
      source = e.source;
      pressedThisFrame = true;
    } else if (e.kind == PointerEvent::Kind::Release && held) {
      held = false;
      up = true;
      releasedThisFrame = true;
    }
  }
  queue_.swap(later_);
  // The net movement over all events applied in this poll.
  delta = position - before;
}

// Drops a press in progress without a release: the pressed object gets no OnMouseUp. The position
// stays.
void InputState::Reset() {
  queue_.clear();
  down = held = up = false;
  source = PointerSource::Touch;
  delta = vec2(0);
  pressedObject.Reset();
}

// With a picker installed, the frame of the press sends no drag. A tap within one frame sends down
// and then up, since the release is tested separately.
void DispatchPointerToObjects(InputState& in) {
  if (in.down && in.pointerPicker) {
    bool onInterface = in.interfaceHitTest && in.interfaceHitTest(in.pressPosition);
    in.pressedObject = onInterface ? nullptr : in.pointerPicker(in.pressPosition);
    if (GameObject* g = in.pressedObject.Get()) g->ForEachComponent([](Component* c) {
      if (c->isActiveAndEnabled()) c->OnMouseDown();
    });
  } else if (in.held) {
    if (GameObject* g = in.pressedObject.Get()) g->ForEachComponent([](Component* c) {
      if (c->isActiveAndEnabled()) c->OnMouseDrag();
    });
  }
  if (in.up) {
    if (GameObject* g = in.pressedObject.Get()) g->ForEachComponent([](Component* c) {
      if (c->isActiveAndEnabled()) c->OnMouseUp();
    });
    in.pressedObject.Reset();
  }
}

static InputState& In() { return Engine::Current().input; }
static void Inject(const PointerEvent& e) {
  if (!In().injectedDropped) In().Queue(e);
}
bool Input::GetMouseButtonDown(int) { return In().down; }
bool Input::GetMouseButton(int) { return In().held; }
bool Input::GetMouseButtonUp(int) { return In().up; }
vec2 Input::mousePosition() { return In().position; }
vec2 Input::mouseDelta() { return In().delta; }
// up counts too, so a tap that began and ended within one poll is still seen as a touch.
int Input::touchCount() { return In().held || In().up ? 1 : 0; }
bool Input::pointerIsMouse() { return In().source == PointerSource::Mouse; }

void InputInjector::Press(vec2 p, long f) { Inject({PointerEvent::Kind::Press, p, f}); }
void InputInjector::Move(vec2 p, long f) { Inject({PointerEvent::Kind::Move, p, f}); }
void InputInjector::Release(vec2 p, long f) { Inject({PointerEvent::Kind::Release, p, f}); }
void InputInjector::MousePress(vec2 p, long f) { Inject({PointerEvent::Kind::Press, p, f, PointerSource::Mouse}); }
void InputInjector::MouseRelease(vec2 p, long f) { Inject({PointerEvent::Kind::Release, p, f, PointerSource::Mouse}); }

}  // namespace airside
