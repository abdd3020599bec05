/*
 * Gives the hero the level's buffs when flag is false and ends those same buffs when it is true;
 * the target and the value play no part.
 */
#include "battle/actions/Widow/Widow_Skill1.h"

#include "battle/BuffBase.h"

namespace hm {

void Widow_Skill1::eventOnHitTarget(BattleUnitBase* /*target*/, double /*value*/, bool flag) {
  const auto& buffs = level_data_->getBuffs();
  if (buffs.empty()) return;
  if (!flag) {
    if (!hero_->canAddBuff()) return;
    for (const BuffRef& ref : buffs) {
      // A new buff object per hit and per reference; onCreate runs before the hero receives it.
      auto buff = std::make_shared<BuffBase>(*ref.basic, ref.level, *this, nullptr, nullptr);
      buff->onCreate();
      buff->addTo(*hero_);
    }
    return;
  }
  for (const BuffRef& ref : buffs) {
    // Buffs the hero does not hold are passed over.
    if (BuffBase* held = hero_->getBuff(ref.basic->getId())) held->setEnd();
  }
}

}  // namespace hm
