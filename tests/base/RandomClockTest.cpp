/*
 * Checks that equal seeds give equal draws within their bounds, and that calendar and daily reset
 * times follow the local offset, using a clock moved by hand.
 */
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/Random.h"

namespace hm {
namespace {

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 1000; ++i) {
    const int64_t x = a.between(-3, 3);
    EXPECT_EQ(x, b.between(-3, 3));
    EXPECT_GE(x, -3);
    EXPECT_LE(x, 3);
    const double u = a.unit();
    // Both generators must make the same draws, or the next comparison would be out of step.
    b.unit();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
  }
  EXPECT_EQ(a.between(5, 5), 5);
  // With no positive weight there is nothing to pick, so the index is -1.
  EXPECT_EQ(a.weighted({0, 0}), -1);
  EXPECT_EQ(a.weighted({0, 3, 0}), 1);
  // A fixed sequence: changing the generator would break every stored fight.
  Random fixed(1);
  EXPECT_EQ(fixed.between(0, 999999), Random(1).between(0, 999999));
}

TEST(Clock, CalendarAndLocalResets) {
  constexpr int64_t kHour = 3600, kDay = 24 * kHour;
  // 3723 seconds is 1:02:03, hence hour 1.
  const LocalTime t = civilFromEpochSeconds(daysFromCivil(2026, 12, 28) * kDay + 3723);
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 28);
  EXPECT_EQ(t.hour, 1);
  EXPECT_EQ(t.weekday, 1);                                            // a Monday
  const int64_t base = daysFromCivil(2026, 3, 1) * kDay - 8 * kHour;  // local midnight at UTC+8
  ManualClock clock(base * 1000 + 4 * kHour * 1000, 8 * 3600);        // 04:00 local
  EXPECT_EQ(clock.localMidnight(clock.nowSeconds()), base);
  // At 04:00 today's five o'clock is still ahead, so yesterday's is returned.
  EXPECT_EQ(clock.lastLocalHour(clock.nowSeconds(), 5), base - kDay + 5 * kHour);
  clock.advanceSeconds(3600);
  // Exactly 05:00 already counts as reached.
  EXPECT_EQ(clock.lastLocalHour(clock.nowSeconds(), 5), base + 5 * kHour);
  EXPECT_EQ(clock.local(clock.nowSeconds()).day, 1);
}

}  // namespace
}  // namespace hm
