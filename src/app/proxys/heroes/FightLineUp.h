#pragma once
// The heroes a fight of a saved line-up takes, by slot: the owned heroes the line-up names; or,
// while it names none the player owns (a new lord has saved only line-up 1), the first six
// owned heroes by level, then stars, both highest first, then hero id. The realm fields the
// same heroes (`CombatData::lineFrom`), so every screen that shows a line-up shows who will
// fight before one is saved.
//
//   const FightLineUp line = FightLineUp::of(role(), 2);
//   if (const Hero* hero = line.at(1)) ...
#include <array>

#include "app/proxys/heroes/TroopString.h"

namespace hm {

class Hero;
class Role;

struct FightLineUp {
  // The line-up that map, challenge, boss and door fights take.
  static constexpr int kMapLineUp = 2;

  std::array<const Hero*, TroopString::kSlots> heroes{};  // by slot, from slot 1
  bool saved = false;  // false: the stand-in of the strongest heroes

  static FightLineUp of(const Role& role, int lineUp);
  // The hero of slot 1 to 6, or nothing.
  const Hero* at(int slot) const;
  // Hero ids by slot, 0 for an empty one.
  TroopString ids() const;
};

}  // namespace hm
