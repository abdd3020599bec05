/*
 * Dismisses the hero's pets, last first, as the hero leaves the battle, then heals once for their
 * number.
 */
#include "battle/actions/Magic/Magic_Skill4.h"

namespace hm {

void Magic_Skill4::eventOnLeaveBattle() {
  // A copy, so the loop holds if dismissing changes the hero's own list.
  const std::vector<BattleUnitBase*> pets = hero_->getPets();
  if (pets.empty()) return;
  int count = 0;
  for (auto it = pets.rbegin(); it != pets.rend(); ++it) {
    (*it)->dismiss();
    ++count;
  }
  // cure × max hp × count / 100, not rounded.
  const double cure = level_data_->getCure().number();
  hero_->doAddHp(cure * hero_->getMaxHp() * count / 100);
}

}  // namespace hm
