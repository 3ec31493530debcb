/*
 * Buffers key presses in two lists: Press fills one, and OnFrameBegin makes it the current frame's
 * list and empties the other for new presses.
 */
#include "engine/input/keyboard.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace airside {

void Keyboard::OnFrameBegin() {
  down_.swap(queued_);
  queued_.clear();
}

bool Keyboard::GetKeyDown(Key key) {
  Engine* e = Engine::CurrentOrNull();
  Keyboard* k = e ? e->FindSystem<Keyboard>() : nullptr;
  return k && std::find(k->down_.begin(), k->down_.end(), key) != k->down_.end();
}

void Keyboard::Press(Key key) { Engine::Current().System<Keyboard>().queued_.push_back(key); }

}  // namespace airside
