/*
 * Makes equipment pieces and works out their attributes, name and power on request. Both ways to
 * make a piece end in create, which joins a record with its table row; fromGainEntry only rewrites
 * a reply entry as such a record. A piece keeps the GameData its row came from, and rebind
 * replaces the two together. Attributes are computed anew from the row and the stage at each call,
 * so only attributeDiffer stores values: the ones it last compared with.
 */
#include "app/models/Equip.h"

#include <cmath>

#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "base/Strings.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr double kPercent = 100;
constexpr double kStagePercent = 10;  // each refine stage adds a tenth of the base value
constexpr double kHpPerPower = 24;
constexpr double kOtherPerPower = 3;
constexpr int kFirstBase = 1;
constexpr int kLastBase = 4;  // hp, attack, defence, magic defence

const EquipRow* findRow(const GameData& data, int equipId) {
  return data.content ? data.content->equipment().equip(equipId) : nullptr;
}

// Attribute ids 1 to 4 in power: hp counts a 24th, the others a third, each when above 0.
double basePower(const std::map<int, double>& values) {
  // With hp 240 and attack 30 the sum is 240 / 24 + 30 / 3 = 20.
  double power = 0;
  for (int id = kFirstBase; id <= kLastBase; ++id) {
    auto found = values.find(id);
    if (found == values.end() || found->second <= 0) continue;
    power += found->second / (id == 1 ? kHpPerPower : kOtherPerPower);
  }
  return power;
}

}  // namespace

std::shared_ptr<Equip> Equip::fromGainEntry(std::string_view entry,
                                            std::shared_ptr<const GameData> data) {
  const size_t bar = entry.find('|');
  // Without a bar, find gives npos and substr takes the whole entry, so "12 305" is piece 12 of
  // definition 305 with no enchantment and stage 0.
  const std::vector<std::string> ids = splitWords(entry.substr(0, bar));
  if (ids.size() < 2) return nullptr;
  std::string enchant;
  int stage = 0;
  if (bar != std::string_view::npos) {
    // In "12 305|E*2" the part after the bar splits into the enchantment text E and stage 2.
    const std::vector<std::string> rest = split(entry.substr(bar + 1), '*');
    if (!rest.empty()) enchant = rest[0];
    if (rest.size() > 1 && !trim(rest[1]).empty()) stage = Value(trim(rest[1])).toInt();
  }
  return create({{"id", Value(ids[0]).toInt()},
                 {"equip_id", Value(ids[1]).toInt()},
                 {"equip_enchant", enchant},
                 {"equip_stage", stage},
                 {"equip_hero", 0}},
                std::move(data));
}

std::shared_ptr<Equip> Equip::create(const Value& record, std::shared_ptr<const GameData> data) {
  if (!data) return nullptr;
  const int equipId = record["equip_id"].toInt();
  const EquipRow* row = findRow(*data, equipId);
  if (!row) return nullptr;
  std::shared_ptr<Equip> piece(new Equip());  // NOLINT: the constructor is private
  piece->data_ = std::move(data);
  // A plain pointer into the tables; it stays valid because the piece holds data_ beside it.
  piece->row_ = row;
  piece->id_ = record["id"].toInt();
  piece->equipId_ = equipId;
  piece->level_ = row->level;
  piece->star_ = row->star;
  piece->stage_ = record["equip_stage"].toInt();
  piece->enchant_ = record["equip_enchant"].text();
  piece->wearer_ = record["equip_hero"].toInt();
  piece->attributeDiffer();  // the values as built are the baseline
  return piece;
}

// The new row is looked up before anything is changed, so a failure leaves the old data and row
// paired. The baseline in oldAttribute_ stays too, so the next attributeDiffer reports what the
// new tables changed.
bool Equip::rebind(std::shared_ptr<const GameData> data) {
  const EquipRow* row = data ? findRow(*data, equipId_) : nullptr;
  if (!row) return false;
  data_ = std::move(data);
  row_ = row;
  return true;
}

// row_ needs no null check in the getters: the constructor is private, create gives no piece
// without a row, and rebind only swaps in a row it found.
int Equip::getClass() const {
  return row_->class_;
}
int Equip::getSuit() const {
  return row_->suit;
}
int Equip::getSlot() const {
  return row_->type;
}
const HeroRow* Equip::getBasicHero() const {
  if (row_->equip_hero <= 0 || !data_->heroes) return nullptr;
  return data_->heroes->hero(row_->equip_hero);
}

std::vector<AttributeValue> Equip::getAttribute() const {
  std::vector<AttributeValue> out = parseAttributeValues(row_->attribute);
  for (AttributeValue& attribute : out) {
    // Multiplied before dividing, so that 110% of 100 is 110 and not a hair above it.
    const double scaled =
        stage_ > 0 ? attribute.val * (stage_ * kStagePercent + kPercent) / kPercent : attribute.val;
    // A base of 105 at stage 3 gives 105 * (30 + 100) / 100 = 136.5, stored as 137.
    attribute.val = std::ceil(scaled);
  }
  return out;
}

// The refine stage doesn't scale enchantments; their values are taken as the text has them.
std::vector<AttributeValue> Equip::getEnchant() const {
  return parseAttributeValues(enchant_);
}

std::string Equip::getName() const {
  if (row_->class_ >= kPrefixBelowClass || !data_->texts) return row_->name;
  double strongest = 0;
  int strongestId = 0;
  for (const AttributeValue& enchantment : getEnchant()) {
    // Strictly greater, so the first of equal enchantments names the piece. When none is above 0
    // the id stays 0 and the plain name is used.
    if (enchantment.val > strongest) {
      strongest = enchantment.val;
      strongestId = enchantment.idx;
    }
  }
  if (strongestId == 0) return row_->name;
  const Value& prefixes = data_->texts->entry(TextTable::Tips, "EQUIP_NAME_BY");
  return prefixes[std::to_string(strongestId)].text() + row_->name;
}

double Equip::getPower() const {
  std::map<int, double> values;
  // Keyed by attribute id, so an id listed twice counts once, with its last value.
  for (const AttributeValue& attribute : getAttribute()) values[attribute.idx] = attribute.val;
  double power = basePower(values);
  // Enchantments add their full value whatever their attribute, without the divisors of basePower.
  for (const AttributeValue& enchantment : getEnchant()) power += enchantment.val;
  return power;
}

double Equip::getPowerInit() const {
  std::map<int, double> values;
  for (const AttributeValue& attribute : parseAttributeValues(row_->attribute)) {
    values[attribute.idx] = attribute.val;
  }
  // Uses the unscaled row, so the stage has no part in it, and rounds the base part up before the
  // enchantments: attack 10 alone gives 10 / 3, rounded up to 4.
  double power = std::ceil(basePower(values));
  for (const AttributeValue& enchantment : getEnchant()) power += enchantment.val;
  return power;
}

std::vector<AttributeValue> Equip::attributeDiffer() {
  std::vector<AttributeValue> changes;
  for (const AttributeValue& attribute : getAttribute()) {
    // An id not seen before starts at 0, so the first call reports full values. The call in create
    // uses that up, and later calls give only real changes. Being a reference, old also updates
    // the stored value below.
    double& old = oldAttribute_[attribute.idx];
    if (attribute.val == old) continue;
    changes.push_back({attribute.idx, attribute.val - old});
    old = attribute.val;
  }
  return changes;
}

}  // namespace hm
