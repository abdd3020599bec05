#pragma once
// The level the tower's enemies stand at on a floor: two levels higher each floor, and never
// above the last level a hero can reach, so that the top floors ask for a team at its best
// rather than for one that cannot be.
#include <algorithm>
#include <cstdint>

namespace hm::realm {

inline constexpr int64_t kTowerFloors = 100;

inline int towerFloorLevel(int64_t floor, int topLevel) {
  return static_cast<int>(std::min<int64_t>(4 + 2 * floor, topLevel));
}

}  // namespace hm::realm
