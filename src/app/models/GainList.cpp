/*
 * Looks up the name, description, picture and frame of each gain and appends an entry, so entries
 * keep the order of the calls. Hero ids also go to a second list, filled by hero gains and by
 * items that bring a hero. writeInto copies both lists into a result and leaves the collected
 * gains as they were.
 */
#include "app/models/GainList.h"

#include <string>

#include "app/frame/TextTables.h"
#include "app/models/Equip.h"
#include "app/models/GameData.h"
#include "app/models/RewardEntry.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

struct CurrencyLook {
  const char* name;
  const char* desc;
  int quality;
};

CurrencyLook lookOf(GainCurrency currency) {
  switch (currency) {
    case GainCurrency::Gold:
      return {"GOLD", "GOLD_DESC", 4};
    case GainCurrency::Stone:
      return {"STONE", "STONE_DESC", 4};
    case GainCurrency::Honor:
      return {"HONOR", "HONOR_DESC", 4};
    case GainCurrency::Prestige:
      return {"PRESTIGE", "PRESTIGE_DESC", 4};
    // Leaves the switch for the shared return below, so a value outside the enum would get the
    // same look.
    case GainCurrency::Exp:
      break;
  }
  return {"EXP", "EXP", 3};
}

}  // namespace

void GainList::currency(GainCurrency currency, int64_t amount) {
  const CurrencyLook look = lookOf(currency);
  // Currency ids are negative and the picture lookup takes the positive number: Honor is -4 in the
  // entry and 4 in the lookup.
  const int id = static_cast<int>(currency);
  GainedItemEntry entry{.type = GainType::Currency,
                        .id = id,
                        .url = std::string(currencyPicture(-id)),
                        .quality = look.quality,
                        .amount = amount};
  // Without text tables the gain is still listed, with an empty name and description.
  if (data_.texts) {
    entry.name = data_.texts->tip(look.name);
    entry.desc = data_.texts->tip(look.desc);
  }
  entries_.push_back(std::move(entry));
}

void GainList::item(int itemId, int64_t amount, int fromHero) {
  const ItemRow* row = data_.content ? data_.content->items().item(itemId) : nullptr;
  // Returns before heroes_ is touched, so an unknown item doesn't list its hero either.
  if (!row) return;
  entries_.push_back({.type = GainType::Item,
                      .id = itemId,
                      .name = row->name,
                      .desc = row->desc,
                      .url = "images/items/" + std::to_string(row->icon) + ".png",
                      .quality = row->class_,
                      .amount = amount,
                      .heroId = fromHero});
  if (fromHero != 0) heroes_.push_back(fromHero);
}

void GainList::equipment(const Equip& piece) {
  const EquipRow& row = piece.getBasicData();
  // The id is that of the definition, not of the owned piece, and each call stands for one piece,
  // hence amount 1. The texts are copied, so later changes to the piece don't reach the entry.
  entries_.push_back({.type = GainType::Equipment,
                      .id = piece.getEquipId(),
                      .name = piece.getName(),
                      .desc = row.desc,
                      .url = "images/equip/" + std::to_string(row.icon) + ".png",
                      .quality = piece.getClass(),
                      .amount = 1,
                      .stage = piece.getStage()});
}

void GainList::hero(int heroId) {
  // Unlike an unknown item, a hero missing from the tables is still listed: the entry keeps its
  // id, empty texts and the default quality 1.
  GainedItemEntry entry{.type = GainType::Hero, .id = heroId, .amount = 1, .heroId = heroId};
  if (auto facts = heroFacts(data_, heroId)) {
    entry.name = facts->name;
    entry.desc = facts->desc;
    entry.url = "images/heros/" + facts->skin + ".png";
    entry.quality = facts->basicStar;
  }
  entries_.push_back(std::move(entry));
  heroes_.push_back(heroId);
}

void GainList::writeInto(Value& retval) const {
  // Each key is set only when its list has something, so a reader must cope with either one
  // missing. With no gains retval isn't touched at all.
  if (entries_.empty() && heroes_.empty()) return;
  if (!entries_.empty()) {
    Value list = Value::list();
    for (const GainedItemEntry& entry : entries_) list.push(entry.toValue());
    retval.set("item_list", std::move(list));
  }
  if (!heroes_.empty()) {
    Value list = Value::list();
    for (int heroId : heroes_) list.push(heroId);
    retval.set("get_hero_list", std::move(list));
  }
}

}  // namespace hm
