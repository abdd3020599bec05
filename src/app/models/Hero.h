#pragma once
// One hero the player owns: the server's hero row (`HeroRecord`: level, star, stage, skill and
// fate levels, worn pieces and skins), kept whole and changed in place by the hero services,
// joined with the hero's definition in the hero tables, looked up anew at each use so that a
// language switch shows at once. It computes the hero's fifty attributes and its power, the
// checks that light the hero badge, its relations, and what a change did to its attributes.
// It lives in the role's list, wears pieces of the role's equipment, and holds its place in
// the line-up being edited.
//
//   auto hero = std::make_shared<Hero>(role, Value{{"hero_id", 5}, {"level", 1}, {"isNew", true}});
//   const Hero::Attributes values = hero->getAttribute();   // values[2] is its attack
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Value.h"
#include "tables/content/RichSegments.h"

namespace hm {

class Equip;
class HeroRow;
class Role;
class SkillRow;
struct FateConversion;
struct FateLevelRow;
struct SkinRow;

class Hero {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kFates = 3;
  static constexpr int kSkills = 4;  // beside the main skill
  static constexpr int kAttributes = 50;
  // Values by attribute id; index 0 is unused.
  using Attributes = std::array<double, kAttributes + 1>;

  // An attribute that changed, as the hero screens show it: the difference with two decimals.
  struct Change {
    int idx = 0;
    std::string val;
    bool operator==(const Change&) const = default;
  };
  // The suit pieces worn, and what they add when two or more of one suit are worn.
  struct WornSuit {
    int id = 0;
    int times = 0;
    std::string effect;  // an attribute list; empty below two pieces
  };
  struct Relation {
    std::string name;
    RichSegments desc;
    bool met = false;  // `bR`
    int idx = 0;       // the attribute it raises, and by how much
    double val = 0;
    std::vector<int> list;  // the condition's values
    int type = 0;
  };

  // From a HeroRecord; a record marked `isNew` (a hero the server has no row for yet) is
  // completed first as a fresh hero: base stars, stage 1, one skill point.
  Hero(Role& role, Value record);

  int getHeroId() const { return heroId_; }
  int getLevel() const { return level_; }
  void updateLevel(int level, int64_t exp);
  int getStar() const { return record_["star"].toInt(); }
  int getStage() const { return record_["stage"].toInt(); }
  int getSkillPoints() const { return record_["skill_points"].toInt(); }
  // The record as the server sent it, changed in place by the hero services.
  const Value& record() const { return record_; }
  Value& mutableRecord() { return record_; }

  // ---- The definition ----
  // The hero's row, or nothing when the tables lack it.
  const HeroRow* getBasicData() const;
  // The row's name; the hero id when there is no row.
  std::string getName() const;
  int getCatalog() const;
  double getAtkRange() const;

  // ---- Skins ----
  void addSkin(int sort);
  bool ownsSkin(int sort) const;
  const std::vector<int>& getSkinSorts() const { return skins_; }
  // The owned skin of a sort, or nothing.
  const SkinRow* getSkinBySort(int sort) const;
  // Wears a sort when it is 0 (the default look) or owned; otherwise nothing changes.
  void setSkin(int sort);
  int getWornSkin() const { return wornSkin_; }
  // The skeleton and picture name: the row's skin, with "_<sort>" for a worn skin.
  std::string getSkin() const;

  // ---- Equipment ----
  const std::vector<std::shared_ptr<Equip>>& getEquipList() const { return equipment_; }
  // The first worn piece for that slot, or nothing.
  Equip* getEquip(int slot) const;
  // Puts a piece into a slot in place of another; either id may be 0.
  void changeEquip(int newId, int oldId, int slot);
  std::vector<WornSuit> getEquipSuit() const;

  // ---- Line-up ----
  // Takes a position (1 to 6) from whoever holds it; 0 only clears this hero's.
  void setTroop(int position);
  int getTroop() const { return troop_; }

  // ---- Values ----
  Attributes getAttribute() const;
  // Every attribute conversion the hero undergoes, in the order they apply.
  std::vector<FateConversion> getChangeAttribute() const;
  std::vector<const FateLevelRow*> getFateList() const;
  int64_t getPower() const;
  // The attributes that changed since the last call; the first call sets the baseline.
  const std::vector<Change>& attributeDiffer();
  const std::vector<Change>& getDiffAttribute() const { return diff_; }
  std::vector<Relation> getRelations() const;

  // ---- What the hero badge lights for ----
  bool isUpgrade() const;
  bool isUpSkill() const;
  bool isUpFate() const;

 private:
  struct Growth {
    double strength = 0, agility = 0, intelligence = 0, vitality = 0;
  };
  struct SkillSlot {
    const SkillRow* skill;
    int level;
  };
  Growth growth(const HeroRow& row) const;
  std::vector<SkillSlot> skillSlots(const HeroRow& row) const;
  int fateLevel(int fate) const;
  Relation relation(int relationId) const;
  const SkinRow* skinRow(int sort) const;  // the table's row, owned or not

  Role& role_;
  Value record_;
  int heroId_ = 0;
  int level_ = 0;
  int troop_ = 0;
  int wornSkin_ = 0;
  std::vector<int> skins_;
  std::vector<std::shared_ptr<Equip>> equipment_;
  Attributes old_{};
  std::vector<Change> diff_;
};

}  // namespace hm
