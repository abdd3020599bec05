#pragma once
// The Widow's poise: a hit of hers that lands puts the level's buffs on her; one that misses
// ends them.
#include "battle/SkillBase.h"

namespace hm {

class Widow_Skill1 : public SkillBase {
 public:
  using SkillBase::SkillBase;
  void eventOnHitTarget(BattleUnitBase* target, double value, bool flag) override;
};

}  // namespace hm
