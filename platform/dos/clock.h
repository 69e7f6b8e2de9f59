// The PC timer: ticks since program start at 18.2 per second, and a sleep.
#pragma once

#include <cstdint>

namespace dos {

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // 18.2065

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t ticks() = 0;         // since program start
  virtual uint64_t milliseconds() = 0;  // since program start
  virtual void sleep_ms(int ms) = 0;
};

// A clock that only moves when told to; sleeping moves it by the time slept.
class ManualClock : public Clock {
 public:
  uint32_t ticks() override;
  uint64_t milliseconds() override { return ms_; }
  void sleep_ms(int ms) override { ms_ += ms > 0 ? ms : 0; }
  void advance_ms(uint64_t ms) { ms_ += ms; }
  void set_ms(uint64_t ms) { ms_ = ms; }

 private:
  uint64_t ms_ = 0;
};

// The real clock, counted from its construction; its grain may be a few
// milliseconds.
class SteadyClock : public Clock {
 public:
  SteadyClock();
  uint32_t ticks() override;
  uint64_t milliseconds() override;
  void sleep_ms(int ms) override;

 private:
  int64_t start_ns_;
};

}  // namespace dos
