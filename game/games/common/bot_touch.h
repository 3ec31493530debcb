#pragma once
// The autoplayer's finger: taps and drags injected into the real input path, at the screen centre of an
// interface element or at the screen point of a 3D position. A touch is only sent when nothing covers the
// element, as a player can only touch what is on top.
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace airside::game {

class BotTouch {
 public:
  // Press now (next poll) and release two frames later.
  void Tap(vec2 screenPoint);
  // Taps the centre of the element if it is shown and on top; false otherwise.
  bool TapElement(GameObject* element);
  // Taps the screen point of a world position seen by the main camera; false when it is behind the camera.
  bool TapWorld(vec3 worldPoint);
  void Press(vec2 screenPoint);
  void Move(vec2 screenPoint);
  void Release(vec2 screenPoint);

  // Whether the element is shown and is (or contains) the topmost interface target at its centre.
  static bool IsOnTop(GameObject* element);
  static vec2 CenterOf(GameObject* element);
  // The screen point of a world position seen by the main camera; false when it is behind the camera.
  static bool ScreenOf(vec3 worldPoint, vec2& screenPoint);
  // The topmost interface object at a screen point, or null.
  static GameObject* TopmostAt(vec2 screenPoint);

  int taps() const { return taps_; }

 private:
  int taps_ = 0;
};

// A finger kept on the screen across ticks (a drag, a joystick): pressed where it first goes, moved after, and
// lifted by Lift or, should the strategy go first, when it goes, so no press outlives the level it played.
class HeldFinger {
 public:
  HeldFinger() = default;
  HeldFinger(const HeldFinger&) = delete;
  HeldFinger& operator=(const HeldFinger&) = delete;
  ~HeldFinger();
  // Presses at the point while the finger is up, moves it there while it is down.
  void To(BotTouch& touch, vec2 screenPoint);
  void Lift(BotTouch& touch);
  bool down() const { return down_; }

 private:
  bool down_ = false;
  vec2 at_{0};
};

}  // namespace airside::game
