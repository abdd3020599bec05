/*
 * Shuffles the ids 1 to 30 with the seed and deals the first twelve out, six to each side, so no
 * hero stands in the fight twice.
 */
#include "BenchFights.h"

#include <vector>

#include "base/Random.h"
#include "battle/StandardUnit.h"
#include "tables/HeroCatalog.h"

namespace hm::bench {

BattleRecord sixAgainstSix(const HeroCatalog& tables, uint64_t seed) {
  Random r(seed);
  std::vector<int> pool;
  for (int id = 1; id <= 30; ++id) pool.push_back(id);
  r.shuffle(pool);
  BattleRecord record;
  record.attacks.emplace_back();
  record.defences.emplace_back();
  for (int i = 0; i < 12; ++i) {
    // The third argument restarts for the second side: i = 7 gives 2, as i = 1 does.
    BattleUnitRecord unit =
        StandardUnit::record(*tables.hero(pool[static_cast<size_t>(i)]), 40, i % 6 + 1, 5);
    unit.attributes[1] *= 40;  // long enough to last the measured frames
    (i < 6 ? record.attacks : record.defences)[0].list.push_back(std::move(unit));
  }
  record.attacks[0].list[0].x = 200;
  record.defences[0].list[0].x = 760;
  return record;
}

}  // namespace hm::bench
