#include "battle/Ball.h"

#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"

namespace hm {

void Ball::onCreate() {
  died_ = false;
  type_ = "ball";
}

void Ball::onTick(double /*dt*/, int /*frame*/) {
  if (SkillBase* skill = currentSkill_) {
    skill->tick();
    if (currentSkill_ == skill && skill->isCompleted()) currentSkill_ = nullptr;
  }
  // In a replay the route's removal entry says when the ball goes.
  if (died_ && !currentSkill_ && !replayed()) leaveBattle();
}

void Ball::doDie() {
  // The ball stays alive for targeting and hurting; each lethal loss starts its attack again.
  died_ = true;
  if (replayed()) return;
  if (SkillBase* attack = getAttack()) {
    if (attack->start()) currentSkill_ = attack;
  }
}

}  // namespace hm
