#pragma once
// The primary pointer (mouse or first touch), polled once per frame. Screen coordinates are logical pixels
// with the origin at the bottom-left corner, y up. Letter keys of a window's keyboard are seen as presses
// of the frame they arrive in. Tests and the bot inject events through InputInjector.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace airside {

class GameObject;

// Letter keys; the values are the lowercase letters.
enum class KeyCode : char {
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};

struct PointerEvent {
  enum class Kind { Press, Move, Release } kind;
  vec2 position{0};
  long frame = -1;  // apply at the first poll of this frame or later; -1 = next poll
};

class InputState {
 public:
  void Queue(const PointerEvent& e) { queue_.push_back(e); }
  void QueueKey(KeyCode key) { keyQueue_.push_back(key); }
  void Poll(long frame);
  void Reset();

  bool down = false;   // went down this frame
  bool held = false;   // is down
  bool up = false;     // went up this frame
  vec2 position{0};
  vec2 pressPosition{0};  // where the latest press happened
  vec2 delta{0};
  std::vector<KeyCode> keysDown;  // letter keys pressed this frame

  // Picks the object whose colliders receive OnMouseDown/Drag/Up; installed by the physics module.
  std::function<GameObject*(vec2 screenPoint)> pointerPicker;
  Ref<GameObject> pressedObject;

 private:
  std::vector<PointerEvent> queue_;
  std::vector<PointerEvent> later_;
  std::vector<KeyCode> keyQueue_;
};

struct Input {
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static vec2 mousePosition();
  static vec2 mouseDelta();
  static int touchCount();
  static bool GetKeyDown(KeyCode key);
};

struct InputInjector {
  static void Press(vec2 screenPoint, long frame = -1);
  static void Move(vec2 screenPoint, long frame = -1);
  static void Release(vec2 screenPoint, long frame = -1);
  static void KeyDown(KeyCode key);  // seen at the next poll
};

// Sends press / drag / release to the components of the picked object (called once per frame).
void DispatchPointerToObjects(InputState& input);

}  // namespace airside
