#include "battle/actions/Wolf/Wolf_Skill0.h"

#include "battle/BattleMath.h"
#include "battle/BattlePresenter.h"
#include "battle/BuffBase.h"
#include "battle/FightCore.h"

namespace hm {

bool Wolf_Skill0::onStart() {
  if (hero_->isTransform()) return true;
  if (BuffBase* form = hero_->getBuff(kFormBuff)) {
    if (!form->replayed()) hero_->recordBuff(*form, form->serial());
    if (form->getBasicData().getEffectOverlay() <= 1) {
      form->reset();
    } else {
      form->overlay();
    }
    return true;
  }
  return false;
}

void Wolf_Skill0::onStartFinish() {
  attacked_ = false;
  plus_ = false;
  lifetime_.reset();  // events of an earlier cast no longer count
  hero_->setTransform(true);
}

void Wolf_Skill0::eventOnAttackStart(const TargetList& /*targets*/, std::optional<double> /*aimX*/,
                                     int /*n*/) {
  attacked_ = true;
  FightCore& fight = hero_->fight();
  const double r = hero_->getAttackRatio();
  // The cast's "skill0" fires "Wolfplus" and "end" at these ticks; listening starts now, so an
  // event already past is missed.
  const int plusIn = scaledFrame(fight.timings().wolfPlusFrame, r) - frame_;
  const int endIn = scaledFrame(fight.timings().wolfEndFrame, r) - frame_;
  if (plusIn >= 0) fight.timers().after(lifetime_, plusIn + 1, [this] { changeSkin(); });
  if (endIn >= 0) {
    fight.timers().after(lifetime_, endIn + 1, [this] {
      if (!plus_) changeSkin();
      hero_->setTransform(false);
    });
  }
}

void Wolf_Skill0::eventOnAttackEnd() {
  // Stopped before its attack frame, the cast never hears its events: it must not leave the
  // unit transforming, and so untargetable, for the rest of the battle.
  if (!attacked_) {
    lifetime_.reset();
    hero_->setTransform(false);
  }
}

void Wolf_Skill0::changeSkin() {
  plus_ = true;
  hero_->fight().presenter().unitSkeleton(*hero_, "Wolfplus", "skill0");
}

}  // namespace hm
