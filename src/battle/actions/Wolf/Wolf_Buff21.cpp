/*
 * Plays the change back when the buff ends: the transform flag goes on, the end animation runs,
 * and a timer clears the flag and swaps the skeleton. Recovery is set apart from this, so it also
 * applies to a host without a sprite.
 */
#include "battle/actions/Wolf/Wolf_Buff21.h"

#include "battle/BattleMath.h"
#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"

namespace hm {

void Wolf_Buff21::onEnd() {
  BattleUnitBase* host = host_;
  if (!host) return;
  FightCore& fight = host->fight();
  if (host->hasSprite() && !host->isDie()) {
    host->setTransform(true);
    fight.presenter().unitSkeleton(*host, "Wolfplus", "skill0 end");
    const int frames = scaledFrame(fight.timings().wolfRevertFrames, host->getAttackRatio());
    // Bound to the fight's lifetime and capturing the host rather than this, so the callback does
    // not need the ended buff.
    fight.timers().after(fight.lifetime(), frames, [host, &fight] {
      host->setTransform(false);
      fight.presenter().unitSkeleton(*host, "Wolf", "skill0 end");
    });
  }
  if (basic_->getRecovery() > 0) host->setRecovery(basic_->getRecovery());
}

}  // namespace hm
