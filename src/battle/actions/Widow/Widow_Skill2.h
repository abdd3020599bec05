#pragma once
// The Widow's ambush: for the attack she is drawn behind her target, facing it, and back at
// her own place when the cast ends. Only the drawing moves; the damage comes at the hit frame.
#include "battle/SkillBase.h"

namespace hm {

class Widow_Skill2 : public SkillBase {
 public:
  using SkillBase::SkillBase;
  void eventOnAttackStart(const TargetList& targets, std::optional<double> aimX, int n) override;

 protected:
  void eventOnAttackEnd() override;

 private:
  bool drawn_ = false;
};

}  // namespace hm
