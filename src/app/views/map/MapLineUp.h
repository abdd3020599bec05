#pragma once
// The heroes a map fight takes, by slot: the owned heroes of line-up 2, the one edited from
// the stage and encounter dialogs; or, while it names none the player owns (a new lord has
// saved only line-up 1), the first six owned heroes by level, then stars, both highest first,
// then hero id. The realm fields the same heroes (`CombatData::lineFrom`), so the stage
// dialog shows who will fight before any line-up is saved.
//
//   const MapLineUp line = MapLineUp::of(role());
//   if (const Hero* hero = line.at(1)) ...
#include <array>

#include "app/proxys/heroes/TroopString.h"

namespace hm {

class Hero;
class Role;

struct MapLineUp {
  static constexpr int kLineUp = 2;

  std::array<const Hero*, TroopString::kSlots> heroes{};  // by slot, from slot 1
  bool saved = false;  // false: the stand-in of the strongest heroes

  static MapLineUp of(const Role& role);
  // The hero of slot 1 to 6, or nothing.
  const Hero* at(int slot) const;
  // Hero ids by slot, 0 for an empty one.
  TroopString ids() const;
};

}  // namespace hm
