// Frame pacing on a simulated clock: the loop sleeps to each deadline (never spins), keeps the rate over many
// frames and does not rush after a slow frame.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_pacer.h"

using namespace airside;

namespace {

// A clock that only moves when the pacer sleeps or a frame "works".
struct SimulatedClock {
  double now = 100;
  int reads = 0;
  std::vector<double> sleeps;  // the deadlines slept to
  FramePacer Pacer() {
    return FramePacer([this] { return ++reads, now; }, [this](double until) {
      sleeps.push_back(until);
      if (until > now) now = until + 0.0002;  // a real sleep wakes a little late
    });
  }
};

constexpr double kFrame = 1.0 / 60.0;

TEST(FramePacerTest, SleepsToEachDeadlineAndHoldsTheRate) {
  SimulatedClock clock;
  FramePacer pacer = clock.Pacer();
  for (int i = 0; i < 600; ++i) {
    clock.now += 0.005;  // the frame's own work
    pacer.Wait(kFrame);
  }
  ASSERT_EQ(clock.sleeps.size(), 600u);
  // Deadlines follow each other by exactly a frame: the late wake-ups do not add up.
  for (size_t i = 1; i < clock.sleeps.size(); ++i) ASSERT_NEAR(clock.sleeps[i] - clock.sleeps[i - 1], kFrame, 1e-9);
  EXPECT_NEAR(pacer.report().meanSeconds, kFrame, 1e-6);
  EXPECT_LT(clock.reads, 2 * 600 + 1) << "the clock is read twice a frame, not polled in a loop";
  EXPECT_NEAR(pacer.report().sleptSeconds, 600 * (kFrame - 0.005), 0.01);
}

TEST(FramePacerTest, ASlowFrameIsNotFollowedByABurst) {
  SimulatedClock clock;
  FramePacer pacer = clock.Pacer();
  std::vector<double> ends;
  for (int i = 0; i < 10; ++i) {
    clock.now += i == 5 ? 0.1 : 0.004;  // frame 5 takes six frames' time
    pacer.Wait(kFrame);
    ends.push_back(clock.now);
  }
  EXPECT_EQ(clock.sleeps.size(), 9u) << "the slow frame itself ends at once";
  for (size_t i = 6; i < ends.size(); ++i)
    EXPECT_GE(ends[i] - ends[i - 1], kFrame - 1e-9) << "frame " << i << " is a whole frame, not one catching up";
  EXPECT_NEAR(pacer.report().longestSeconds, 0.1, 1e-6) << "the slow frame is the longest interval";
}

}  // namespace
