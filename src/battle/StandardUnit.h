#pragma once
// The attribute list of a unit at a level, worked out from its hero row alone: what the realm
// gives NPC soldiers and bosses of its stages, and what tests and the balance check give any
// unit. Owned heroes get theirs from the hero model, with stars, stages, equipment and fates.
#include <array>

#include "battle/BattleRecord.h"

namespace hm {

class HeroRow;

struct StandardUnit {
  // A unit record of the row at `level`, with every learnt skill at `skillLevel` (the normal
  // attack at level 1 unless the row's attack has more levels) and the given record index.
  static BattleUnitRecord record(const HeroRow& row, int level, int index, int skillLevel = 1);
  // Its four stats at a level: strength, agility, intelligence, vitality.
  static std::array<double, 4> stats(const HeroRow& row, int level);
};

}  // namespace hm
