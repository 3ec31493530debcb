#pragma once
// The autoplayer's drag: press on one screen point, slide to another over some frames, rest there so the
// game sees where the object is, then release. Strategies of drag-and-drop games advance it once a frame.
#include "engine/core/math.h"

namespace airside::game {

class BotTouch;

class DragGesture {
 public:
  struct Timing {
    int settle = 3;   // frames held at the start before moving
    int slide = 12;   // frames to slide from start to end
    int rest = 8;     // frames held at the end before the release
  };

  // A gesture cut short (the level ended under the finger) lets go, so no press is left held for what follows.
  ~DragGesture();

  void Start(vec2 from, vec2 to, Timing timing);
  void Start(vec2 from, vec2 to) { Start(from, to, Timing{}); }
  // Moves the finger one frame on; false once the release has been sent (or when idle).
  bool Advance(BotTouch& touch);
  bool active() const { return active_; }
  // Lets go at once where the finger is (a level that ended under the finger).
  void Cancel(BotTouch& touch);

 private:
  vec2 from_{0}, to_{0}, at_{0};
  Timing timing_;
  int frame_ = 0;
  bool active_ = false;
};

}  // namespace airside::game
