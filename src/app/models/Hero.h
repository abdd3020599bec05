#pragma once
// One hero the player owns: the server's hero row (`HeroRecord`: level, star, stage, skill and
// fate levels, worn pieces and skins), kept whole and changed in place by the hero services,
// joined with the hero's definition in the hero tables. It lives in the role's list, wears
// pieces of the role's equipment, and holds its place in the line-up being edited.
//
//   auto hero = std::make_shared<Hero>(role, Value{{"hero_id", 5}, {"level", 1}, {"isNew", true}});
//   role.addHero(hero);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Value.h"

namespace hm {

class Equip;
class Role;

class Hero {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kFates = 3;
  static constexpr int kSkills = 4;  // beside the main skill

  // From a HeroRecord; a record marked `isNew` (a hero the server has no row for yet) is
  // completed first as a level's fresh hero: base stars, stage 1, one skill point.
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

  // ---- Skins ----
  // Adds a skin sort unless it is owned.
  void addSkin(int sort);
  bool ownsSkin(int sort) const;
  const std::vector<int>& getSkinSorts() const { return skins_; }
  // Wears a sort when it is 0 (the default look) or owned; otherwise nothing changes.
  void setSkin(int sort);
  int getWornSkin() const { return wornSkin_; }

  // ---- Equipment ----
  const std::vector<std::shared_ptr<Equip>>& getEquipList() const { return equipment_; }
  // The first worn piece for that slot, or nothing.
  Equip* getEquip(int slot) const;
  // Puts a piece into a slot in place of another; either id may be 0.
  void changeEquip(int newId, int oldId, int slot);

  // ---- Line-up ----
  // Takes a position (1 to 6) from whoever holds it; 0 only clears this hero's.
  void setTroop(int position);
  int getTroop() const { return troop_; }

 private:
  Role& role_;
  Value record_;
  int heroId_ = 0;
  int level_ = 0;
  int troop_ = 0;
  int wornSkin_ = 0;
  std::vector<int> skins_;
  std::vector<std::shared_ptr<Equip>> equipment_;
};

}  // namespace hm
