#pragma once
// Reads the positional rows of basic_heros into HeroRow, with the nested skill rows, level rows
// and summon specs. Every field is read strictly; the first malformed value stops the load with
// a message naming the file, the row and the position.
#include "tables/FieldReader.h"
#include "tables/HeroRow.h"

namespace hm {

class HeroTableParser {
 public:
  // `row` is one value of the table, a list of 40 positions.
  static HeroRow hero(const FieldReader& row);
  static SkillRow skill(const FieldReader& row, SkillCatalog catalog);
  static SkillLevelRow level(const FieldReader& row);
  static BattleUnitRow battleUnit(const FieldReader& row);

  // The nested records, shared with the buff table's skin records.
  static HitSpec hitSpec(const FieldReader& field);
  static BulletSpec bulletSpec(const FieldReader& field);
  static SkillMotion motion(const FieldReader& field);
  static SkillAudioSpec audio(const FieldReader& field);
  static EntryExitSpec entryExit(const FieldReader& field);
  static PerAttack perAttack(const FieldReader& field);
  static HitAlign align(const FieldReader& field);

  // The buff and halo references of a level, by id, for the catalog to resolve.
  static const std::vector<std::pair<int, int>>& buffIds(const SkillLevelRow& level) {
    return level.buffIds_;
  }
  static const std::vector<std::pair<int, int>>& haloIds(const SkillLevelRow& level) {
    return level.haloIds_;
  }
  static void resolve(SkillLevelRow& level, std::vector<BuffRef> buffs,
                      std::vector<BuffRef> halos) {
    level.buffs_ = std::move(buffs);
    level.halos_ = std::move(halos);
  }
  static std::vector<SkillLevelRow>& levels(SkillRow& skill) { return skill.levels_; }
  static std::array<std::optional<SkillRow>, 6>& slots(HeroRow& hero) { return hero.skills_; }
};

}  // namespace hm
