/*
 * Reduces a unit's anger, debuffs or lost hp to a whole number. A maximum of zero or less gives 0,
 * which also keeps the divisions valid.
 */
#include "battle/actions/conditions/Conditions.h"

#include "battle/BattleMath.h"
#include "battle/BattleUnitBase.h"
#include "battle/BuffBase.h"
#include "battle/FightCore.h"

namespace hm {

int angryCondition(const BattleUnitBase& unit) {
  const double max = unit.config().MAX_ANGRY;
  if (max <= 0) return 0;
  // Anger 55 of 100 gives 5; a unit without an anger value counts as 0.
  return static_cast<int>(floorExact(unit.getAngry().value_or(0) * 10 / max));
}

int debuffCondition(const BattleUnitBase& unit) {
  for (const auto& buff : unit.getBuffs()) {
    if (buff->getBasicData().isDebuff()) return 1;
  }
  return 0;
}

// 340 hp left of 1000 gives floor(6.6), so 6.
int hpDecCondition(const BattleUnitBase& unit) {
  if (unit.getMaxHp() <= 0) return 0;
  return static_cast<int>(floorExact((unit.getMaxHp() - unit.getHp()) * 10 / unit.getMaxHp()));
}

}  // namespace hm
