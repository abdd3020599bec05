#pragma once
// How many of each experience potion feeding a hero to a level takes: the highest level the
// potions held can reach (no further than a level below the team's), and for a chosen level
// the counts that reach it, smaller potions first, trimmed so that no small potion is wasted.
#include <array>
#include <cstdint>
#include <functional>

namespace hm {

struct FeedingPlan {
  static constexpr int kKinds = 4;
  using Counts = std::array<int64_t, kKinds>;

  Counts owned{};
  Counts worth{};  // experience of one potion of each kind
  // The experience that completes a level.
  std::function<int64_t(int level)> levelNeed;
  int heroLevel = 1;
  int64_t heroExp = 0;  // gained within the hero's level
  int teamLevel = 1;

  int64_t total() const;
  // The stepper's top: the level whose completion the potions cannot pay, or the cap.
  int topLevel() const;
  // The potions to spend for the stepper value `level`.
  Counts allocate(int level) const;
};

}  // namespace hm
