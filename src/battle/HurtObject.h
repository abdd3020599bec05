#pragma once
// What one attack of a skill needs to hurt or heal: the slot that made it, the caster's damage
// type and live attributes, its effective attack and the percent of it the attack deals.
// Hits, projectiles, buffs and halos share one object; hits only read it.
#include <optional>
#include <vector>

#include "tables/SkillLevelRow.h"

namespace hm {

class SkillBase;
class BattleUnitBase;

enum class HurtKind { Hurt, Cure };

struct HurtObject {
  HurtKind kind = HurtKind::Hurt;
  SkillBase* skill = nullptr;
  BattleUnitBase* caster = nullptr;  // whose attribute list the damage step reads, live
  int type = 1;                      // 1 physical, 2 magic
  double damage = 0;                 // the caster's effective attack
  double hurt = 0;                   // percent of the effective attack dealt
  std::optional<HurtBonus> bonus;
  double cure = 0;               // hit points a cure object heals
  std::optional<int> hurtIndex;  // attack number; -1 for buffs and halos
};

}  // namespace hm
