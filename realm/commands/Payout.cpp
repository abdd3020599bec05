/*
 * Turns reward text into items and gives them to the role in the context, collecting what a reply
 * has to report. Text goes through parseRewards, and each item then goes to the pay overload that
 * chooses by kind. Most kinds are handed to the resource delta, but team experience is written to
 * the role directly and tracked in addedExp_ and levelRose_ across payments. Call writeInto or
 * reply after the last payment, since they report only what has been paid by then. Enchantments
 * are rolled by a free function, so other commands can use it without a payout.
 */
#include "realm/commands/Payout.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "base/Strings.h"
#include "realm/Amounts.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// "id|enchant*stage": one piece of the equipment part of a RewardString.
std::optional<RewardItem> parseEquipEntry(std::string_view text) {
  // For "1203|5 10*2" the id is 1203, the enchantment text "5 10" and the stage 2. Without a bar,
  // find returns npos and substr takes the whole text as the id.
  const size_t bar = text.find('|');
  const int64_t id = toInteger(trim(text.substr(0, bar)), 0);
  if (id <= 0) return std::nullopt;
  RewardItem item{RewardItem::Kind::Equip, id, 1};
  if (bar != std::string_view::npos) {
    const std::string_view rest = text.substr(bar + 1);
    const size_t star = rest.find('*');
    item.enchant = std::string(rest.substr(0, star));
    if (star != std::string_view::npos) item.stage = toInteger(rest.substr(star + 1), 0);
  }
  return item;
}

}  // namespace

// Before the first semicolon stand "kind id amount" entries parted by commas; after it, equipment
// parted by colons, which leaves commas free for enchantment lists. Entries that cannot be read
// are skipped and the rest still count.
std::vector<RewardItem> parseRewards(std::string_view rewards) {
  std::vector<RewardItem> items;
  const size_t semicolon = rewards.find(';');
  for (const std::string& entry : split(rewards.substr(0, semicolon), ',')) {
    const auto values = splitWords(entry);
    if (values.size() < 3) continue;
    const int64_t kind = toInteger(values[0], 0);
    const int64_t id = toInteger(values[1], 0);
    const int64_t amount = toInteger(values[2], 0);
    // The number is cast to the enum below, so other kinds are dropped here.
    const bool known = kind == -1 || (kind >= 1 && kind <= 4);
    if (!known || amount <= 0) continue;
    items.push_back({static_cast<RewardItem::Kind>(kind), id, amount});
  }
  if (semicolon != std::string_view::npos) {
    for (const std::string& entry : split(rewards.substr(semicolon + 1), ':')) {
      if (auto item = parseEquipEntry(entry)) items.push_back(std::move(*item));
    }
  }
  return items;
}

// The result has the form "attribute value,attribute value". It is empty when the piece is
// unknown, has no pool or takes no enchantments.
std::string rollEnchant(CommandContext& context, int64_t equipId) {
  const auto& tables = context.content().tables().equipment();
  const EquipRow* row = tables.equip(static_cast<int>(equipId));
  const EnchantRow* pool = row ? tables.enchantPool(row->enchant_type) : nullptr;
  if (!pool || row->enchant_number <= 0) return {};
  std::vector<std::vector<std::string>> choices;
  for (const std::string& entry : split(pool->attribute, ',')) {
    auto values = splitWords(entry);
    // A pool entry is an attribute with its lowest and highest value; entries of another length
    // are left out.
    if (values.size() == 3) choices.push_back(std::move(values));
  }
  // Each enchantment names another attribute of the pool: drawn without putting it back.
  std::vector<std::string> rolled;
  // Stops early when the pool runs out: a piece with three enchantments and a pool of two gets
  // two.
  for (int i = 0; i < row->enchant_number && !choices.empty(); ++i) {
    const auto at =
        static_cast<size_t>(context.random.between(0, static_cast<int64_t>(choices.size()) - 1));
    // Taken out before the erase, which shifts later entries into this place.
    const std::vector<std::string> pick = std::move(choices[at]);
    choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(at));
    const int64_t low = toInteger(pick[1], 0);
    // Keeps the range from being reversed: an entry "7 10 5" always rolls 10.
    const int64_t high = std::max(low, toInteger(pick[2], 0));
    rolled.push_back(pick[0] + " " + std::to_string(context.random.between(low, high)));
  }
  return join(rolled, ",");
}

Payout::Payout(CommandContext& context) : context_(context), delta_(context) {}

void Payout::pay(std::string_view rewards, int64_t times, std::string_view reason) {
  for (const RewardItem& item : parseRewards(rewards)) pay(item, times, reason);
}

void Payout::pay(const RewardItem& item, int64_t times, std::string_view reason) {
  // Callers bound `times` by their feature's limit; a product beyond the range pays nothing.
  const auto total = checkedProduct(item.amount, times);
  if (!total) return;
  const int64_t amount = *total;
  switch (item.kind) {
    case RewardItem::Kind::Item:
      return delta_.addItem(item.id, amount);
    case RewardItem::Kind::Hero:
      // Heroes are paid one by one because the first can change what the next becomes: two of a
      // hero not yet owned give the hero, then its crystals.
      for (int64_t i = 0; i < amount; ++i) payHero(item.id);
      return;
    case RewardItem::Kind::Equip:
      // The roll sits inside the loop, so each copy gets enchantments of its own.
      for (int64_t i = 0; i < amount; ++i) {
        // A piece named without enchantments rolls its own, as a piece found anywhere does.
        const std::string enchant =
            item.enchant.empty() ? rollEnchant(context_, item.id) : item.enchant;
        delta_.addEquip(item.id, enchant, item.stage);
      }
      return;
    case RewardItem::Kind::Icon:
      return;  // a picture shown beside a reward, nothing paid
    case RewardItem::Kind::Currency:
      switch (static_cast<Currency>(item.id)) {
        case Currency::Gold:
          return delta_.addGold(amount);
        case Currency::Stone:
          return delta_.addStone(amount, reason);
        case Currency::Exp:
          return addTeamExp(amount);
        case Currency::Honor:
          return delta_.addHonor(amount);
        case Currency::Prestige:
          return delta_.addPrestige(amount);
      }
  }
}

// A hero owned already comes as its soul crystals (whose item id is the hero's).
void Payout::payHero(int64_t heroId) {
  if (delta_.addHero(heroId)) return;
  const int64_t crystals = context_.content().rules()["duplicate_hero_crystals"].integer(10);
  delta_.addItem(heroId, crystals, heroId);
}

// The row at index level - 1 holds the need of that level. With needs of 100 and 200, a level 1
// team holding 350 in total rises to level 3 with 50 left, provided the table has a third row.
void Payout::addTeamExp(int64_t exp) {
  if (exp <= 0) return;
  Roles roles(context_.store);
  const auto& levels = context_.content().tables().profile().exps();
  int64_t level = roles.number(context_.guid, "level");
  int64_t total = roles.number(context_.guid, "exp") + exp;
  int64_t points = 0;
  while (level >= 1 && level < static_cast<int64_t>(levels.size())) {
    const ExpRow& row = levels[static_cast<size_t>(level - 1)];
    if (row.team <= 0 || total < row.team) break;
    total -= row.team;
    ++level;
    // The level has already risen, so this is the row of the level just reached.
    points += levels[static_cast<size_t>(level - 1)].action_point;
    levelRose_ = true;
  }
  // At the last level the total stays one below its need, so a need of 500 keeps at most 499.
  if (level >= static_cast<int64_t>(levels.size()) && !levels.empty()) {
    total = std::min<int64_t>(total, std::max(0, levels.back().team - 1));
  }
  roles.setNumber(context_.guid, "level", level);
  roles.setNumber(context_.guid, "exp", total);
  if (points > 0) roles.add(context_.guid, "action_point", points);
  // Counts the full amount paid, including what the cap at the last level cut off.
  addedExp_ += exp;
}

void Payout::writeInto(Value& reply) const {
  delta_.writeInto(reply);
  // Without experience paid, the reply has no role_exp_ret. Otherwise the role is read afresh, so
  // the numbers show its state after all payments.
  if (addedExp_ <= 0) return;
  Roles roles(context_.store);
  reply.set("role_exp_ret", Value{{"add_exp", addedExp_},
                                  {"level", roles.number(context_.guid, "level")},
                                  {"exp", roles.number(context_.guid, "exp")},
                                  {"action_point", roles.number(context_.guid, "action_point")},
                                  {"ap_stamp", roles.number(context_.guid, "ap_stamp")},
                                  {"bUp", levelRose_}});
}

Outcome Payout::reply(Value reply) const {
  writeInto(reply);
  return Outcome::reply(std::move(reply));
}

}  // namespace hm::realm
