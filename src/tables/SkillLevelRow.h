#pragma once
// The per-level numbers of a skill, and the description of the unit a summoning level calls up.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tables/SkillSpecs.h"

namespace hm {

class BuffRow;

// A buff or halo of a level, resolved in the buff table when the tables load.
struct BuffRef {
  const BuffRow* basic = nullptr;
  int level = 1;
};

// {who, measure, mode, scale, factor}: hurt percent points measured on a unit's state.
struct HurtBonus {
  int who = 0;
  int measure = 0;
  int mode = 0;
  double scale = 0;
  double factor = 0;
};

// {kind, mode, value}: hp (1) or anger (31) changes on each target at the hit.
struct AttributeChange {
  int kind = 0;
  int mode = 0;
  double value = 0;
};

// {who, kind, value}: effects on the caster (who 1) or its side (who 2) at the hit.
struct SideEffect {
  int who = 0;
  int kind = 0;
  double value = 0;
};

// {attributeId, value}: extra attributes; code 30 holds a status while the skill is cast.
struct Additional {
  int id = 0;
  double value = 0;
};

class BattleUnitRow {
 public:
  int getUnitId() const { return unitId_; }
  const std::string& getClassName() const { return className_; }
  int getHp() const { return hp_; }
  const std::string& getSkin() const { return skin_; }
  const std::array<int, 6>& getSkills() const { return skills_; }
  int getOpacity() const { return opacity_; }
  int getDuration() const { return duration_; }
  bool getAttacked() const { return attacked_; }
  int getKeep() const { return keep_; }
  bool getCanAttack() const { return canAttack_; }
  double getAttack() const { return attack_; }

 private:
  friend class HeroTableParser;
  int unitId_ = 0;
  std::string className_;
  int hp_ = 1;
  std::string skin_;
  std::array<int, 6> skills_{};
  int opacity_ = 0;
  int duration_ = 0;
  bool attacked_ = false;
  int keep_ = 0;
  bool canAttack_ = true;
  double attack_ = 0;
};

class SkillLevelRow {
 public:
  int getLevel() const { return level_; }
  int getChance() const { return chance_; }
  int getSkillPoint() const { return skillPoint_; }
  const std::vector<BuffRef>& getBuffs() const { return buffs_; }
  const PerAttack& getHurt() const { return hurt_; }
  const PerAttack& getInterval() const { return interval_; }
  const std::optional<BattleUnitRow>& getBattleUnit() const { return battleUnit_; }
  const std::vector<BuffRef>& getHalos() const { return halos_; }
  const PerAttack& getCure() const { return cure_; }
  const PerAttack& getBeatBack() const { return beatBack_; }
  const std::vector<Additional>& getAdditional() const { return additional_; }
  const std::optional<HurtBonus>& getBonus() const { return bonus_; }
  // Description value i (1 to 4); "" outside.
  const std::string& getDesc(int i) const;
  const std::vector<AttributeChange>& getAttribute() const { return attribute_; }
  const std::vector<SideEffect>& getEffects() const { return effects_; }
  int getRound() const { return round_; }

 private:
  friend class HeroTableParser;
  int level_ = 0;
  int chance_ = 0;
  int skillPoint_ = 0;
  std::vector<BuffRef> buffs_;
  PerAttack hurt_;
  PerAttack interval_;
  std::optional<BattleUnitRow> battleUnit_;
  std::vector<BuffRef> halos_;
  PerAttack cure_;
  PerAttack beatBack_;
  std::vector<Additional> additional_;
  std::optional<HurtBonus> bonus_;
  std::array<std::string, 4> desc_;
  std::vector<AttributeChange> attribute_;
  std::vector<SideEffect> effects_;
  int round_ = 0;
  // Buff ids as written, resolved into buffs_/halos_ once the buff table is loaded.
  std::vector<std::pair<int, int>> buffIds_;
  std::vector<std::pair<int, int>> haloIds_;
};

}  // namespace hm
