#pragma once
// One row of the hero table basic_heros: a hero the player collects, a summoned unit, a boss or
// an NPC unit, with its texts, asset name, six skill slots, base attributes and growth,
// formation row, attack range, figure size, entry and exit motion, relations and fates.
#include <array>
#include <optional>
#include <string>

#include "tables/SkillRow.h"
#include "tables/SkillSpecs.h"

namespace hm {

struct FigureSize {
  double width = 0;
  double height = 0;
};

class HeroRow {
 public:
  int getId() const { return id_; }
  const std::string& getName() const { return name_; }
  int getGender() const { return gender_; }
  double getAgiUp() const { return agiUp_; }
  const std::string& getDesc() const { return desc_; }
  const std::string& getSkin() const { return skin_; }
  int getBasicStar() const { return basicStar_; }
  int getChipId() const { return chipId_; }
  int getCatalog() const { return catalog_; }
  double getStrUp() const { return strUp_; }
  int getInt() const { return int_; }
  double getIntUp() const { return intUp_; }
  int getAgi() const { return agi_; }
  int getHurtType() const { return hurtType_; }
  int getStr() const { return str_; }
  int getType() const { return type_; }
  // Skill slots: nothing for an empty slot.
  const SkillRow* getMainSkill() const { return slot(0); }
  const SkillRow* getSkillByIndex(int i) const { return i >= 1 && i <= 4 ? slot(i) : nullptr; }
  const SkillRow* getAttack() const { return slot(5); }
  // Slot 0 main, 1 to 4 skills 1 to 4, 5 normal attack.
  const SkillRow* slot(int index) const;
  int getVit() const { return vit_; }
  double getVitUp() const { return vitUp_; }
  int getRelation(int i) const { return i >= 1 && i <= 4 ? relations_[i - 1] : 0; }
  int getUpType() const { return upType_; }
  double getAtkRange() const { return atkRange_; }
  const EntryExitSpec& getInOutAnimation() const { return inOut_; }
  const FigureSize& getSize() const { return size_; }
  int getFate(int i) const { return i >= 1 && i <= 6 ? fates_[i - 1] : 0; }
  int getList() const { return list_; }
  int getInFrame() const { return inFrame_; }

 private:
  friend class HeroTableParser;
  // Grouped by size, so that the row carries no padding.
  double agiUp_ = 0;
  double strUp_ = 0;
  double intUp_ = 0;
  double vitUp_ = 0;
  double atkRange_ = 0;
  FigureSize size_;
  std::string name_;
  std::string desc_;
  std::string skin_;
  std::array<std::optional<SkillRow>, 6> skills_;
  EntryExitSpec inOut_;
  int id_ = 0;
  int gender_ = 0;
  int basicStar_ = 1;
  int chipId_ = 0;
  int catalog_ = 1;
  int int_ = 0;
  int agi_ = 0;
  int hurtType_ = 1;
  int str_ = 0;
  int vit_ = 0;
  std::array<int, 4> relations_{};
  int upType_ = 0;
  std::array<int, 6> fates_{};
  int list_ = 0;
  int inFrame_ = 0;
  int type_ = 1;
};

}  // namespace hm
