#include "platform/dos/clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace dos {

namespace {

uint32_t ticks_from_ms(uint64_t ms) {
  // The PC counter wraps at 32 bits like the tick count it models.
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<double>(ms) *
                                                     kTicksPerSecond / 1000.0));
}

// The program asks the time several times per message filed, to count
// ticks of 55 ms and to show the screen every 50 ms: a clock of a few
// milliseconds' grain does for both, and Linux's coarse one costs a fifth
// of the precise one.
int64_t steady_now_ns() {
#if defined(CLOCK_MONOTONIC_COARSE)
  timespec now;
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0) {
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  }
#endif
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

uint32_t ManualClock::ticks() { return ticks_from_ms(ms_); }

SteadyClock::SteadyClock() : start_ns_(steady_now_ns()) {}

uint64_t SteadyClock::milliseconds() {
  return static_cast<uint64_t>((steady_now_ns() - start_ns_) / 1000000);
}

uint32_t SteadyClock::ticks() { return ticks_from_ms(milliseconds()); }

// The clock reads a little behind the true time, so the sleep lasts until
// the clock too has moved on by ms: a caller may time itself by it.
void SteadyClock::sleep_ms(int ms) {
  if (ms <= 0) return;
  uint64_t until = milliseconds() + static_cast<uint64_t>(ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  while (milliseconds() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace dos
