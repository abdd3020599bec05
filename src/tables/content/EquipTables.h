#pragma once
// What the player can own besides heroes, part one: equipment definitions, the melting
// exchange's offers, star-up recipes, suits, the refine steps of each quality class, the
// enchantment pools and the equipment levels.
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Result.h"
#include "tables/content/TableFolders.h"

namespace hm {

// An equipment definition, stored under the key "id<id>".
struct EquipRow {
  int id = 0;
  std::string name;
  std::string desc;
  int icon = 0;    // "images/equip/<icon>.png"
  int type = 0;    // slot: 1 weapon, 2 helmet, 3 armour, 4 boots, 5 necklace, 6 ring
  int class_ = 0;  // `class`: quality 1 to 6
  int level = 0;
  int star = 0;
  std::string attribute;  // AttributeList; a part may hold several couples
  int suit = 0;
  int equip_hero = 0;  // the only hero that may wear it; 0 any
  int melting = 0;
  int sell_price = 0;
  int enchant_number = 0;
  int enchant_type = 0;
  int star_type = 0;
};

struct EquipMeltingRow {
  int id = 0;
  int equip_id = 0;
  int melting = 0;
  std::string desc;
};

struct EquipStarRow {
  int id = 0;
  std::string desc;
  int new_equip = 0;
  int req_equip = 0;
  int req_equip_number = 0;
};

struct EquipSuitRow {
  int id = 0;
  std::string desc;       // the suit's name
  std::string condition;  // the four members' ids
  std::string effect1;    // worn with 2 pieces
  std::string effect2;    // with 3
  std::string effect3;    // with 4
};

// The cost of refining a piece of one class from stage - 1 to `stage`.
struct EquipUpRow {
  int stage = 0;
  int req_item_number = 0;  // refine stones, item 2001
  int req_gold = 0;
  int odd = 0;  // the success odds shown, percent
};

// An enchantment pool: "attributeId lowest highest" entries joined by ",".
struct EnchantRow {
  int id = 0;
  std::string desc;
  std::string attribute;
};

struct EquipLevelRow {
  int level = 0;
  std::string name;
  int catalog = 0;       // the first region whose auction sells this level
  int enchant_type = 0;  // the pool its pieces roll from
};

class EquipTables {
 public:
  static Result<EquipTables> load(const TableFolders& folders);

  const std::vector<EquipRow>& equipment() const { return equip_; }
  const EquipRow* equip(int id) const;
  const std::vector<EquipMeltingRow>& melting() const { return melting_; }
  const EquipMeltingRow* meltingOffer(int id) const;
  const std::vector<EquipStarRow>& starRecipes() const { return star_; }
  const std::vector<EquipSuitRow>& suits() const { return suits_; }
  const EquipSuitRow* suit(int id) const;
  const std::vector<std::vector<EquipUpRow>>& refineSteps() const { return up_; }
  // The highest refine stage of a class: its number of refine rows; 0 for class 1.
  int maxStage(int class_) const;
  const EquipUpRow* refineStep(int class_, int stage) const;
  const std::vector<EnchantRow>& enchantPools() const { return enchant_; }
  const EnchantRow* enchantPool(int id) const;
  const std::vector<EquipLevelRow>& levels() const { return levels_; }

 private:
  std::vector<EquipRow> equip_;  // in table order
  std::unordered_map<int, size_t> equipIndex_;
  std::vector<EquipMeltingRow> melting_;
  std::vector<EquipStarRow> star_;
  std::vector<EquipSuitRow> suits_;
  std::vector<std::vector<EquipUpRow>> up_;
  std::vector<EnchantRow> enchant_;
  std::vector<EquipLevelRow> levels_;
};

}  // namespace hm
