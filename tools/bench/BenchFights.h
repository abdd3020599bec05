#pragma once
// The fight the battle benches measure: six heroes a side in one line, drawn from the first
// thirty heroes by the seed, tough enough that the fight runs to the time limit.
#include <cstdint>

#include "battle/BattleRecord.h"

namespace hm {
class HeroCatalog;
}  // namespace hm

namespace hm::bench {

BattleRecord sixAgainstSix(const HeroCatalog& tables, uint64_t seed);

}  // namespace hm::bench
