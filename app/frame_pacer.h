#pragma once
// FramePacer holds a window loop to its target frame rate by sleeping, never by spinning. Each frame's
// deadline is one frame after the previous deadline, so small oversleeps do not add up into a slower rate;
// a frame that ends past its deadline starts the count again from that moment, so a hitch is not followed
// by a burst of short frames catching up.
#include <functional>
#include <string>

namespace airside {

class FramePacer {
 public:
  // Monotonic seconds, and a sleep until such a time (the system clock and clock_nanosleep by default).
  using Clock = std::function<double()>;
  using SleepUntil = std::function<void(double)>;
  FramePacer();
  FramePacer(Clock now, SleepUntil sleepUntil);

  // Ends the frame: sleeps until its deadline (`frameSeconds` after the previous one).
  void Wait(double frameSeconds);

  struct Report {
    long intervals = 0;        // between consecutive ends of frames
    double meanSeconds = 0;    // of those intervals
    double longestSeconds = 0;
    double sleptSeconds = 0;   // in total
  };
  const Report& report() const { return report_; }
  // "Frame pacing: 600 intervals at a target of 16.67 ms, mean 16.68 ms, longest 17.20 ms, slept 70 %".
  std::string Describe(double frameSeconds, double wallSeconds) const;

 private:
  Clock now_;
  SleepUntil sleepUntil_;
  double deadline_ = -1;
  double lastEnd_ = -1;
  double intervalSum_ = 0;
  Report report_;
};

}  // namespace airside
