#pragma once
// The Wolf's transformation into its "Wolfplus" form. While transforming the unit cannot be
// targeted; the form lasts as long as buff 21, which a new cast only refreshes.
#include "base/Lifetime.h"
#include "battle/SkillBase.h"

namespace hm {

class Wolf_Skill0 : public SkillBase {
 public:
  // The buff that holds the transformed form.
  static constexpr int kFormBuff = 21;

  using SkillBase::SkillBase;
  void eventOnAttackStart(const TargetList& targets, std::optional<double> aimX, int n) override;

 protected:
  bool onStart() override;
  void onStartFinish() override;
  void eventOnAttackEnd() override;

 private:
  void changeSkin();

  bool attacked_ = false;
  bool plus_ = false;
  Lifetime lifetime_;
};

}  // namespace hm
