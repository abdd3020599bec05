// Action points regenerate one per whole interval up to the cap, and the countdown says how
// long the next one takes.
#include <gtest/gtest.h>

#include "app/views/hub/ActionPointClock.h"
#include "app/views/hub/HubPanorama.h"

namespace hm {
namespace {

constexpr int64_t kInterval = 360;
constexpr int64_t kCap = 85;
constexpr int64_t kNow = 100'000;

TEST(ActionPointClock, RegeneratesWholeIntervalsUpToTheCap) {
  const ActionPointClock clock(kCap, kInterval);
  struct Case {
    const char* what;
    ActionPoints before;
    std::optional<ActionPoints> after;
  };
  const Case cases[] = {
      {"two whole intervals", {kCap - 5, kNow - 1000}, ActionPoints{kCap - 3, kNow - 280}},
      {"less than one interval", {kCap - 5, kNow - 359}, std::nullopt},
      {"exactly to the cap keeps the stamp", {kCap - 1, kNow - 400}, ActionPoints{kCap, kNow - 40}},
      {"past the cap restarts from now",
       {kCap - 1, kNow - 3 * kInterval},
       ActionPoints{kCap, kNow}},
      {"at the cap", {kCap, kNow - 5000}, std::nullopt},
      {"bought above the cap", {kCap + 20, kNow - 5000}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clock.regenerate(c.before, kNow), c.after) << c.what;
  }
}

TEST(ActionPointClock, CountsDownToTheNextPointAndNeverBelowZero) {
  const ActionPointClock clock(kCap, kInterval);
  EXPECT_EQ(clock.secondsToNext({kCap - 5, kNow - 280}, kNow), 80);
  EXPECT_EQ(clock.secondsToNext({kCap - 5, kNow - 500}, kNow), 0);
  EXPECT_EQ(clock.secondsToNext({kCap, kNow}, kNow), std::nullopt);
  EXPECT_EQ(clock.secondsToNext({kCap + 3, kNow}, kNow), std::nullopt);
  // A zero interval (a broken configuration) regenerates nothing instead of dividing by it.
  EXPECT_EQ(ActionPointClock(kCap, 0).regenerate({1, 0}, kNow), std::nullopt);
}

TEST(HubPanorama, ThePixelUnderAPointStaysInsideThePicture) {
  const Rect rect{100, 200, 40, 30};
  // Row 0 is the top of the picture.
  EXPECT_EQ(HubPanorama::pixelUnder(rect, {110, 225}), (Vec2{10, 5}));
  // The bottom and right edges belong to the last row and column, not one past them.
  EXPECT_EQ(HubPanorama::pixelUnder(rect, {140, 200}), (Vec2{39, 29}));
  EXPECT_EQ(HubPanorama::pixelUnder(rect, {100, 230}), (Vec2{0, 0}));
}

TEST(HubPanorama, FullScrollMovesTheSkyAcrossTheRestOfItsWidth) {
  for (const float screen : {960.0f, 1138.0f, 1494.0f}) {
    const float range = HubPanorama::contentWidth(screen) - screen;
    EXPECT_NEAR(range * 1.2f, 1805 - screen, 0.01) << screen;
  }
}

}  // namespace
}  // namespace hm
