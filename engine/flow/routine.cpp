/*
 * Turns each co_await in a routine into a record on its promise: the kind of wait and the data
 * needed to tell when it is over. Every overload suspends; the decision to resume is made
 * elsewhere.
 */
#include "engine/flow/routine.h"

#include "engine/core/engine.h"

namespace airside {

using P = Routine::promise_type;

static const TimeState& Clock() { return Engine::Current().time; }

std::suspend_always P::await_transform(WaitForSeconds w) {
  wait = WaitKind::Seconds;
  // The deadline is absolute: 0.5 s awaited at time 10 gives 10.5.
  until = Clock().time + double(w.seconds);
  frame = Clock().frameCount;
  return {};
}
std::suspend_always P::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::Realtime;
  until = Clock().realtimeSinceStartup + double(w.seconds);
  frame = Clock().frameCount;
  return {};
}
std::suspend_always P::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  frame = Clock().frameCount;
  return {};
}
std::suspend_always P::await_transform(WaitUntil&& w) {
  wait = WaitKind::Until;
  condition = std::move(w.condition);
  return {};
}
std::suspend_always P::await_transform(WaitWhile&& w) {
  wait = WaitKind::While;
  condition = std::move(w.condition);
  return {};
}
std::suspend_always P::await_transform(WaitForRoutine w) {
  wait = WaitKind::Other;
  other = w.handle;
  return {};
}
// The promise takes over the inner frame and destroys it; an empty Routine becomes a one-frame
// wait.
std::suspend_always P::await_transform(Routine&& r) {
  if (child) child.destroy();
  child = r.Release();
  wait = child ? WaitKind::Child : WaitKind::Frame;
  frame = Clock().frameCount;
  return {};
}

}  // namespace airside
