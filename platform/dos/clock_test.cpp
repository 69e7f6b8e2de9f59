/*
 * Checks the conversion from milliseconds to ticks on a hand-driven clock, then the real clock's
 * promise that a sleep shows in its own readings.
 */
#include "platform/dos/clock.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(ManualClock, CountsPcTimerTicksFromMilliseconds) {
  // Fractions are cut off: 54 ms is 0.98 of a tick and counts 0, 55 ms just passes 1.
  struct Case {
    uint64_t ms;
    uint32_t ticks;
  } cases[] = {
      {0, 0}, {54, 0}, {55, 1}, {1000, 18}, {10000, 182}, {3600000, 65543},
  };
  for (const Case& c : cases) {
    ManualClock clock;
    clock.set_ms(c.ms);
    EXPECT_EQ(clock.ticks(), c.ticks) << c.ms << " ms";
  }
}

TEST(ManualClock, MovesOnlyWhenTold) {
  ManualClock clock;
  clock.sleep_ms(250);
  clock.sleep_ms(-40);
  clock.advance_ms(750);
  EXPECT_EQ(clock.milliseconds(), 1000u);
  EXPECT_EQ(clock.ticks(), 18u);
}

TEST(SteadyClock, AdvancesBySleeping) {
  SteadyClock clock;
  uint64_t before = clock.milliseconds();
  clock.sleep_ms(60);
  EXPECT_GE(clock.milliseconds(), before + 60);
  EXPECT_GE(clock.ticks(), 1u);
}

}  // namespace
}  // namespace dos
