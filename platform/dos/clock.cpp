#include "platform/dos/clock.h"

#include <chrono>
#include <thread>

namespace dos {

namespace {

uint32_t ticks_from_ms(uint64_t ms) {
  // The PC counter wraps at 32 bits like the tick count it models.
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<double>(ms) *
                                                     kTicksPerSecond / 1000.0));
}

int64_t steady_now_ns() {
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

void SteadyClock::sleep_ms(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace dos
