/*
 * A frame counter drives the gesture through press, hold, slide, rest and release, one step per
 * Advance call; at_ follows the finger so Cancel can release it there.
 */
#include "game/games/common/drag_gesture.h"

#include <algorithm>

#include "game/games/common/bot_touch.h"

namespace airside::game {

DragGesture::~DragGesture() {
  BotTouch finger;
  Cancel(finger);
}

void DragGesture::Start(vec2 from, vec2 to, Timing timing) {
  from_ = at_ = from;
  to_ = to;
  timing_ = timing;
  frame_ = 0;
  active_ = true;
}

bool DragGesture::Advance(BotTouch& touch) {
  if (!active_) return false;
  int f = frame_++;
  // With the default timing slideEnd is 15: press on step 0, moves on steps 4 to 15, release on
  // step 23.
  int slideEnd = timing_.settle + timing_.slide;
  if (f == 0) {
    touch.Press(from_);
  } else if (f > timing_.settle && f <= slideEnd) {
    float t = float(f - timing_.settle) / float(std::max(timing_.slide, 1));
    at_ = glm::mix(from_, to_, t);
    touch.Move(at_);
  } else if (f >= slideEnd + timing_.rest) {
    touch.Release(to_);
    active_ = false;
    return false;
  }
  return true;
}

void DragGesture::Cancel(BotTouch& touch) {
  if (!active_) return;
  touch.Release(at_);
  active_ = false;
}

}  // namespace airside::game
