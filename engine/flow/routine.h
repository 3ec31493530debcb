#pragma once
// Routines: C++20 coroutines owned by a component, resumed once per frame after Update.
//   Routine Blink() { while (true) { co_await WaitForSeconds{0.5f}; Toggle(); } }
//   StartCoroutine(Blink());
// co_await on another Routine runs it to completion first. Destroying or deactivating the owner ends them.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace airside {

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
// GCC 12 destroys temporaries inside a co_await expression twice. A condition whose captures own something
// (shared_ptr, string, function) would be freed twice, so conditions must capture only pointers, Refs and
// plain values; the check below turns the crash into a compile error.
template <class F>
constexpr void CheckRoutineCondition() {
  static_assert(std::is_trivially_destructible_v<F>,
                "WaitUntil/WaitWhile conditions may capture only pointers, Ref<T> and plain values "
                "(capture a raw pointer to the owner instead of a shared_ptr or string)");
}
struct WaitUntil {
  template <class F>
  WaitUntil(F f) : condition(std::move(f)) { CheckRoutineCondition<F>(); }
  std::function<bool()> condition;
};
struct WaitWhile {
  template <class F>
  WaitWhile(F f) : condition(std::move(f)) { CheckRoutineCondition<F>(); }
  std::function<bool()> condition;
};

struct RoutineHandle {
  uint32_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};
// Waits until a routine started elsewhere has finished (or was stopped).
struct WaitForRoutine { RoutineHandle handle; };

class Routine {
 public:
  enum class WaitKind : uint8_t { Start, Frame, Seconds, Realtime, Until, While, Child, Other };

  struct promise_type {
    WaitKind wait = WaitKind::Start;
    double until = 0;
    long frame = 0;
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;
    RoutineHandle other;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil&& w);
    std::suspend_always await_transform(WaitWhile&& w);
    std::suspend_always await_transform(WaitForRoutine w);
    std::suspend_always await_transform(Routine&& r);
    ~promise_type() {
      if (child) child.destroy();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return bool(h_); }

 private:
  Handle h_;
};

}  // namespace airside
