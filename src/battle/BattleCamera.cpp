/*
 * Scrolls the road by one limited step per update, following the leading hero before the fight and
 * the fight's centre during it, and stands still during a zoom.
 */
#include "battle/BattleCamera.h"

#include <algorithm>

#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"

namespace hm {

bool BattleCamera::startZoom(int frames) {
  if (zoomLeft_ > 0) return false;
  zoomLeft_ = std::max(frames, 1);
  return true;
}

void BattleCamera::update(const FightCore& fight) {
  lastStep_ = 0;
  if (zoomLeft_ > 0) {
    --zoomLeft_;
    return;
  }
  const BattleUnitBase* leader = fight.getAttackFirstHero();
  if (!leader || fight.isPause()) return;
  const BattleConfig& c = fight.config();
  const double centre = c.screenWidth / 2;
  const double x = roadX_;
  double step = 0;
  if (!fight.isFighting()) {
    step = leader->getPositionX() + x >= centre ? c.move_step : 0;
  } else if (leader->getPositionX() + leader->getAttackRange() >= centre) {
    // The road x that would put the fight's centre mid-screen. A positive step moves the road
    // left: from -100 with -103 wanted, the step is 3.
    const double wanted = centre - fight.getCenter();
    step = std::clamp(x - wanted, -c.move_step, c.move_step);
  }
  // Stops the road's right end from coming inside the screen's right edge.
  if (c.hasBoundary && step > 0 && x - step < c.screenWidth - c.arenaWidth) step = 0;
  if (step != 0 && x - step < 0) {
    roadX_ = x - step;
    lastStep_ = step;
  }
}

}  // namespace hm
