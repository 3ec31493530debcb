#pragma once
// The hardware keyboard, for development shortcuts only (the game itself is played by touch). Key presses
// queued by the window (or a test) count as "down" for exactly one frame, starting with the next frame.
#include <vector>

#include "engine/core/engine_system.h"

namespace airside {

enum class Key { Space, Z, Q, S, H };

class Keyboard : public EngineSystem {
 public:
  int order() const override { return -100; }  // before anything reads the frame's keys
  void OnFrameBegin() override;

  // True in the one frame after the key was pressed.
  static bool GetKeyDown(Key key);
  static void Press(Key key);

 private:
  std::vector<Key> queued_;
  std::vector<Key> down_;
};

}  // namespace airside
