/*
 * Keeps two lists, routines and delayed calls, and advances both from Tick. Start runs a routine
 * up to its first wait at once; later ticks resume it when Ready says that wait is over. A routine
 * is ended by clearing its ownerKey and a call by clearing alive, and Compact frees them
 * afterwards. While ticking_ is set Compact is put off, because the frame to destroy may be the
 * one running and the loops hold indices into the lists.
 */
#include "engine/flow/scheduler.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace airside {

Scheduler::~Scheduler() { Clear(); }

namespace {

// "Truck/TruckController": the owner's object and its class without namespaces.
std::string OwnerName(const Component* owner) {
  if (!owner) return "(owner gone)";
  const char* mangled = typeid(*owner).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so the deleter has to be std::free; on failure the
  // mangled name is shown instead.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string type = status == 0 && plain ? plain.get() : mangled;
  if (size_t colons = type.rfind("::"); colons != std::string::npos) type = type.substr(colons + 2);
  return owner->gameObject()->name + "/" + type;
}

std::string SecondsText(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f s", s);
  return buffer;
}

std::string WaitText(const Routine::promise_type& p, const TimeState& t) {
  switch (p.wait) {
    case Routine::WaitKind::Start: return "starting";
    case Routine::WaitKind::Frame: return "the next frame";
    case Routine::WaitKind::Seconds: return SecondsText(p.until - t.time) + " of game time";
    case Routine::WaitKind::Realtime: return SecondsText(p.until - t.realtimeSinceStartup) + " of real time";
    case Routine::WaitKind::Until: return "a condition to hold (WaitUntil)";
    case Routine::WaitKind::While: return "a condition to end (WaitWhile)";
    case Routine::WaitKind::Other: return "routine #" + std::to_string(p.other.id) + " to end";
    case Routine::WaitKind::Child: return "an inner routine";
  }
  return "?";
}

}  // namespace

std::vector<std::string> Scheduler::DescribeRoutines(const TimeState& t) const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) {
    // Entries that have ended but still await Compact are left out.
    if (!e.ownerKey || !e.handle) continue;
    // Follow awaited routines down to the innermost, which is what actually waits.
    Routine::Handle h = e.handle;
    int depth = 0;
    while (h.promise().wait == Routine::WaitKind::Child && h.promise().child) {
      h = h.promise().child;
      ++depth;
    }
    std::string line = "#" + std::to_string(e.id) + " " + OwnerName(e.owner.Get()) + ": waits for " +
                       WaitText(h.promise(), t);
    if (depth) line += " (" + std::to_string(depth) + " routine" + (depth > 1 ? "s" : "") + " deep)";
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<std::string> Scheduler::DescribeDelayedCalls(const TimeState& t) const {
  std::vector<std::string> out;
  for (const Call& c : calls_) {
    if (!c.alive) continue;
    std::string line = OwnerName(c.owner.Get()) + " '" + c.name + "' due in " + SecondsText(c.due - t.time);
    if (c.period > 0) line += ", every " + SecondsText(c.period);
    out.push_back(std::move(line));
  }
  return out;
}

void Scheduler::Clear() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
  calls_.clear();
}

// Time waits also need a later frame than the one they began in, so a wait of 0 seconds still
// lasts until the next frame. An empty condition counts as false: WaitUntil then keeps waiting and
// WaitWhile ends.
bool Scheduler::Ready(Routine::promise_type& p, const TimeState& t) {
  switch (p.wait) {
    case Routine::WaitKind::Start: return true;
    case Routine::WaitKind::Frame: return t.frameCount > p.frame;
    case Routine::WaitKind::Seconds: return t.frameCount > p.frame && t.time >= p.until;
    case Routine::WaitKind::Realtime: return t.frameCount > p.frame && t.realtimeSinceStartup >= p.until;
    case Routine::WaitKind::Until: return p.condition && p.condition();
    case Routine::WaitKind::While: return !p.condition || !p.condition();
    case Routine::WaitKind::Other: return !IsRunning(p.other);
    case Routine::WaitKind::Child: return false;
  }
  return true;
}

// Resumes h as far as it can go in this frame. An awaited routine is advanced first, by recursion;
// when it finishes, its frame is destroyed and the outer one resumes in the same call. When the
// body awaits a new inner routine, the loop goes round again so that the inner one starts without
// losing a frame. Any other wait returns false.
bool Scheduler::Advance(Routine::Handle h, const TimeState& t, bool) {
  auto& p = h.promise();
  for (;;) {
    if (p.wait == Routine::WaitKind::Child) {
      if (!Advance(p.child, t, false)) return false;
      p.child.destroy();
      p.child = {};
    } else if (!Ready(p, t)) {
      return false;
    }
    p.wait = Routine::WaitKind::Start;
    p.condition = nullptr;
    h.resume();
    if (h.done()) return true;
    if (p.wait != Routine::WaitKind::Child) return false;
  }
}

// Returns an invalid handle for an empty routine. A routine that ends in its first run still
// yields its id, for which IsRunning is false.
RoutineHandle Scheduler::Start(Component* owner, Routine routine, const TimeState& t) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t id = nextId_++;
  // Id 0 marks an invalid handle, so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  entries_.push_back({h, Ref<Component>(owner), owner, id});
  size_t index = entries_.size() - 1;
  bool wasTicking = ticking_;
  ticking_ = true;  // the first run may stop routines: destroy frames only after it
  bool done = Advance(h, t, true);
  ticking_ = wasTicking;
  if (done) {
    // The index still fits although the first run may have started more routines: entries are only
    // appended while ticking_ is set.
    entries_[index].ownerKey = nullptr;
    needsCompact_ = true;
    if (!ticking_) Compact();
    return {id};
  }
  if (!ticking_ && needsCompact_) Compact();
  return {id};
}

// Safe to use from inside the routine being stopped: it runs on to its next suspension, and its
// frame is destroyed once ticking is over.
void Scheduler::Stop(RoutineHandle rh) {
  for (auto& e : entries_)
    if (e.id == rh.id && e.ownerKey) {
      e.ownerKey = nullptr;
      needsCompact_ = true;
    }
  if (!ticking_) Compact();
}

// ownerKey is compared but not dereferenced, so this works by address alone.
void Scheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.ownerKey == owner) {
      e.ownerKey = nullptr;
      needsCompact_ = true;
    }
  if (!ticking_) Compact();
}

bool Scheduler::IsRunning(RoutineHandle rh) const {
  if (!rh.valid()) return false;
  for (auto& e : entries_)
    if (e.id == rh.id) return e.ownerKey != nullptr;
  return false;
}

size_t Scheduler::runningCount() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.ownerKey; }));
}

void Scheduler::Invoke(Component* owner, const std::string& name, double due, float period,
                       std::function<void()> fn) {
  calls_.push_back({Ref<Component>(owner), owner, name, due, period, std::move(fn), true});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string* name) {
  for (auto& c : calls_)
    if (c.ownerKey == owner && (!name || c.name == *name)) c.alive = false;
  needsCompact_ = true;
  if (!ticking_) Compact();
}

bool Scheduler::IsInvoking(const Component* owner, const std::string* name) const {
  for (auto& c : calls_)
    if (c.alive && c.ownerKey == owner && (!name || c.name == *name)) return true;
  return false;
}

// Routines go first, then calls. Both counts are taken before their loops, so a routine started
// meanwhile is next resumed in the following tick, while a call added by a routine can still come
// due in this one.
void Scheduler::Tick(const TimeState& t) {
  ticking_ = true;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].ownerKey) continue;
    Component* owner = entries_[i].owner.Get();
    // An inactive owner ends its routines for good; they do not pick up again on reactivation.
    // Delayed calls below end only when the owner is gone.
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      entries_[i].ownerKey = nullptr;
      needsCompact_ = true;
      continue;
    }
    Routine::Handle h = entries_[i].handle;
    if (Advance(h, t, false)) {
      entries_[i].ownerKey = nullptr;
      needsCompact_ = true;
    }
  }
  size_t m = calls_.size();
  for (size_t i = 0; i < m; ++i) {
    if (!calls_[i].alive) continue;
    if (!calls_[i].owner.Get()) {
      calls_[i].alive = false;
      needsCompact_ = true;
      continue;
    }
    if (t.time < calls_[i].due) continue;
    if (calls_[i].period > 0) {
      // Adding to due rather than to the current time keeps the rhythm: due 1.0 with period 0.5,
      // run at 1.7, is next due at 1.5 and so catches up in the next tick, one call per tick.
      calls_[i].due += calls_[i].period;
    } else {
      // Cleared before the call runs, so that inside it IsInvoking no longer counts this one and
      // the function may schedule itself anew.
      calls_[i].alive = false;
      needsCompact_ = true;
    }
    // Copy: the call may add invokes (reallocating calls_) or cancel itself.
    auto fn = calls_[i].fn;
    fn();
  }
  ticking_ = false;
  if (needsCompact_) Compact();
}

// Destroying a frame also destroys the inner routine its promise holds. Erasing shifts the
// entries, so no index may be kept across this.
void Scheduler::Compact() {
  needsCompact_ = false;
  for (auto& e : entries_)
    if (!e.ownerKey && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.alive; }), calls_.end());
}

}  // namespace airside
