// The potions a feeding takes: the top level the potions reach, and the counts for a level,
// smaller potions first and trimmed back.
#include "app/views/heroes/FeedingPlan.h"

#include <gtest/gtest.h>

#include <map>

namespace hm {
namespace {

FeedingPlan plan(FeedingPlan::Counts owned, FeedingPlan::Counts worth, int64_t exp = 0) {
  static const std::map<int, int64_t> kNeeds{{10, 100}, {11, 200}, {12, 300}, {13, 400}};
  FeedingPlan p;
  p.owned = owned;
  p.worth = worth;
  p.heroLevel = 10;
  p.heroExp = exp;
  p.teamLevel = 30;
  p.levelNeed = [](int level) {
    auto found = kNeeds.find(level);
    return found == kNeeds.end() ? int64_t{1000000} : found->second;
  };
  return p;
}

TEST(FeedingPlan, TopLevelAndCountsFollowThePotionsHeld) {
  struct Case {
    const char* what;
    FeedingPlan plan;
    int top;
    int value;
    FeedingPlan::Counts sent;
  };
  const Case cases[] = {
      {"three small potions reach level 11",
       plan({3, 0, 0, 0}, {50, 0, 0, 0}),
       11,
       11,
       {2, 0, 0, 0}},
      {"experience already gained counts",
       plan({1, 0, 0, 0}, {50, 0, 0, 0}, 80),
       11,
       11,
       {1, 0, 0, 0}},
      {"a lower value takes fewer", plan({0, 3, 0, 0}, {0, 100, 0, 0}), 12, 10, {0, 1, 0, 0}},
      {"a higher value takes all", plan({0, 3, 0, 0}, {0, 100, 0, 0}), 12, 12, {0, 3, 0, 0}},
      {"nothing completes the level", plan({1, 0, 0, 0}, {50, 0, 0, 0}), 10, 10, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.plan.topLevel(), c.top) << c.what;
    EXPECT_EQ(c.plan.allocate(c.value), c.sent) << c.what;
  }
}

TEST(FeedingPlan, SmallerPotionsAreTrimmedOnceTheLargerOnesPay) {
  // Need 120: five of 10 and one of 100, trimmed to two of 10.
  FeedingPlan p = plan({5, 2, 0, 0}, {10, 100, 0, 0});
  p.levelNeed = [](int) { return int64_t{120}; };
  EXPECT_EQ(p.allocate(10), (FeedingPlan::Counts{2, 1, 0, 0}));
  // Need 1005: all five taken, then the middle potion and two small ones given back.
  FeedingPlan q = plan({3, 1, 1, 0}, {10, 100, 1000, 0});
  q.levelNeed = [](int) { return int64_t{1005}; };
  EXPECT_EQ(q.allocate(10), (FeedingPlan::Counts{1, 0, 1, 0}));
}

TEST(FeedingPlan, ATeamOneLevelAboveStopsAtTheHerosOwnLevel) {
  FeedingPlan p = plan({0, 0, 0, 9}, {0, 0, 0, 1000});
  p.teamLevel = 11;
  EXPECT_EQ(p.topLevel(), 10);
}

}  // namespace
}  // namespace hm
