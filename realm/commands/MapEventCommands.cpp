// What the region's points hold besides fights: a mine is cut and a gold dig dug once, for the
// price of the chosen option, and a recruit takes the goods of its prestige level for
// prestige, level by level, paying each level's reward when its threshold is reached.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"
#include "realm/commands/MapCommands.h"
#include "realm/commands/MapPoints.h"
#include "realm/commands/MapProgress.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {
constexpr int kFreeDigChance = 60;  // percent
}  // namespace

// A mine's cut i costs i times the mine's price and brings its first i + 1 rewards.
Outcome cutMineFor(CommandContext& context, const RandomMineralRow& mine, int64_t sort,
                   Value reply) {
  if (sort < 1 || sort > 3) return Outcome::refuse(Refusal::UnknownPoint);
  Payout payout(context);
  const int64_t price = mine.cost * sort;
  const bool paid = mine.type == 1 ? payout.delta().spendStone(price, "mine")
                                   : payout.delta().spendGold(price * 100);
  if (!paid) {
    return Outcome::refuse(mine.type == 1 ? Refusal::NotEnoughStone : Refusal::NotEnoughGold);
  }
  for (int64_t i = 0; i <= sort && i < 4; ++i) payout.pay(mine.reward[static_cast<size_t>(i)]);
  reply.set("sort", sort);
  return payout.reply(std::move(reply));
}

// A gold dig's choice i pays its price; the free first choice may find nothing.
Outcome digFor(CommandContext& context, const RandomTreasureRow& treasure, int64_t sort, int level,
               Value reply) {
  if (sort < 1 || sort > 3) return Outcome::refuse(Refusal::UnknownPoint);
  const auto price = parseRewards(treasure.cost[static_cast<size_t>(sort - 1)]);
  Payout payout(context);
  if (!price.empty() && price.front().amount > 0) {
    const bool gold = price.front().id == 1;
    const bool paid = gold ? payout.delta().spendGold(price.front().amount)
                           : payout.delta().spendStone(price.front().amount, "gold_dig");
    if (!paid) return Outcome::refuse(gold ? Refusal::NotEnoughGold : Refusal::NotEnoughStone);
  }
  const bool found = sort > 1 || context.random.between(1, 100) <= kFreeDigChance;
  const int64_t gold = found ? MapPoints::kGoldPerLevel * level * (2 + 3 * (sort - 1)) : 0;
  payout.delta().addGold(gold);
  reply.set("sort", sort);
  reply.set("loots", gold);
  return payout.reply(std::move(reply));
}

namespace {

Outcome mineral(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested("map_id");
  const MapRandomRow* event = at ? points.eventOf(*at) : nullptr;
  const auto* mine = event && event->type == MapPoints::EventMine
                         ? context.content().tables().encounters().mineral(event->npc)
                         : nullptr;
  if (!mine) return Outcome::refuse(Refusal::UnknownPoint);
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  Outcome outcome = cutMineFor(context, *mine, context.request["sort"].integer(),
                               Value{{"catalog", at->catalog}, {"map_id", at->mapid}});
  if (!outcome.refused()) points.setOpen(*at, 1);
  return outcome;
}

Outcome treasure(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested("map_id");
  const MapRandomRow* event = at ? points.eventOf(*at) : nullptr;
  const auto* row = event && event->type == MapPoints::EventGold
                        ? context.content().tables().encounters().treasure(event->npc)
                        : nullptr;
  if (!row) return Outcome::refuse(Refusal::UnknownPoint);
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  Outcome outcome =
      digFor(context, *row, context.request["sort"].integer(), points.regionLevel(at->catalog),
             Value{{"catalog", at->catalog}, {"map_id", at->mapid}});
  if (!outcome.refused()) points.setOpen(*at, 1);
  return outcome;
}

// The prestige level a point's prestige stands at: the first level whose threshold lies above
// it, 0 when the thresholds end before.
int prestigeLevel(CommandContext& context, int64_t prestige, int64_t* threshold) {
  int level = 0;
  for (const ExpRow& row : context.content().tables().profile().exps()) {
    if (row.prestige <= 0) return 0;
    ++level;
    if (row.prestige > prestige) {
      *threshold = row.prestige;
      return level;
    }
  }
  return 0;
}

// A prestige character, or a recruit whose trial was won, takes the goods its level asks for.
Outcome recruit(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested("map_id");
  if (!at || !at->row) return Outcome::refuse(Refusal::UnknownPoint);
  const bool recruitWon = at->type == MapPoints::Recruit && at->open != 0;
  if (at->type != MapPoints::PrestigeNpc && !recruitWon) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  const auto chainId = toInteger(split(at->row->effect, ',').front(), 0);
  const auto& chains = context.content().tables().maps().recruits();
  if (chainId < 1 || chainId > static_cast<int64_t>(chains.size())) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  const auto& chain = chains[static_cast<size_t>(chainId - 1)];
  const int64_t gathered = std::max<int64_t>(0, toInteger(at->data, 0));
  int64_t threshold = 0;
  const int level = prestigeLevel(context, gathered, &threshold);
  if (level <= 0 || level > static_cast<int>(chain.size())) {
    return Outcome::refuse(Refusal::NothingToClaim);
  }
  const RecruitStepRow& step = chain[static_cast<size_t>(level - 1)];
  Payout payout(context);
  for (const RewardItem& asked : parseRewards(step.req_items)) {
    if (!payout.delta().spendItem(asked.id, asked.amount)) {
      return Outcome::refuse(Refusal::NotEnoughItems);
    }
  }
  // A hand-in never carries the prestige past the level it was asked for.
  const int64_t gain = std::max(1, step.prestige_max);
  const int64_t prestige = std::min(threshold, gathered + gain);
  points.setData(*at, std::to_string(prestige));
  Value reply{
      {"catalog", at->catalog}, {"map_id", at->mapid}, {"prestige_exp", std::to_string(prestige)}};
  if (prestige >= threshold) {
    payout.pay(step.reward, 1, "recruit");
    reply.set("loot", step.reward);
  }
  return payout.reply(std::move(reply));
}

}  // namespace

void addMapEventCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"map.mineral", mineral},
      {"map.treasure", treasure},
      {"map.recruit", recruit},
  });
}

}  // namespace hm::realm
