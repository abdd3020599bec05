#pragma once
// The frame loop of one battle, the same for the scene that shows it and the realm that
// decides it: loading, the end check, the time limit, the frame count, the fight's tick, the
// camera, one queued hero switch, the timed moves, the projectiles and the cooldowns.
#include <memory>
#include <optional>

#include "battle/FightCore.h"

namespace hm {

class BattleLoop {
 public:
  explicit BattleLoop(std::unique_ptr<FightCore> fight) : fight_(std::move(fight)) {}

  // One drawn frame. Loading takes one frame per unit picture first. A paused loop holds the
  // frame, unless `holdWhenPaused` is false: the scene's tick that met a tutorial pause frame
  // began unpaused and finishes, the fight taking its next frame.
  void step(bool holdWhenPaused = true);
  // Steps until the fight is decided or the time runs out; returns the outcome.
  BattleOutcome run();

  bool over() const { return over_; }
  // "lose" also when the time limit ran out undecided.
  BattleOutcome outcome() const { return outcome_; }
  bool timedOut() const { return timedOut_; }
  int frame() const { return frame_; }
  FightCore& fight() { return *fight_; }
  const FightCore& fight() const { return *fight_; }

  // The scene's pause (its button, a tutorial step): frames stand still, cooldowns run on.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // A player's switch order; one per frame, a second before it is worked is dropped.
  bool queueSwitch(int slot);

 private:
  std::unique_ptr<FightCore> fight_;
  int frame_ = 0;
  bool paused_ = false;
  bool over_ = false;
  bool timedOut_ = false;
  BattleOutcome outcome_ = BattleOutcome::Lose;
  std::optional<int> queued_;
};

}  // namespace hm
