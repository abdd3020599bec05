/*
 * Turns a stored line-up string into hero pointers and back into ids. The pointers are borrowed
 * from the role, so a line-up should not be kept across a reload of the heroes.
 */
#include "app/proxys/heroes/FightLineUp.h"

#include "app/models/Hero.h"
#include "app/models/Role.h"

namespace hm {

FightLineUp FightLineUp::of(const Role& role, int lineUp) {
  FightLineUp line;
  const TroopString troop = TroopString::parse(role.getTroopByIdx(lineUp));
  for (int slot = 1; slot <= TroopString::kSlots; ++slot) {
    // With "0 7 0 0 0 0" and hero 7 owned, slot 2 holds it and `saved` is true; if 7 is not owned,
    // all slots are empty and `saved` stays false.
    const Hero* hero = troop.at(slot) > 0 ? role.getHeroByHeroId(troop.at(slot)) : nullptr;
    line.heroes[static_cast<size_t>(slot - 1)] = hero;
    line.saved = line.saved || hero != nullptr;
  }
  return line;
}

const Hero* FightLineUp::at(int slot) const {
  return slot >= 1 && slot <= TroopString::kSlots ? heroes[static_cast<size_t>(slot - 1)] : nullptr;
}

// A hero that was no longer owned comes out as 0 here, not as its stored id.
TroopString FightLineUp::ids() const {
  TroopString troop;
  for (size_t i = 0; i < heroes.size(); ++i)
    troop.heroes[i] = heroes[i] ? heroes[i]->getHeroId() : 0;
  return troop;
}

}  // namespace hm
