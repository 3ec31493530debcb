/*
 * Sleeps at the end of each frame and measures how evenly the frames end; clock and sleep come in
 * as functions and must count from the same zero, as Wait hands a time from one to the other.
 */
#include "app/frame_pacer.h"

#include <time.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace airside {

namespace {

double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// An absolute deadline: a sleep cut short by a signal resumes towards the same moment.
void SleepUntilMonotonic(double seconds) {
  timespec t{};
  t.tv_sec = time_t(std::floor(seconds));
  t.tv_nsec = long((seconds - std::floor(seconds)) * 1e9);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

}  // namespace

FramePacer::FramePacer() : FramePacer(MonotonicSeconds, SleepUntilMonotonic) {}

FramePacer::FramePacer(Clock now, SleepUntil sleepUntil) : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

// A negative deadline_ marks the first call, which waits a whole frame. With 0.016 s frames and a
// first call at 10.000 the deadline is 10.016; even if that sleep ends at 10.017, the next
// deadline is 10.032. Arriving at 10.050 instead moves it to 10.050, and the one after is 10.066.
void FramePacer::Wait(double frameSeconds) {
  double now = now_();
  deadline_ = deadline_ < 0 ? now + frameSeconds : deadline_ + frameSeconds;
  if (deadline_ <= now) {
    deadline_ = now;  // late: this frame ends now and the next gets a whole frame
  } else {
    sleepUntil_(deadline_);
    double woke = now_();
    report_.sleptSeconds += woke - now;
    now = woke;
  }
  // The first end has no earlier one to measure from, so 600 calls give 599 intervals.
  if (lastEnd_ >= 0) {
    double interval = now - lastEnd_;
    ++report_.intervals;
    intervalSum_ += interval;
    report_.meanSeconds = intervalSum_ / double(report_.intervals);
    if (interval > report_.longestSeconds) report_.longestSeconds = interval;
  }
  lastEnd_ = now;
}

std::string FramePacer::Describe(double frameSeconds, double wallSeconds) const {
  char line[200];
  std::snprintf(line, sizeof line,
                "Frame pacing: %ld intervals at a target of %.2f ms, mean %.2f ms, longest %.2f ms, slept %.0f %%",
                report_.intervals, frameSeconds * 1e3, report_.meanSeconds * 1e3, report_.longestSeconds * 1e3,
                wallSeconds > 0 ? 100.0 * report_.sleptSeconds / wallSeconds : 0.0);
  return line;
}

}  // namespace airside
