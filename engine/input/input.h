#pragma once
// The primary pointer (mouse or first touch), polled once per frame. Screen coordinates are logical pixels
// with the origin at the bottom-left corner, y up. Tests and the bot inject events through InputInjector.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace airside {

class GameObject;

// What drives the pointer: a phone's finger, or a desktop mouse (whose hover over the interface matters).
enum class PointerSource { Touch, Mouse };

struct PointerEvent {
  enum class Kind { Press, Move, Release } kind;
  vec2 position{0};
  long frame = -1;  // apply at the first poll of this frame or later; -1 = next poll
  PointerSource source = PointerSource::Touch;
};

class InputState {
 public:
  void Queue(const PointerEvent& e) { queue_.push_back(e); }
  void Poll(long frame);
  void Reset();

  bool down = false;   // went down this frame
  bool held = false;   // is down
  bool up = false;     // went up this frame
  vec2 position{0};
  vec2 pressPosition{0};  // where the latest press happened
  PointerSource source = PointerSource::Touch;  // of the latest press
  vec2 delta{0};

  // Picks the object whose colliders receive OnMouseDown/Drag/Up; installed by the physics module.
  std::function<GameObject*(vec2 screenPoint)> pointerPicker;
  // Whether an interface element catches the pointer at a screen point; installed by the interface module.
  // A press it catches never reaches the object behind it, nor do that press's drag and release.
  std::function<bool(vec2 screenPoint)> interfaceHitTest;
  Ref<GameObject> pressedObject;

  // A session recording reads every event the poll applied, with its frame (null: nothing kept).
  std::vector<PointerEvent>* appliedEvents = nullptr;
  // While a recorded session is replayed its events are the only input: InputInjector's are dropped.
  bool injectedDropped = false;

 private:
  std::vector<PointerEvent> queue_;
  std::vector<PointerEvent> later_;
};

struct Input {
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static vec2 mousePosition();
  static vec2 mouseDelta();
  static int touchCount();
  // Whether the latest press came from a mouse rather than a finger.
  static bool pointerIsMouse();
};

struct InputInjector {
  static void Press(vec2 screenPoint, long frame = -1);
  static void Move(vec2 screenPoint, long frame = -1);
  static void Release(vec2 screenPoint, long frame = -1);
  // A desktop mouse button instead of a finger.
  static void MousePress(vec2 screenPoint, long frame = -1);
  static void MouseRelease(vec2 screenPoint, long frame = -1);
};

// Sends press / drag / release to the components of the picked object (called once per frame).
void DispatchPointerToObjects(InputState& input);

}  // namespace airside
