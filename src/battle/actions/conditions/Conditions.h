#pragma once
// The buff conditions: each turns a unit's state into a ratio from 0 to 10 that scales a halo.
namespace hm {

class BattleUnitBase;

// "angry": floor(anger × 10 / MAX_ANGRY).
int angryCondition(const BattleUnitBase& unit);
// "debuff": 1 while any buff on the unit is a debuff.
int debuffCondition(const BattleUnitBase& unit);
// "hpDec": floor((max hp − hp) × 10 / max hp).
int hpDecCondition(const BattleUnitBase& unit);

}  // namespace hm
