#pragma once
// One equipment piece the player owns: the server's row (`EquipRecord`: piece id, definition,
// refine stage, enchantments, wearer) joined with its definition in `basic_equip`. It
// computes the piece's attributes (each refine stage adds a tenth of the base), its name
// with the prefix of its strongest enchantment, and its power. Pieces live in the role's
// list and are shared with the heroes that wear them.
//
//   auto piece = Equip::create(record, data);    // nothing for a definition without a row
//   for (const AttributeValue& a : piece->getAttribute()) show(a.idx, a.val);
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/AttributeList.h"
#include "base/Value.h"

namespace hm {

struct EquipRow;
class HeroRow;
struct GameData;

class Equip {
 public:
  // Enchantments show as reward-like entries of this frame.
  static constexpr int kEnchantQuality = 3;
  // Prefixes name a piece below this class only.
  static constexpr int kPrefixBelowClass = 5;

  // From an EquipRecord {id, equip_id, equip_stage, equip_enchant, equip_hero}; nothing when
  // the definition has no row.
  static std::shared_ptr<Equip> create(const Value& record, std::shared_ptr<const GameData> data);
  // From one entry of a reply's `inc_equip`: "pieceId equipId|enchantment*stage", in the bag;
  // the stage is 0 when "*" or what follows it is missing. Nothing for a malformed entry.
  static std::shared_ptr<Equip> fromGainEntry(std::string_view entry,
                                              std::shared_ptr<const GameData> data);

  int getId() const { return id_; }
  int getEquipId() const { return equipId_; }
  int getLevel() const { return level_; }
  int getStar() const { return star_; }
  int getStage() const { return stage_; }
  void setStage(int stage) { stage_ = stage; }
  const std::string& getEnchantText() const { return enchant_; }
  // The hero id of the wearer; 0 in the bag.
  int getWearer() const { return wearer_; }
  void setWearer(int heroId) { wearer_ = heroId; }

  const EquipRow& getBasicData() const { return *row_; }
  int getClass() const;
  int getSuit() const;
  int getSlot() const;  // the row's `type`
  // The row of the hero an exclusive piece is made for; nothing for a piece any hero may wear
  // or a hero the tables lack.
  const HeroRow* getBasicHero() const;

  // The row's attributes scaled by the stage and rounded up, in text order.
  std::vector<AttributeValue> getAttribute() const;
  std::vector<AttributeValue> getEnchant() const;
  std::string getName() const;
  // Not rounded: a quarter of a power point counts in a hero's total.
  double getPower() const;
  double getPowerInit() const;
  // The attributes that changed since the last call, as new minus old.
  std::vector<AttributeValue> attributeDiffer();

  // Takes a newly loaded set of tables (a language switch); false when the definition is
  // gone from it, and the piece keeps the rows it had.
  bool rebind(std::shared_ptr<const GameData> data);

 private:
  Equip() = default;

  std::shared_ptr<const GameData> data_;
  const EquipRow* row_ = nullptr;
  int id_ = 0;
  int equipId_ = 0;
  int level_ = 0;
  int star_ = 0;
  int stage_ = 0;
  std::string enchant_;
  int wearer_ = 0;
  std::map<int, double> oldAttribute_;
};

}  // namespace hm
