#pragma once
// Runs routines and named delayed calls for the current engine, once per frame after Update.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/flow/routine.h"

namespace airside {

class Component;
struct TimeState;

class Scheduler {
 public:
  ~Scheduler();
  RoutineHandle Start(Component* owner, Routine routine, const TimeState& time);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t runningCount() const;

  void Invoke(Component* owner, const std::string& name, double due, float period, std::function<void()> fn);
  void CancelInvoke(const Component* owner, const std::string* name);  // null name: all of owner's
  bool IsInvoking(const Component* owner, const std::string* name) const;

  void Tick(const TimeState& time);
  void Clear();

  // One line per pending routine ("<object>/<component>: <what it waits for>") and per delayed call
  // ("<object>/<component> '<name>' due in 1.5 s"), for the autoplay's watchdog and other post-mortems.
  std::vector<std::string> DescribeRoutines(const TimeState& time) const;
  std::vector<std::string> DescribeDelayedCalls(const TimeState& time) const;

 private:
  struct Entry {
    Routine::Handle handle;
    Ref<Component> owner;
    const Component* ownerKey;
    uint32_t id;
  };
  struct Call {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    float period;
    std::function<void()> fn;
    bool alive;
  };
  // Advances one routine (and its awaited children); true when it has finished.
  bool Advance(Routine::Handle h, const TimeState& time, bool firstRun);
  bool Ready(Routine::promise_type& p, const TimeState& time);
  void Compact();

  std::vector<Entry> entries_;
  std::vector<Call> calls_;
  uint32_t nextId_ = 1;
  bool ticking_ = false;
  bool needsCompact_ = false;
};

}  // namespace airside
