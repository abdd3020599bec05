/*
 * Drives a unit through its frame: read back an animated move, regenerate, tick buffs, advance the
 * running cast and, when none is running, pick the next step or cast. run_by_action and
 * currentSkill_ decide how far a frame gets. Entering, leaving, rushing and knock-back hand the
 * unit to a motion and take it back when the end of that motion clears run_by_action.
 * isMoveToBattle_ stays set from test_in() until unlockBattle(), which resumes the fight. Live
 * units record their steps, unlocks and knock-backs as route entries, while replayed units skip
 * the decisions behind them.
 */
#include "battle/Soldier.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"

namespace hm {

void Soldier::onCreate() {
  angry_ = attr(31);
  frame_ = 0;
  isAssisting_ = false;
  type_ = "hero";
}

void Soldier::onTick(double dt, int frame) {
  bool moving = false;
  // During a scripted move the motion owns node_, so the road position is read back from it less
  // the drawing offset. Jump and Drop need the height too, Run and Rush take x alone. BeatBack
  // lands in the default case: moving stays false, so buffs and a running cast go on while the
  // unit is thrown.
  switch (run_by_action) {
    case RunByAction::Jump:
    case RunByAction::Drop:
      position_.x = node_.x - offset_.x;
      position_.y = node_.y - offset_.y;
      spritePosition_ = position_;
      moving = true;
      break;
    case RunByAction::Run:
    case RunByAction::Rush:
      setPosition(node_.x - offset_.x);
      if (run_by_action == RunByAction::Rush) {
        for (BattleUnitBase* enemy : fight().getInCollisionTargets(side_, *this)) {
          // A struck enemy is in BeatBack until it lands, so this test keeps the rush from
          // knocking it again on each frame of contact.
          if (enemy->runByAction() != RunByAction::None) continue;
          enemy->beat_back(50 + static_cast<double>(fight().rules().between(1, 30)), Value(),
                           std::nullopt, 1);
        }
      }
      moving = true;
      break;
    case RunByAction::Flash:
      moving = true;
      break;
    default:
      break;
  }
  if (!canAttack_) return;
  // Regeneration comes before the checks for moving and pause, so a unit that is entering, leaving
  // or paused still counts its frames.
  regenerate();
  if (moving) return;
  if (pause_) {
    updatePosition();
    return;
  }
  tickBuffs(frame);
  if (inBackup_) return;
  if (SkillBase* skill = currentSkill_) {
    skill->tick();
    // tick() may end or replace the current cast, so the slot is cleared only if it still holds
    // the skill that was ticked. A unit that came in to assist leaves again as soon as its cast is
    // over.
    if (currentSkill_ == skill && skill->isCompleted()) {
      currentSkill_ = nullptr;
      if (isAssisting_) {
        isAssisting_ = false;
        test_out();
      }
    }
  }
  // The death check stands after the cast, because onDie() may have started a follow-up cast that
  // has to play to its end.
  if (die_) return;
  if (!replayed() && recovery_ == 0) doAction();
  if (run_by_action != RunByAction::BeatBack) updatePosition();
  (void)dt;
}

void Soldier::regenerate() {
  // Counts calls and acts on one in every preFrames of them.
  if (++frame_ != config().preFrames) return;
  frame_ = 0;
  const Presence place = inBackup_ ? Presence::Back : Presence::Battle;
  if (angry_) {
    // The bonuses are percent points on top of 100 and the rate cannot fall below 0. With a speed
    // of 10 and bonuses of 25 the gain is floor(12.5), so 12.
    const double rate = std::max(0.0, 100 + getAttributeByHalo(23, place) + attr(23));
    *angry_ += std::floor(config().angryRecoverySpeed * rate / 100);
    *angry_ = std::min(*angry_, config().MAX_ANGRY);
  }
  // Health gains are left out for a replayed unit; the anger above is still worked out here.
  if (replayed()) return;
  const double regen = getAttributeByHalo(28, place) + attr(28);
  // Rounded up, so a small percentage still heals: 3 percent of 1050 is 31.5 and gives 32.
  if (regen > 0) doAddHp(std::ceil(max_hp_ * regen / 100));
}

// Picks at most one thing per frame: a step of a tied unit, a walk towards the enemy, or a cast.
// The order of choice is the normal attack when silenced, the main skill at full anger, the first
// ready skill of slots 1 to 4, then the normal attack.
void Soldier::doAction() {
  if (has(UnitStatus::Blackout) || has(UnitStatus::Frozen) || currentSkill_) return;
  if (adjustPosition()) return;
  if (!hasTarget()) {
    if (!has(UnitStatus::Tied)) doMove(1.0 / 30, std::nullopt);
    return;
  }
  // A target in range means an entering unit has arrived, even if it has not reached a stopping
  // point of doMove().
  unlockBattle();
  if (has(UnitStatus::Disappear)) clearStatus(static_cast<int>(UnitStatus::Disappear));
  fight().setFighting();
  dispatchEventOnEnterBattle();
  battleStatus_ = BattleStatus::InBattle;
  // The enter-battle event can begin a cast of its own, which must not be overwritten by the
  // choice below.
  if (currentSkill_) return;
  SkillBase* choice = nullptr;
  if (has(UnitStatus::Silent)) {
    // At full anger a unit of side 1 waits for an order unless AUTO is on; side 2 casts by itself.
    choice = getAttack();
  } else if (angry_ && *angry_ >= config().MAX_ANGRY && (config().AUTO || side_ == 2)) {
    choice = getMainSkill() ? getMainSkill() : getAttack();
    clearAngry();
  } else {
    for (int i = 1; i <= 4 && !choice; ++i) {
      SkillBase* skill = getSkillByIndex(i);
      if (skill && skill->getLevelData().getRound() > 0 && skill->canRelease()) choice = skill;
    }
    if (!choice) choice = getAttack();
  }
  if (choice && !config().DEBUG) doSkill(*choice, nullptr);
}

// Lets a tied unit shift by one step, always towards larger x, and returns true when it did, which
// uses up the frame. On side 1 only the leader does so, to get inside the left boundary.
bool Soldier::adjustPosition() {
  if (!has(UnitStatus::Tied) || isMoveToBattle_) return false;
  BattleUnitBase* enemy = getTroop().getHostileTroop().getFirstHero();
  BattleUnitBase* leader = fight().getAttackFirstHero();
  if (!enemy || !leader) return false;
  const BattleConfig& c = config();
  const double x = position_.x;
  bool step = false;
  if (side_ == 1) {
    step = leader == this &&
           !(enemy->getPositionX() <
             x + std::min(attackRange_, enemy->getAttackRange()) - c.move_step) &&
           c.hasBoundary && x < c.boundary[0];
  } else {
    // Side 2 backs off from a leader with a shorter reach. With ranges 300 and 200, a step of 4
    // and the leader at 400, a unit at 480 steps because 84 is below 100, and at 496 it stays
    // because 100 is not.
    step = x + c.move_step < c.boundary[1] &&
           x - attackRange_ + c.move_step < leader->getPositionX() &&
           x + c.move_step - leader->getPositionX() < attackRange_ - leader->getAttackRange();
  }
  if (!step) return false;
  walk(c.move_step);
  return true;
}

// Walking goes through here so that each live step reaches the route as one frame with its signed
// distance. A step of 0 records nothing.
void Soldier::walk(double dx) {
  setPosition(position_.x + dx);
  if (!replayed() && dx != 0) {
    RouteEntry run = RouteEntry::of(RouteKind::Run);
    run.duration = 1;
    run.step = dx;
    recordRoute(run);
  }
}

void Soldier::doMove(double /*dt*/, std::optional<double> given) {
  fight().presenter().unitPose(*this, UnitPose::Run, {});
  const BattleConfig& c = config();
  // A unit still on its way into battle walks four times as fast, unless the caller gives the
  // step.
  double step = given ? *given : (isMoveToBattle_ ? 4 * c.move_step : c.move_step);
  const double x = position_.x;
  if (side_ == 2) {
    if (c.hasBoundary && x < c.boundary[0] + attackRange_) {
      standPicture();
      unlockBattle();  // an entering unit that stops at the wall has arrived
      return;
    }
    walk(-step);
    showEnterDialogue();
    return;
  }
  if (c.hasBoundary && x + attackRange_ > c.boundary[1]) {
    standPicture();
    unlockBattle();
    return;
  }
  // With no enemy in view, the others line up on the leader by reach, not by position. If the
  // leader stands at 500 with range 120, a unit with range 240 stops at 390, as 630 is beyond 620.
  // At 200 it reaches only 444 with a step of 4, short of the leader, so it hurries by 2 more.
  BattleUnitBase* leader = fight().getAttackFirstHero();
  if (leader && leader != this && !fight().getDefence().hasTargetInVisible()) {
    const double reach = x + attackRange_;
    if (leader->getPositionX() + leader->getAttackRange() < reach) {
      standPicture();
      unlockBattle();
      return;
    }
    if (reach + step < leader->getPositionX()) step += 2;
  }
  walk(step);
}

void Soldier::showEnterDialogue() {
  if (!data_.enterDialogue.present() || !canBeAttacked()) return;
  const double centre = fight().getCenter();
  const double x = position_.x;
  if (centre < x && x < centre + config().screenWidth / 2 - 50) {
    // The dialogue is taken out of the data before it is shown, so it appears once although this
    // runs on each step.
    const Value dialogue = data_.enterDialogue;
    data_.enterDialogue = Value();
    fight().presenter().waveDialogue(*this, dialogue);
  }
}

// The unit's idle only marks it standing; the picture keeps whatever it plays. Walking stops
// use the picture's own idle instead (standPicture).
void Soldier::doIdle() {}

void Soldier::standPicture() {
  fight().presenter().unitPose(*this, UnitPose::Idle, {});
}

bool Soldier::hasTarget() const {
  return getTroop().getHostileTroop().hasTargetInAttackRound(*this);
}

void Soldier::unlockBattle() {
  // Callers may repeat this on each frame; the flag lets the resume, the undarkening and the route
  // entry happen once per entry.
  if (!isMoveToBattle_) return;
  if (!replayed()) {
    RouteEntry unlock = RouteEntry::of(RouteKind::Unlock);
    recordRoute(unlock);
  }
  fight().resume();
  fight().presenter().undarken();
  setDrawOrder(zorder_);
  isMoveToBattle_ = false;
  if (has(UnitStatus::Disappear)) clearStatus(static_cast<int>(UnitStatus::Disappear));
}

// Brings a unit in from the backup to x, or, without one, to its attack range behind its own
// leader, kept inside the arena. It starts 300 outside that point: with the leader at 200 and a
// range of 360, side 1 ends at 0 and starts at -300.
void Soldier::test_in(std::optional<double> x) {
  isMoveToBattle_ = true;
  inBackup_ = false;
  const BattleConfig& c = config();
  double end = 0;
  if (x) {
    end = *x;
  } else {
    BattleUnitBase* leader = getTroop().getFirstHero();
    const double from = leader ? leader->getPositionX() : fight().getCenter();
    end = side_ == 1 ? std::max(0.0, from - attackRange_)
                     : std::min(c.arenaWidth, from + attackRange_);
  }
  entryX_ = end;
  setPosition(side_ == 1 ? end - 300 : end + 300);
  updatePosition();
  setVisible(true);
  const int inFrames = basic_->getInFrame();
  const MotionNode ground = getCrossPoint(end);
  // Each entry must finish with this call. Until run_by_action is None again, onTick() returns
  // before buffs, casts and decisions.
  auto arrive = [this] { run_by_action = RunByAction::None; };
  motion_.stopAll();
  switch (basic_->getInOutAnimation().entry) {
    case EntryKind::Jump:
      run_by_action = RunByAction::Jump;
      position_.y = 400;
      spritePosition_ = position_;
      node_.x = position_.x + offset_.x;
      node_.y = position_.y + offset_.y;
      motion_.run(Motion::sequence(motions(
          Motion::jumpTo(ground.x + offset_.x, ground.y + offset_.y, 200, 1, 8, Ease::in(3)),
          Motion::wait(std::max(0, inFrames - 5)), Motion::call([this, arrive] {
            fight().presenter().unitPose(*this, UnitPose::FlashIn, {});
            arrive();
          }))));
      break;
    case EntryKind::Drop:
      run_by_action = RunByAction::Drop;
      position_.y = 640;
      spritePosition_ = position_;
      node_.x = position_.x + offset_.x;
      node_.y = position_.y + offset_.y;
      motion_.run(Motion::sequence(
          motions(Motion::moveTo(ground.x + offset_.x, ground.y + offset_.y, 10, Ease::in(3)),
                  Motion::wait(std::max(0, inFrames - 10)), Motion::call([this, arrive] {
                    fight().presenter().unitPose(*this, UnitPose::FlashIn, {});
                    arrive();
                  }))));
      break;
    case EntryKind::Flash:
      run_by_action = RunByAction::Flash;
      // A flash entry stands at its goal at once, and its motion only waits for the picture.
      setPosition(end, ground.y + offset_.y);
      node_.x = position_.x;
      node_.y = position_.y;
      fight().presenter().unitPose(*this, UnitPose::Enter, {});
      motion_.run(
          Motion::sequence(motions(Motion::wait(std::max(0, inFrames)), Motion::call(arrive))));
      break;
    default:
      run_by_action = RunByAction::Run;
      fight().presenter().unitPose(*this, UnitPose::Enter, {});
      motion_.run(Motion::sequence(
          motions(Motion::moveTo(ground.x + offset_.x, ground.y + offset_.y, std::max(0, inFrames)),
                  Motion::call(arrive))));
      break;
  }
}

void Soldier::test_out() {
  // The leave event goes out before the backup flag is set, so its handlers run while the unit
  // still counts as being in battle.
  dispatchEventOnLeaveBattle();
  inBackup_ = true;
  auto gone = [this] {
    setVisible(false);
    run_by_action = RunByAction::None;
    setDrawOrder(zorder_);
  };
  PoseArgs args;
  if (basic_->getInOutAnimation().exit == ExitKind::Flash) {
    run_by_action = RunByAction::Flash;
    fight().presenter().unitPose(*this, UnitPose::Leave, args);
    motion_.run(Motion::sequence(motions(Motion::wait(14), Motion::call(gone))));
    return;
  }
  run_by_action = RunByAction::Run;
  fight().presenter().unitFacing(*this, -1);
  args.loop = true;
  fight().presenter().unitPose(*this, UnitPose::Leave, args);
  const double away = (side_ == 1 ? -1 : 1) * config().screenWidth / 2;
  motion_.run(
      Motion::sequence(motions(Motion::moveBy(away, 0, 15, Ease::in(0.5)), Motion::call(gone))));
}

void Soldier::onBeatBack(double distance, const Value& passThrough, std::optional<double> targetX,
                         int kind) {
  if (inBackup_ || win_ || transform_ || has(UnitStatus::UnBlock) || has(UnitStatus::Tied) ||
      has(UnitStatus::Immortality) || has(UnitStatus::Frozen)) {
    return;
  }
  const BattleConfig& c = config();
  // A distance of 0 or less means the default of 60.
  if (distance <= 0) distance = 60;
  double target = 0;
  if (side_ == 1) {
    target = position_.x - distance;
    if (c.hasBoundary && target < c.boundary[0]) target = c.boundary[0];
  } else {
    target = position_.x + distance;
    if (c.hasBoundary && target > c.boundary[1]) target = c.boundary[1];
  }
  // A given x replaces the computed one and is not held to the boundary.
  if (targetX) target = *targetX;
  if (!replayed()) {
    RouteEntry knock = RouteEntry::of(RouteKind::KnockBack);
    knock.amount = distance;
    knock.passThrough = passThrough;
    // The landing x is recorded beside the distance because the boundary may cut the move short:
    // from 100 with the boundary at 60, a distance of 60 ends at 60, not 40.
    knock.x = target;
    recordRoute(knock);
  }
  const MotionNode ground = getCrossPoint(target);
  std::unique_ptr<Motion> move;
  if (kind == 1) {
    // The height shapes only the arc and not the landing point, so it is drawn from looks(), while
    // the distance of a rush hit comes from rules().
    const double height = 50 + static_cast<double>(fight().looks().between(1, 150));
    move = Motion::jumpTo(ground.x + offset_.x, ground.y + offset_.y, height, 1, 10, Ease::in(0.2));
  } else {
    move = Motion::moveTo(ground.x + offset_.x, ground.y + offset_.y, 10, Ease::in(0.2));
  }
  motion_.stopAll();
  run_by_action = RunByAction::BeatBack;
  beatBackFollow_ = true;
  motion_.startAction(Motion::sequence(motions(std::move(move), Motion::wait(2))), [this] {
    // Another move may have taken over by now, and its state must not be cleared.
    if (run_by_action == RunByAction::BeatBack) run_by_action = RunByAction::None;
    beatBackFollow_ = false;
  });
  fight().presenter().unitPose(*this, UnitPose::BeatBack, {});
}

void Soldier::onDie() {
  fight().presenter().unitPose(*this, UnitPose::Die, {});
  if (!replayed()) {
    if (currentSkill_) clearCurrentSkill();
    // The normal attack is asked first and, if it answers, the skills are not. Otherwise all four
    // slots receive the event, and the last that answers true becomes the current cast.
    if (SkillBase* attack = getAttack(); attack && attack->eventOnDie()) {
      currentSkill_ = attack;
    } else {
      for (int i = 1; i <= 4; ++i) {
        SkillBase* skill = getSkillByIndex(i);
        if (skill && skill->eventOnDie()) currentSkill_ = skill;
      }
    }
    if (pos_ > 0) fight().switchHero(pos_, false, player_, false, std::nullopt, false);
  }
  if (hasGold_ && gold_) fight().addGold(position_.x, position_.y, *gold_);
}

bool Soldier::canSwitch() const {
  if (die_) return true;
  // The first test matters for a unit without a main skill: two null pointers would compare equal
  // and block the switch.
  if (currentSkill_ && currentSkill_ == getMainSkill()) return false;
  return !has(UnitStatus::Blackout) && !has(UnitStatus::Frozen);
}

void Soldier::showWin(int count) {
  win_ = true;
  removeAllBuff();
  if (currentSkill_) {
    SkillBase* skill = currentSkill_;
    // The slot is emptied before stop(), so whatever stop() reaches finds no current cast.
    currentSkill_ = nullptr;
    skill->stop();
  }
  PoseArgs args;
  args.count = count;
  fight().presenter().unitPose(*this, UnitPose::Win, args);
}

bool Soldier::test_skill5() {
  SkillBase* was = currentSkill_;
  if (was) {
    currentSkill_ = nullptr;
    was->stop();
  }
  SkillBase* main = getMainSkill();
  if (!main || was == main) return false;
  // Anger is spent only after the main skill has really started; a refused start leaves it as it
  // was.
  if (!main->start()) return false;
  currentSkill_ = main;
  clearAngry();
  return true;
}

void Soldier::test_attack() {
  if (currentSkill_) clearCurrentSkill();
  if (SkillBase* attack = getAttack()) doSkill(*attack, nullptr);
}

void Soldier::test_skill(int index) {
  SkillBase* skill = getSkillByIndex(index);
  if (!skill) return;
  if (currentSkill_) clearCurrentSkill();
  currentSkill_ = skill;
  skill->start(Presence::Battle, true);
}

// Dashes 300 to the right in 7 frames; with back set it waits 7 and returns in 7, so 21 in all.
// onTick() knocks back the enemies met on the way.
void Soldier::rush(bool back) {
  run_by_action = RunByAction::Rush;
  fight().presenter().unitPose(*this, UnitPose::Rush, {});
  auto parts = motions(Motion::moveBy(300, 0, 7, Ease::in(0.2)));
  if (back) {
    parts.push_back(Motion::wait(7));
    parts.push_back(Motion::moveBy(-300, 0, 7, Ease::in(0.2)));
  }
  parts.push_back(Motion::call([this] { run_by_action = RunByAction::None; }));
  motion_.run(Motion::sequence(std::move(parts)));
}

}  // namespace hm
