/*
 * Answers for the time, the local time and random bits either from the machine or, once Pin has
 * run, from values kept in the current engine's WallClock system. Now, LocalTime and Entropy ask
 * Pinned first and use the machine when it returns null.
 */
#include "engine/core/wall_clock.h"

#include <cmath>

#include "engine/core/engine.h"

namespace airside {

namespace {

// Null means "use the machine": there is no engine, no WallClock in it, or no pin yet.
WallClock* Pinned() {
  Engine* e = Engine::CurrentOrNull();
  WallClock* clock = e ? e->FindSystem<WallClock>() : nullptr;
  return clock && clock->pinned() ? clock : nullptr;
}

}  // namespace

void WallClock::Pin(std::int64_t unixMicros, int utcOffsetSeconds, std::uint64_t entropySeed) {
  WallClock& clock = Engine::Current().System<WallClock>();
  clock.pinned_ = true;
  clock.startMicros_ = unixMicros;
  clock.utcOffset_ = utcOffsetSeconds;
  // The seed goes in as two halves because seed_seq keeps 32 bits of each value.
  std::seed_seq seq{std::uint32_t(entropySeed), std::uint32_t(entropySeed >> 32), 0x57a11c10u};
  clock.entropy_.seed(seq);
}

bool WallClock::pinned() {
  Engine* e = Engine::CurrentOrNull();
  WallClock* clock = e ? e->FindSystem<WallClock>() : nullptr;
  return clock && clock->pinned_;
}

std::chrono::system_clock::time_point WallClock::Now() {
  if (WallClock* clock = Pinned()) {
    auto elapsed = std::int64_t(std::llround(Engine::Current().time.realtimeSinceStartup * 1e6));
    return std::chrono::system_clock::time_point(std::chrono::microseconds(clock->startMicros_ + elapsed));
  }
  return std::chrono::system_clock::now();
}

std::int64_t WallClock::UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

std::tm WallClock::LocalTime(std::int64_t unixSeconds) {
  std::tm out{};
  if (WallClock* clock = Pinned()) {
    // Shifting first lets gmtime_r give local time: moment 0 with an offset of 3600 reads 01:00.
    std::time_t shifted = std::time_t(unixSeconds + clock->utcOffset_);
    gmtime_r(&shifted, &out);
    return out;
  }
  std::time_t t = std::time_t(unixSeconds);
  localtime_r(&t, &out);
  return out;
}

int WallClock::MachineUtcOffset(std::int64_t unixSeconds) {
  std::time_t t = std::time_t(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return int(local.tm_gmtoff);
}

std::uint32_t WallClock::Entropy() {
  if (WallClock* clock = Pinned()) return clock->entropy_();
  std::random_device device;
  return device();
}

}  // namespace airside
