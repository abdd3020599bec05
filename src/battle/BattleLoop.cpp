/*
 * Each step does one of four things: loads, holds a paused frame, closes the fight or plays a
 * frame. The end check runs before the frame is counted, so a fight decided on the last frame
 * keeps its real outcome and timedOut_ stays false.
 */
#include "battle/BattleLoop.h"

namespace hm {

namespace {
constexpr double kFrameSeconds = 1.0 / 30;
}

void BattleLoop::step(bool holdWhenPaused) {
  if (over_) return;
  FightCore& fight = *fight_;
  if (!fight.isLoadCompleted()) {
    fight.loadSprite();
    fight.tickCooldowns();
    return;
  }
  const auto [ended, outcome] = fight.checkDie();
  if (paused_ && holdWhenPaused && !ended && frame_ < fight.config().MAX_FRAME) {
    fight.tickCooldowns();
    return;
  }
  if (ended || frame_ >= fight.config().MAX_FRAME) {
    over_ = true;
    timedOut_ = !ended;
    outcome_ = ended ? outcome : BattleOutcome::Lose;
    return;
  }
  ++frame_;
  fight.tick(kFrameSeconds, frame_);
  fight.camera().update(fight);
  if (queued_) {
    const int slot = *queued_;
    // Emptied before the call, so the slot is already free for a new order while switchHero runs.
    queued_.reset();
    fight.switchHero(slot, true, nullptr, false, std::nullopt, true);
  }
  fight.stepMotions();
  fight.stepProjectiles();
  fight.tickCooldowns();
}

BattleOutcome BattleLoop::run() {
  while (!over_) step();
  return outcome_;
}

void BattleLoop::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (paused) {
    fight_->pause();
  } else {
    fight_->resume();
  }
}

bool BattleLoop::queueSwitch(int slot) {
  if (queued_) return false;
  queued_ = slot;
  return true;
}

}  // namespace hm
