/*
 * Attaches a halo to a unit or a troop, which shares ownership of it, and fires its periodic
 * effects when the host is a troop. Both addTo methods use shared_from_this, so the halo must
 * already be held by a shared_ptr.
 */
#include "battle/HaloBase.h"

#include "battle/FightCore.h"
#include "battle/HurtObject.h"
#include "battle/ScriptRegistry.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"

namespace hm {

HaloBase::HaloBase(const BuffRow& row, int level, SkillBase& skill,
                   std::shared_ptr<HurtObject> hurt, bool replayed)
    : BuffBase(row, level, skill, std::move(hurt), nullptr), replay_(replayed) {}

void HaloBase::scale(double ratio) {
  if (ratio <= 0) return;
  for (BuffAttributeEffect& entry : effect_list_attr_) entry.value *= ratio;
}

void HaloBase::addTo(BattleUnitBase& unit) {
  host_ = &unit;
  unit.addHalo(std::static_pointer_cast<HaloBase>(shared_from_this()));
  const std::string& name = basic_->getConditionName();
  if (name.empty()) return;
  // Scaling after attachment still reaches the host, which holds this same object.
  if (ConditionCheck check = maker_->fight().scripts().condition(name)) scale(check(unit));
}

void HaloBase::addTo(Troop& troop) {
  troop_ = &troop;
  troop.addHalo(std::static_pointer_cast<HaloBase>(shared_from_this()));
  // A side has no anger, hit points or buffs of its own: its conditions yield 0.
}

void HaloBase::eventOnTick() {
  // Replayed halos and those on a single unit fire nothing here.
  if (replay_ || !troop_) return;
  const Presence place = maker_->isInBackup() ? Presence::Back : Presence::Battle;
  // Target 1 skips the hurt effects but still has its attributes reckoned.
  if (basic_->getTarget() != 1) reckonEffectHurt(place, BuffEvent::OnTick);
  reckonAttribute(place, BuffEvent::OnTick);
}

void HaloBase::remove() {
  eventOnRemoved();
}

}  // namespace hm
