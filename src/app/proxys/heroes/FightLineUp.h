#pragma once
// The heroes a saved line-up names, by slot: the owned ones, an empty slot for 0 or a hero no
// longer owned. A line-up never saved is the empty one, "0 0 0 0 0 0": screens show it empty
// until the player places heroes in the troop editor.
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
  bool saved = false;  // whether it names any hero the player owns

  static FightLineUp of(const Role& role, int lineUp);
  // The hero of slot 1 to 6, or nothing.
  const Hero* at(int slot) const;
  // Hero ids by slot, 0 for an empty one.
  TroopString ids() const;
};

}  // namespace hm
