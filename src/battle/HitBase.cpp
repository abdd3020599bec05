/*
 * Applies one hit to target_, as a cure or as damage, then tells the maker's listening skills and
 * shows the effect. Both start methods share that order and differ only in passing a position;
 * without a target they return false and do nothing.
 */
#include "battle/HitBase.h"

#include "battle/BattlePresenter.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "battle/HurtObject.h"
#include "battle/RouteEntry.h"
#include "battle/SkillBase.h"

namespace hm {

namespace {
constexpr int kTossFrames = 10;      // 1/3 s up and down
constexpr int kTossHoldFrames = 60;  // 2 s up
}  // namespace

HitBase::HitBase(BattleUnitBase& maker, std::shared_ptr<HurtObject> hurt, const HitSpec& spec,
                 const RouteEntry* route)
    : maker_(&maker), hurt_(std::move(hurt)), spec_(spec), single_(spec.single) {
  // The first hit of a series, or a route entry marked first, clears single_, which would
  // otherwise keep show from displaying anything.
  if (hurt_ && hurt_->hurtIndex && *hurt_->hurtIndex == 1) single_ = false;
  if (route && route->first) single_ = false;
}

bool HitBase::apply() {
  // A hit that carries no hurt counts as landed, so its effect is still shown.
  if (!hurt_) return true;
  if (hurt_->kind == HurtKind::Cure) {
    target_->doAddHp(hurt_->cure);
    return true;
  }
  return target_->doHurt(*hurt_, hurt_->type, maker_);
}

bool HitBase::start() {
  if (!target_) return false;
  const bool landed = apply();
  tellMaker(landed);
  show(false, 0, 0, landed);
  return landed;
}

bool HitBase::start(double x, double y) {
  if (!target_) return false;
  const bool landed = apply();
  tellMaker(landed);
  show(true, x, y, landed);
  return landed;
}

// The hit-target event reaches the maker's slots that listen for it: a hit of theirs that
// landed (flag false) or did not (flag true).
void HitBase::tellMaker(bool landed) {
  // Cures and replayed makers raise no event.
  if (!hurt_ || hurt_->kind != HurtKind::Hurt || maker_->replayed()) return;
  for (int i = 0; i < 6; ++i) {
    SkillBase* slot = maker_->slot(i);
    if (slot && slot->triggers(SkillEvent::OnHitTarget)) {
      slot->eventOnHitTarget(target_, hurt_->hurt, !landed);
    }
  }
}

void HitBase::show(bool hasPosition, double x, double y, bool landed) {
  if (spec_.skin.empty() || single_) return;
  BattleUnitBase& target = *target_;
  if (spec_.upthrow > 0) {
    const double h = spec_.upthrow;
    // Up 10 frames, held 60, down 10: 80 in all, with equal and opposite moves that cancel out.
    target.motion().startAction(
        Motion::sequence(motions(Motion::moveBy(0, h, kTossFrames, Ease::in(1.8)),
                                 Motion::wait(kTossHoldFrames),
                                 Motion::moveBy(0, -h, kTossFrames, Ease::in(1.8)))),
        [&target] {
          // Clears the state only if it is still Blow, so a different one set during the toss is
          // kept.
          if (target.runByAction() == RunByAction::Blow) target.setRunByAction(RunByAction::None);
        });
    target.setRunByAction(RunByAction::Blow);
  }
  if (!landed) return;
  HitView view;
  view.target = &target;
  view.maker = maker_;
  view.spec = spec_;
  view.hasPosition = hasPosition;
  view.x = x;
  view.y = y;
  FightCore& fight = target.fight();
  fight.presenter().hitShown(view);
  if (!spec_.land.empty()) {
    fight.presenter().groundMark(spec_.land, target.getPositionX(), target.getPositionY(), 1);
  }
}

}  // namespace hm
