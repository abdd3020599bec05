#pragma once
// The Magic hero's recall: leaving the battle for the backup dismisses the copies the hero
// summoned and heals the hero for each of them.
#include "battle/SkillBase.h"

namespace hm {

class Magic_Skill4 : public SkillBase {
 public:
  using SkillBase::SkillBase;
  void eventOnLeaveBattle() override;
};

}  // namespace hm
