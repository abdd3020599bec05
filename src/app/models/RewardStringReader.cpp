/*
 * Turns a reward string into display entries, in the order written. `read` cuts the text into
 * plain rewards and equipment pieces, and `entry` fills each through the helper for its type,
 * using the content and text tables. A helper that finds no row returns early, so the entry keeps
 * its type, id and amount but has no name or picture. For example, "1 7 5,3 1 200;40|0*2" yields 5
 * of item 7, 200 of currency 1 and equipment 40 at stage 2.
 */
#include "app/models/RewardStringReader.h"

#include <string>

#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "base/Strings.h"
#include "base/Value.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

// The text keys and frames of the currencies, by id.
struct CurrencyLook {
  const char* name;
  int quality;
};
// Indexed by currency id less one, so the order must follow the ids. A new currency also needs its
// pictures in `currencyPicture` and `smallCurrencyPicture`, which return nothing for ids they do
// not know.
constexpr CurrencyLook kCurrencies[] = {
    {"GOLD", 4}, {"STONE", 4}, {"EXP", 3}, {"HONOR", 3}, {"PRESTIGE", 3}};
// The frames of the small icons, by id.
constexpr int kSmallIconQuality[] = {4, 4, 3};

std::string amountText(int64_t amount) {
  return std::to_string(amount);
}

}  // namespace

std::vector<RewardEntry> RewardStringReader::read(std::string_view text) const {
  std::vector<RewardEntry> out;
  const std::vector<std::string> sections = split(text, ';');
  // The first section may be blank, which lets a string carry equipment alone, after a leading
  // ";".
  if (!sections.empty() && !trim(sections[0]).empty()) {
    for (const std::string& part : split(sections[0], ',')) {
      const std::vector<std::string> values = splitWords(part);
      // Type and id are required and a shorter part is dropped; a missing amount becomes 0.
      if (values.size() < 2) continue;
      const int64_t amount = values.size() > 2 ? Value(values[2]).integer() : 0;
      out.push_back(entry(Value(values[0]).toInt(), Value(values[1]).toInt(), amount));
    }
  }
  if (sections.size() > 1) {
    for (const std::string& part : split(sections[1], ':')) {
      const size_t bar = part.find('|');
      // A part without the bar is no equipment piece and is skipped, which also covers an empty
      // section.
      if (bar == std::string::npos) continue;
      // Each piece here stands for one, so two of the same equipment give two entries. Type 4 in
      // the first section takes its own amount instead and stays at stage 0.
      RewardEntry piece = entry(static_cast<int>(RewardType::Equipment),
                                Value(trim(part.substr(0, bar))).toInt(), 1);
      const std::vector<std::string> rest = split(std::string_view(part).substr(bar + 1), '*');
      // Only the number after the first "*" is used; without it the stage stays 0.
      if (rest.size() > 1 && !trim(rest[1]).empty()) piece.stage = Value(trim(rest[1])).toInt();
      out.push_back(std::move(piece));
    }
  }
  return out;
}

RewardEntry RewardStringReader::entry(int type, int id, int64_t amount) const {
  RewardEntry out{.type = type, .itemId = id, .amount = amount};
  // There is no default on purpose of the data: an unknown type passes through with empty texts
  // and frame 1.
  switch (static_cast<RewardType>(type)) {
    case RewardType::Item:
      fillItem(out);
      break;
    case RewardType::Hero:
      fillHero(out);
      break;
    case RewardType::Currency:
      fillCurrency(out);
      break;
    case RewardType::SmallIcon:
      fillSmallIcon(out);
      break;
    case RewardType::Equipment:
      fillEquipment(out);
      break;
  }
  return out;
}

// An item's name has a blank on both sides of the "x"; every other name only after it.
void RewardStringReader::fillItem(RewardEntry& entry) const {
  const ItemRow* row = data_.content ? data_.content->items().item(entry.itemId) : nullptr;
  if (!row) return;
  entry.namePure = row->name;
  entry.name = row->name + " x " + amountText(entry.amount);
  entry.url = "images/items/" + std::to_string(row->icon) + ".png";
  entry.quality = row->class_;
}

void RewardStringReader::fillHero(RewardEntry& entry) const {
  const auto hero = heroFacts(data_, entry.itemId);
  if (!hero) return;
  entry.namePure = hero->name;
  entry.name = hero->name + "x " + amountText(entry.amount);
  entry.url = "images/heros/" + hero->skin + ".png";
  // A hero's frame follows its base stars, where items and equipment use their row's class.
  entry.quality = hero->basicStar;
}

void RewardStringReader::fillCurrency(RewardEntry& entry) const {
  // The range check must come before the lookup, as id 0 would index -1.
  if (entry.itemId < 1 || entry.itemId > static_cast<int>(std::size(kCurrencies))) return;
  const CurrencyLook& look = kCurrencies[entry.itemId - 1];
  // Without text tables the pure name is empty and the full name is just "x 200".
  entry.namePure = data_.texts ? data_.texts->tip(look.name) : std::string();
  entry.name = entry.namePure + "x " + amountText(entry.amount);
  entry.url = std::string(currencyPicture(entry.itemId));
  entry.urlSmall = std::string(smallCurrencyPicture(entry.itemId));
  entry.quality = look.quality;
}

// Small icons get no name and no large picture; a caller has only `urlSmall` and the amount to
// show.
void RewardStringReader::fillSmallIcon(RewardEntry& entry) const {
  if (entry.itemId < 1 || entry.itemId > static_cast<int>(std::size(kSmallIconQuality))) return;
  entry.urlSmall = std::string(smallIconPicture(entry.itemId));
  entry.quality = kSmallIconQuality[entry.itemId - 1];
}

void RewardStringReader::fillEquipment(RewardEntry& entry) const {
  const EquipRow* row = data_.content ? data_.content->equipment().equip(entry.itemId) : nullptr;
  if (!row) return;
  entry.namePure = row->name;
  entry.name = row->name + "x " + amountText(entry.amount);
  entry.url = "images/equip/" + std::to_string(row->icon) + ".png";
  entry.quality = row->class_;
}

}  // namespace hm
