// Routines and named delayed calls.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/flow/routine.h"

using namespace airside;

namespace {

// Checks routines and named delayed calls by stepping an engine by hand. Small coroutines report
// through pointers to a test's own locals, so a test starts them on a host component, steps frames
// or seconds, then reads the counters. Those locals must outlive any routine that can still
// resume. The last test reads the scheduler's text descriptions as well.
struct Host : Component {};

// Lives in a coroutine's frame, so its destructor tells when that frame is torn down. Forever has
// no exit from its loop, so this can only come from outside.
struct Flag {
  bool* destroyed;
  ~Flag() { *destroyed = true; }
};

Routine WaitScaled(float s, int* done) {
  co_await WaitForSeconds{s};
  ++*done;
}
Routine WaitReal(float s, int* done) {
  co_await WaitForSecondsRealtime{s};
  ++*done;
}
Routine Forever(int* ticks, bool* destroyed) {
  Flag f{destroyed};
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}
// Child and Parent each append a decimal digit, so the number records who finished first: 0, then
// 1, then 12. The reverse order would give 21.
Routine Child(int* order) {
  co_await WaitForSeconds{0.5f};
  *order = *order * 10 + 1;
}
Routine Parent(int* order) {
  co_await Child(order);
  *order = *order * 10 + 2;
}

class RoutineTest : public ::testing::Test {
 protected:
  // Must stay declared before host: members are initialised in order, so the engine exists when
  // the object is created.
  Engine engine;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RealTimeWaitsElapseAtTimeScaleZeroScaledOnesDoNot) {
  int scaled = 0, real = 0;
  host->StartCoroutine(WaitScaled(1, &scaled));
  host->StartCoroutine(WaitReal(1, &real));
  Time::SetTimeScale(0);
  engine.StepSeconds(1.5f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  Time::SetTimeScale(1);
  // None of the 1.5 s at scale zero counted, so the scaled wait still needs its whole second here.
  engine.StepSeconds(1.1f);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, ScaledWaitEndsOnTime) {
  int done = 0;
  host->StartCoroutine(WaitScaled(0.5f, &done));
  engine.StepSeconds(0.45f);
  EXPECT_EQ(done, 0);
  // 0.45 + 0.1 = 0.55 s, so the 0.5 s wait has to end within this step.
  engine.StepSeconds(0.1f);
  EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, OwnerDestructionOrDeactivationEndsRoutines) {
  int ticks = 0;
  bool destroyed = false;
  host->StartCoroutine(Forever(&ticks, &destroyed));
  EXPECT_EQ(ticks, 1);  // runs at once up to its first wait
  engine.StepFrames(3);
  EXPECT_EQ(ticks, 4);
  GameObject::Destroy(host->gameObject());
  engine.StepFrames(3);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(ticks, 4);

  Host* other = GameObject::Create("other")->AddComponent<Host>();
  int t2 = 0;
  bool d2 = false;
  other->StartCoroutine(Forever(&t2, &d2));
  other->gameObject()->SetActive(false);
  // Checked without a step in between: deactivation tears the frame down at once.
  EXPECT_TRUE(d2);
  other->gameObject()->SetActive(true);
  engine.StepFrames(2);
  // Reactivation does not revive the routine; the one tick is from the start call.
  EXPECT_EQ(t2, 1);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToTheEndFirst) {
  int order = 0;
  host->StartCoroutine(Parent(&order));
  engine.StepSeconds(0.4f);
  EXPECT_EQ(order, 0);
  engine.StepSeconds(0.2f);
  EXPECT_EQ(order, 12);
}

TEST_F(RoutineTest, WaitUntilAndStopCoroutine) {
  bool go = false;
  int done = 0;
  // The coroutine lambda captures nothing and takes pointers as parameters, because parameters are
  // copied into the coroutine frame while captures stay in the lambda object.
  auto waiter = [](bool* flag, int* d) -> Routine {
    co_await WaitUntil{[flag] { return *flag; }};
    ++*d;
  };
  host->StartCoroutine(waiter(&go, &done));
  RoutineHandle stopped = host->StartCoroutine(waiter(&go, &done));
  engine.StepFrames(5);
  EXPECT_EQ(done, 0);
  host->StopCoroutine(stopped);
  go = true;
  engine.Step(1 / 60.f);
  // Two routines waited on the same flag; only the one not stopped may count.
  EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCancelByName) {
  int win = 0, other = 0, repeat = 0;
  host->Invoke("Win", 1.0f, [&] { ++win; });
  host->Invoke("Other", 1.0f, [&] { ++other; });
  host->InvokeRepeating("Tick", 0.5f, 0.5f, [&] { ++repeat; });
  EXPECT_TRUE(host->IsInvoking("Win"));
  engine.StepSeconds(0.5f);
  host->CancelInvoke("Win");
  EXPECT_FALSE(host->IsInvoking("Win"));
  EXPECT_TRUE(host->IsInvoking("Other"));
  // This reaches 2.1 s in total: Tick has run at 0.5, 1.0, 1.5 and 2.0, Other once at 1.0.
  engine.StepSeconds(1.6f);
  EXPECT_EQ(win, 0);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(repeat, 4);
  host->CancelInvoke();
  engine.StepSeconds(1);
  EXPECT_EQ(repeat, 4);
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(RoutineTest, DelayedCallsOfADestroyedOwnerNeverRun) {
  int ran = 0;
  host->Invoke("Win", 0.1f, [&] { ++ran; });
  GameObject::Destroy(host->gameObject());
  engine.StepSeconds(0.5f);
  EXPECT_EQ(ran, 0);
}

}  // namespace

namespace {

// A stuck run's post-mortem reads the scheduler: every pending routine with its owner and the innermost wait,
// every delayed call with its time left; finished or cancelled ones are gone from it.
TEST_F(RoutineTest, PendingRoutinesAndDelayedCallsAreDescribed) {
  EXPECT_TRUE(engine.scheduler.DescribeRoutines(engine.time).empty());
  int order = 0;
  bool go = false;
  host->StartCoroutine(Parent(&order));
  // This lambda is a temporary, gone after the statement while its routine still waits, so a
  // capture would dangle.
  host->StartCoroutine([](bool* flag) -> Routine { co_await WaitUntil{[flag] { return *flag; }}; }(&go));
  host->Invoke("Win", 2.0f, [] {});
  host->InvokeRepeating("Tick", 1.0f, 0.5f, [] {});
  engine.StepSeconds(0.2f);

  std::vector<std::string> routines = engine.scheduler.DescribeRoutines(engine.time);
  ASSERT_EQ(routines.size(), 2u);
  // At 0.2 s the innermost wait is Child's, with about 0.3 s left; only the leading digits are
  // matched, not the exact remainder.
  EXPECT_NE(routines[0].find("host/Host: waits for 0."), std::string::npos) << routines[0];
  EXPECT_NE(routines[0].find("s of game time (1 routine deep)"), std::string::npos) << routines[0];
  EXPECT_NE(routines[1].find("host/Host: waits for a condition to hold (WaitUntil)"), std::string::npos) << routines[1];
  std::vector<std::string> calls = engine.scheduler.DescribeDelayedCalls(engine.time);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].find("host/Host 'Win' due in 1."), std::string::npos) << calls[0];
  EXPECT_NE(calls[1].find("'Tick' due in 0."), std::string::npos) << calls[1];
  EXPECT_NE(calls[1].find(", every 0.50 s"), std::string::npos) << calls[1];

  go = true;
  host->CancelInvoke("Win");
  // At about 0.7 s Child's wait is over and the condition holds, so both routines are gone. Win is
  // cancelled, which leaves Tick, first due at 1.0 s.
  engine.StepSeconds(0.5f);
  EXPECT_EQ(engine.scheduler.DescribeRoutines(engine.time).size(), 0u);
  EXPECT_EQ(engine.scheduler.DescribeDelayedCalls(engine.time).size(), 1u);
}

}  // namespace
