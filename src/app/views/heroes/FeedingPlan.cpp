/*
 * Works out how far the held potions can raise a hero and which ones to spend, as pure arithmetic
 * on the struct's fields. levelNeed must be set before topLevel() or allocate() walks the levels.
 */
#include "app/views/heroes/FeedingPlan.h"

namespace hm {

int64_t FeedingPlan::total() const {
  int64_t sum = 0;
  for (int k = 0; k < kKinds; ++k) sum += owned[k] * worth[k];
  return sum;
}

int FeedingPlan::topLevel() const {
  const int cap = teamLevel - 1;
  const int64_t held = total();
  // Starting below zero credits experience already gained. With 20 gained, 100 needed per level
  // and 150 held, level 3 costs 80, level 4 would bring it to 180, so 4 is returned if the cap
  // allows.
  int64_t acc = -heroExp;
  for (int level = heroLevel; level <= cap; ++level) {
    if (acc + levelNeed(level) > held) return level;
    acc += levelNeed(level);
  }
  return cap;
}

FeedingPlan::Counts FeedingPlan::allocate(int target) const {
  const int64_t held = total();
  int64_t need = -heroExp;
  for (int level = heroLevel; level <= target; ++level) {
    // Stopping here keeps need within what is held, so the filling loop below can always reach it.
    if (need + levelNeed(level) > held) break;
    need += levelNeed(level);
  }
  Counts taken{};
  int64_t got = 0;
  for (int k = 0; k < kKinds && got < need; ++k) {
    while (taken[k] < owned[k] && got < need) {
      ++taken[k];
      got += worth[k];
    }
  }
  int highest = -1;
  for (int k = 0; k < kKinds; ++k) {
    if (taken[k] > 0) highest = k;
  }
  // The smaller kinds give back what the larger ones already pay; the largest is kept.
  for (int k = highest - 1; k >= 0; --k) {
    // Takes potions back until the total falls short, then returns the last one. Owning {5, 2}
    // worth {10, 50} with 80 needed, filling takes {5, 1} for 100; giving back down to 70 and
    // restoring one leaves {3, 1} for exactly 80.
    while (taken[k] > 0 && got >= need) {
      --taken[k];
      got -= worth[k];
    }
    if (got < need) {
      ++taken[k];
      got += worth[k];
    }
  }
  return taken;
}

}  // namespace hm
