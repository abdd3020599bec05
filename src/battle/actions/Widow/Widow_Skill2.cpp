/*
 * Shifts the hero's picture to the first target when the attack starts and puts it back when the
 * attack ends. The drawn_ flag joins the two calls, so an end without a shift changes nothing.
 */
#include "battle/actions/Widow/Widow_Skill2.h"

#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"

namespace hm {

void Widow_Skill2::eventOnAttackStart(const TargetList& targets, std::optional<double> /*aimX*/,
                                      int /*n*/) {
  const BattleUnitBase* first = targets.empty() ? nullptr : targets.front().unit;
  if (!first) return;
  drawn_ = true;
  const double f = getScaleX();
  // For a target at 600, scale 1 draws her at 700 and scale -1 at 500, each time facing the
  // opposite way to her scale.
  hero_->setSpritePosition(first->getPositionX() + 100 * f);
  hero_->updatePosition();
  hero_->fight().presenter().unitFacing(*hero_, -f);
}

void Widow_Skill2::eventOnAttackEnd() {
  if (!drawn_) return;
  drawn_ = false;
  hero_->fight().presenter().unitFacing(*hero_, getScaleX());
  hero_->setSpritePosition(hero_->getPositionX(), hero_->getPositionY());
  hero_->updatePosition();
}

}  // namespace hm
