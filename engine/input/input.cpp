#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace airside {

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
    if (e.kind == PointerEvent::Kind::Press && !held) {
      held = down = true;
      pressPosition = e.position;
      pressedThisFrame = true;
    } else if (e.kind == PointerEvent::Kind::Release && held) {
      held = false;
      up = true;
      releasedThisFrame = true;
    }
  }
  queue_.swap(later_);
  delta = position - before;
  keysDown.swap(keyQueue_);
  keyQueue_.clear();
}

void InputState::Reset() {
  queue_.clear();
  keyQueue_.clear();
  keysDown.clear();
  down = held = up = false;
  delta = vec2(0);
  pressedObject.Reset();
}

void DispatchPointerToObjects(InputState& in) {
  if (in.down && in.pointerPicker) {
    in.pressedObject = in.pointerPicker(in.pressPosition);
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
bool Input::GetMouseButtonDown(int) { return In().down; }
bool Input::GetMouseButton(int) { return In().held; }
bool Input::GetMouseButtonUp(int) { return In().up; }
vec2 Input::mousePosition() { return In().position; }
vec2 Input::mouseDelta() { return In().delta; }
int Input::touchCount() { return In().held || In().up ? 1 : 0; }
bool Input::GetKeyDown(KeyCode key) {
  const std::vector<KeyCode>& keys = In().keysDown;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void InputInjector::Press(vec2 p, long f) { In().Queue({PointerEvent::Kind::Press, p, f}); }
void InputInjector::Move(vec2 p, long f) { In().Queue({PointerEvent::Kind::Move, p, f}); }
void InputInjector::Release(vec2 p, long f) { In().Queue({PointerEvent::Kind::Release, p, f}); }
void InputInjector::KeyDown(KeyCode key) { In().QueueKey(key); }

}  // namespace airside
