// The route interpreter of BattleUnitBase: a unit of a fight the server decided applies its
// recorded entries at their frames instead of deciding anything.
#include "battle/BattlePresenter.h"
#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"

namespace hm {

namespace {

// The one unit a reference names, or nothing (a side, or no unit).
BattleUnitBase* soleUnit(const FightCore& fight, const UnitRef& ref) {
  const TargetList found = fight.getHeroByIds({ref});
  return found.size() == 1 ? found.front().unit : nullptr;
}

}  // namespace

bool BattleUnitBase::unpack(int frame) {
  const std::vector<RouteEntry>& route = *routes_;
  // Entries whose last frame has passed can never act again; the walk starts after them.
  while (routeCursor_ < route.size() && route[routeCursor_].lastFrame() < frame &&
         route[routeCursor_].frame <= frame) {
    ++routeCursor_;
  }
  for (size_t i = routeCursor_; i < route.size(); ++i) {
    const RouteEntry& e = route[i];
    if (e.frame > frame) break;
    if (e.ranged()) {
      if (frame > e.lastFrame()) continue;
    } else if (e.frame != frame) {
      continue;
    }
    switch (e.kind) {
      case RouteKind::Walk:
        if (!pause_ && hasMove()) doMove(1.0 / 30, e.step);
        break;
      case RouteKind::AngerReset:
        if (angry_) angry_ = 0;
        break;
      case RouteKind::Cast:
        isMoveToBattle_ = false;
        fight().setFighting();
        if (SkillBase* skill = getSkillById(e.skillId)) doSkill(*skill, &e);
        break;
      case RouteKind::Hit: {
        // A hit that names no skill has no attacker: it pays no kill bonus to anyone.
        BattleUnitBase* attacker = e.skillId > 0 ? soleUnit(fight(), e.other) : nullptr;
        SkillBase* skill = attacker ? attacker->getSkillById(e.skillId) : nullptr;
        if (skill) skill->showHitAnimation(*this, e);
        if (e.amount > 0) {
          addAngry(e.amount, false);
          doDecHp(e.amount, attacker, e.crit, skill);
        }
        if (e.miss) doShowMiss();
        if (e.block) doShowBlock();
        if (e.reduce) doShowReduce();
        if (e.immune) doShowImmune();
        break;
      }
      case RouteKind::Death:
        doDie();
        break;
      case RouteKind::Buff:
        if (BattleUnitBase* caster = soleUnit(fight(), e.other)) {
          if (SkillBase* skill = caster->getSkillById(e.skillId)) {
            skill->showBuffAnimation(*this, e.buffId, e);
          }
        }
        break;
      case RouteKind::Heal:
        doAddHp(e.amount);
        break;
      case RouteKind::Switch:
        if (e.flag) fight().switchHero(pos_, false, player_, false, e.x, false);
        break;
      case RouteKind::Pause:
        pause();
        break;
      case RouteKind::Resume:
        resume();
        break;
      case RouteKind::Idle:
        doIdle();
        break;
      case RouteKind::Removal:
        leaveBattle();
        return true;
      case RouteKind::KnockBack:
        beat_back(e.amount, e.passThrough, e.x, 0);
        break;
      case RouteKind::Unlock:
        fight().resume();
        fight().presenter().undarken();
        setDrawOrder(zorder_);
        isMoveToBattle_ = false;
        break;
      case RouteKind::Place:
        setPosition(e.amount);
        run_by_action = RunByAction::None;
        beatBackFollow_ = false;
        updatePosition();
        clearCurrentSkill();
        break;
      case RouteKind::Status:
        if (e.flag) {
          setStatus(e.status);
        } else {
          clearStatus(e.status);
        }
        break;
      case RouteKind::Run:
        fight().presenter().unitPose(*this, UnitPose::Run, {});
        setPosition(position_.x + e.step);
        break;
      case RouteKind::Anger:
        addAngry2(e.amount);
        break;
      default:
        break;  // kinds this version does not know are passed over
    }
  }
  return false;
}

}  // namespace hm
