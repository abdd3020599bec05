/*
 * Drives timers by hand through advance to check when they fire, how often, and that cancelling
 * them or ending their owner silences them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/Scheduler.h"

namespace hm {
namespace {

constexpr double kFrame = 1.0 / 30;

TEST(Scheduler, OneShotsRepeatsAndNextFrame) {
  Scheduler scheduler;
  Lifetime owner;
  int once = 0;
  int seconds = 0;
  int frames = 0;
  scheduler.after(owner, 0.5, [&] { ++once; });
  scheduler.every(owner, 1.0, [&] { ++seconds; });
  scheduler.every(owner, 0, [&] { ++frames; });
  // Ninety frames of 1/30 second make three seconds, so rounding in the sum must not lose the
  // third tick.
  for (int i = 0; i < 90; ++i) scheduler.advance(kFrame);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(seconds, 3);
  EXPECT_EQ(frames, 90);
}

TEST(Scheduler, TimersAddedInAStepWaitForTheNextAndSlowFramesDoNotBurst) {
  Scheduler scheduler;
  Lifetime owner;
  int inner = 0;
  int ticks = 0;
  scheduler.nextFrame(owner, [&] { scheduler.nextFrame(owner, [&] { ++inner; }); });
  scheduler.advance(kFrame);
  EXPECT_EQ(inner, 0);
  scheduler.advance(kFrame);
  EXPECT_EQ(inner, 1);
  scheduler.every(owner, 1.0, [&] { ++ticks; });
  // Ten periods pass in one step, yet the repeat fires once instead of catching up.
  scheduler.advance(10.0);
  EXPECT_EQ(ticks, 1);
}

TEST(Scheduler, CancelledAndOrphanedTimersNeverFire) {
  Scheduler scheduler;
  auto owner = std::make_unique<Lifetime>();
  Lifetime other;
  int fired = 0;
  scheduler.after(*owner, 0.1, [&] { ++fired; });
  const TimerId id = scheduler.after(other, 0.1, [&] { ++fired; });
  // Added last, this zero-interval timer must still run before the 0.1 second one.
  scheduler.every(other, 0, [&] { scheduler.cancel(id); });  // cancels a timer due this step
  owner.reset();
  scheduler.advance(1.0);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace hm
