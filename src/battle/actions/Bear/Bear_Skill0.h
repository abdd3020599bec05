#pragma once
// The Bear's hold: a cast that never advances by itself. It reaches no attack, hit or end frame
// and ends only when something else stops it (a status, death, the victory, a new cast).
#include "battle/SkillBase.h"

namespace hm {

class Bear_Skill0 : public SkillBase {
 public:
  using SkillBase::SkillBase;
  void tick() override {}
};

}  // namespace hm
