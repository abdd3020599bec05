// The shop family: the general shop (with the goods of every map shop), the arena, society
// and guild coin shops, the equipment exchange shop and the equipment chest draw. Each shop's
// goods are drawn per role from the realm's pools, one good per slot, and restocked at the
// shop's hours (the general shop at 9, 12, 18 and 21, the coin shops at 21); a paid refresh
// draws them again at a price that rises with the day's refreshes. Every price, gate and cap
// is checked here.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/ShopPrices.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int64_t kGeneral = 1;
constexpr int64_t kShopPointType = 6;  // a map point that opens its region's shop

const Value& shopRules(const CommandContext& context) {
  return context.content().rules()["shops"];
}

// The slot rows of a shop number, or nothing.
const std::vector<ShopSlotRow>* slotRows(const CommandContext& context, int64_t shop) {
  const ShopTables& tables = context.content().tables().shops();
  switch (shop) {
    case 1:
      return &tables.shop();
    case 2:
      return &tables.slots(SlotShop::Arena);
    case 3:
      return &tables.slots(SlotShop::Association);
    case 4:
      return &tables.slots(SlotShop::Guild);
    default:
      return nullptr;
  }
}

const char* poolName(int64_t shop, const ShopSlotRow& row) {
  switch (shop) {
    case 2:
      return "arena";
    case 3:
      return "association";
    case 4:
      return "guild";
    default:
      return row.type == ShopSlotType::MapShop ? "map" : "general";
  }
}

// The start of the stock period that holds now: the last restock hour passed.
int64_t stockPeriod(const CommandContext& context, int64_t shop) {
  const Value& rules = shopRules(context);
  if (shop != kGeneral) {
    return context.clock().lastLocalHour(context.now(),
                                         static_cast<int>(rules["coin_restock_hour"].integer()));
  }
  int64_t latest = 0;
  for (const Value& hour : rules["restock_hours"].items()) {
    latest = std::max(
        latest, context.clock().lastLocalHour(context.now(), static_cast<int>(hour.integer())));
  }
  return latest;
}

// Draws a new good for every slot of the shop. Slots that show together (one pool, one
// condition: a region's map shop, say) take different goods until their pool runs out.
void restock(CommandContext& context, int64_t shop) {
  const auto* rows = slotRows(context, shop);
  context.store.prepare("DELETE FROM shop_goods WHERE guid = ? AND shop = ?")
      .with(context.guid, shop)
      .run();
  std::map<std::string, std::vector<bool>> drawn;
  for (const ShopSlotRow& row : *rows) {
    const char* name = poolName(shop, row);
    const Value& pool = shopRules(context)["goods"][name];
    if (pool.empty()) continue;
    std::vector<bool>& taken = drawn[std::string(name) + "/" + row.condition];
    taken.resize(pool.size(), false);
    const auto draw = [&] {
      std::vector<int64_t> weights;
      for (size_t i = 0; i < pool.size(); ++i) {
        weights.push_back(taken[i] ? 0 : pool[i][4].integer());
      }
      return context.random.weighted(weights);
    };
    int pick = draw();
    if (pick < 0) {  // every good of the pool is out once: the pool starts again
      taken.assign(pool.size(), false);
      pick = draw();
    }
    if (pick < 0) continue;
    taken[static_cast<size_t>(pick)] = true;
    const Value& good = pool[static_cast<size_t>(pick)];
    context.store
        .prepare(
            "INSERT INTO shop_goods (guid, shop, slot, type, item_id, amount, sell) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .with(context.guid, shop, static_cast<int64_t>(row.id), good[0].integer(),
              good[1].integer(), good[2].integer(), good[3].text())
        .run();
  }
  context.store
      .prepare(
          "INSERT INTO shop_stock (guid, shop, period) VALUES (?, ?, ?) "
          "ON CONFLICT (guid, shop) DO UPDATE SET period = excluded.period")
      .with(context.guid, shop, stockPeriod(context, shop))
      .run();
}

// Restocks the shop when its list is from an earlier period (or was never drawn).
void stockUp(CommandContext& context, int64_t shop) {
  auto st = context.store.prepare("SELECT period FROM shop_stock WHERE guid = ? AND shop = ?");
  st.with(context.guid, shop);
  if (!st.step() || st.integer(0) < stockPeriod(context, shop)) restock(context, shop);
}

Value goodsList(CommandContext& context, int64_t shop) {
  stockUp(context, shop);
  auto st = context.store.prepare(
      "SELECT slot, type, item_id, amount, sell, buy FROM shop_goods WHERE guid = ? AND shop = ? "
      "ORDER BY slot");
  st.with(context.guid, shop);
  Value list = Value::list();
  while (st.step()) {
    list.push(Value{{"shop_id", st.integer(0)},
                    {"type", st.integer(1)},
                    {"item_id", st.integer(2)},
                    {"amount", st.integer(3)},
                    {"sell", st.text(4)},
                    {"buy", st.integer(5)}});
  }
  return list;
}

// A coin shop's number from the request's `type`, or nothing.
std::optional<int64_t> coinShop(const CommandContext& context) {
  const int64_t type = context.request["type"].integer();
  if (type < 2 || type > 4) return std::nullopt;
  return type;
}

int64_t vipLevel(const CommandContext& context) {
  const int64_t exp = Roles(context.store).number(context.guid, "vip_exp");
  int64_t level = 0;
  for (const VipDataRow& row : context.content().tables().shops().vipData()) {
    if (row.exp <= exp) level = row.level;
  }
  return level;
}

bool pointOpen(CommandContext& context, int64_t catalog, int64_t mapid) {
  auto st = context.store.prepare(
      "SELECT 1 FROM map_points WHERE guid = ? AND catalog = ? AND map_id = ? AND open = 1");
  st.with(context.guid, catalog, mapid);
  return st.step();
}

bool regionShopOpen(CommandContext& context, int64_t catalog) {
  auto st = context.store.prepare(
      "SELECT 1 FROM map_points WHERE guid = ? AND catalog = ? AND type = ? AND open = 1");
  st.with(context.guid, catalog, kShopPointType);
  return st.step();
}

// Whether the role may buy from a slot: its VIP level, its opened map point, or its region's
// opened shop.
bool slotOpen(CommandContext& context, const ShopSlotRow& row) {
  switch (row.type) {
    case ShopSlotType::Vip:
      return vipLevel(context) >= toInteger(row.condition, 0);
    case ShopSlotType::MapShop:
      return regionShopOpen(context, toInteger(row.condition, 0));
    case ShopSlotType::General: {
      const auto parts = split(row.condition, ',');
      if (parts.size() != 2) return true;
      return pointOpen(context, toInteger(parts[0], 0), toInteger(parts[1], 0));
    }
  }
  return false;
}

const ShopSlotRow* slotRow(const CommandContext& context, int64_t shop, int64_t slot) {
  const auto* rows = slotRows(context, shop);
  if (!rows) return nullptr;
  const auto at = std::find_if(rows->begin(), rows->end(),
                               [slot](const ShopSlotRow& row) { return row.id == slot; });
  return at == rows->end() ? nullptr : &*at;
}

// Buys the good of a slot: gated, unbought, paid by its price, given.
Outcome buyFrom(CommandContext& context, int64_t shop, int64_t slot) {
  const ShopSlotRow* row = slotRow(context, shop, slot);
  if (!row) return Outcome::refuse(Refusal::UnknownOffer);
  stockUp(context, shop);
  auto st = context.store.prepare(
      "SELECT type, item_id, amount, sell, buy FROM shop_goods "
      "WHERE guid = ? AND shop = ? AND slot = ?");
  st.with(context.guid, shop, slot);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownOffer);
  const int64_t type = st.integer(0), itemId = st.integer(1), amount = st.integer(2);
  const std::string sell = st.text(3);
  if (st.integer(4) != 0) return Outcome::refuse(Refusal::OfferTaken);
  // A VIP slot of a coin shop only sorts first; the VIP gate is the general shop's.
  if (shop == kGeneral && !slotOpen(context, *row)) return Outcome::refuse(Refusal::SlotLocked);

  Payout payout(context);
  if (const auto refusal = payPrice(payout.delta(), sell, "shop")) return Outcome::refuse(*refusal);
  payout.pay(RewardItem{static_cast<RewardItem::Kind>(type), itemId, amount}, 1, "shop");
  context.store.prepare("UPDATE shop_goods SET buy = 1 WHERE guid = ? AND shop = ? AND slot = ?")
      .with(context.guid, shop, slot)
      .run();
  return payout.reply(Value{{"shop_id", slot}});
}

Outcome getInfo(CommandContext& context) {
  return Outcome::reply(Value{{"list", goodsList(context, kGeneral)}});
}

Outcome getOtherShop(CommandContext& context) {
  const auto shop = coinShop(context);
  if (!shop) return Outcome::refuse(Refusal::UnknownOffer);
  return Outcome::reply(Value{{"type", *shop}, {"list", goodsList(context, *shop)}});
}

Outcome buy(CommandContext& context) {
  return buyFrom(context, kGeneral, context.request["id"].integer());
}

Outcome buyOtherShop(CommandContext& context) {
  const auto shop = coinShop(context);
  if (!shop) return Outcome::refuse(Refusal::UnknownOffer);
  return buyFrom(context, *shop, context.request["id"].integer());
}

// A shop point of a held region opens; the general list comes back with it.
Outcome openShop(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  const int64_t mapid = context.request["mapid"].integer();
  auto st = context.store.prepare(
      "SELECT type FROM map_points WHERE guid = ? AND catalog = ? AND map_id = ?");
  st.with(context.guid, catalog, mapid);
  if (!st.step() || st.integer(0) != kShopPointType) return Outcome::refuse(Refusal::UnknownPoint);
  context.store
      .prepare("UPDATE map_points SET open = 1 WHERE guid = ? AND catalog = ? AND map_id = ?")
      .with(context.guid, catalog, mapid)
      .run();
  return Outcome::reply(
      Value{{"catalog", catalog}, {"mapid", mapid}, {"list", goodsList(context, kGeneral)}});
}

// The day's refresh counts of the four shops, "n1 n2 n3 n4".
std::vector<int64_t> refreshCounts(CommandContext& context) {
  std::vector<int64_t> counts;
  for (const std::string& n :
       split(Roles(context.store).text(context.guid, "shop_refresh_times"), ' ')) {
    counts.push_back(std::max<int64_t>(0, toInteger(n, 0)));
  }
  counts.resize(4, 0);
  return counts;
}

Outcome refreshShop(CommandContext& context) {
  const int64_t shop = context.request["index"].integer();
  if (!slotRows(context, shop)) return Outcome::refuse(Refusal::UnknownOffer);
  std::vector<int64_t> counts = refreshCounts(context);
  int64_t& done = counts[static_cast<size_t>(shop - 1)];
  if (done >= context.config()["shop_refresh_times"].integer()) {
    return Outcome::refuse(Refusal::RefreshesUsed);
  }
  const int64_t base =
      context.config()["shop_refresh_req"][static_cast<size_t>(shop - 1)].integer();
  Payout payout(context);
  if (!payout.delta().spendStone(refreshPrice(base, done), "shop_refresh")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  ++done;
  std::vector<std::string> texts;
  texts.reserve(counts.size());
  for (int64_t n : counts) texts.push_back(std::to_string(n));
  const std::string joined = join(texts, " ");
  Roles(context.store).setText(context.guid, "shop_refresh_times", joined);
  restock(context, shop);
  return payout.reply(
      Value{{"index", shop}, {"shop_refresh_times", joined}, {"list", goodsList(context, shop)}});
}

// The chest draw: the day's first single draw is free, then keys pay, then diamonds.
Outcome equipTwisted(CommandContext& context) {
  const int64_t times = context.request["times"].integer();
  if (times != 1 && times != 10) return Outcome::refuse(Refusal::UnknownDraw);
  Roles roles(context.store);
  const int64_t counter = roles.number(context.guid, "equip_twisted");
  const int64_t key = shopRules(context)["twisted_key"].integer();
  const Value& prices = context.config()["twisted_equip_req"];
  Payout payout(context);
  const bool free = times == 1 && counter == 0;
  if (!free && !payout.delta().spendItem(key, times)) {
    const int64_t price = prices[times == 1 ? 0 : 1].integer();
    if (!payout.delta().spendStone(price, "equip_twisted")) {
      return Outcome::refuse(Refusal::NotEnoughStone);
    }
  }
  const Value& pool = shopRules(context)["twisted"];
  std::vector<int64_t> weights;
  for (const Value& prize : pool.items()) weights.push_back(prize[1].integer());
  for (int64_t i = 0; i < times; ++i) {
    payout.pay(pool[static_cast<size_t>(context.random.weighted(weights))][0].text(), 1, "shop");
  }
  roles.setNumber(context.guid, "equip_twisted", counter + times);
  return payout.reply(Value{{"equip_twisted", counter + times}});
}

// A good of the exchange shop: always in stock, paid by its price.
Outcome buyEquip(CommandContext& context) {
  const int64_t id = context.request["id"].integer();
  const auto& rows = context.content().tables().shops().shopList();
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [id](const ShopListRow& good) { return good.id == id; });
  if (row == rows.end()) return Outcome::refuse(Refusal::UnknownOffer);
  Payout payout(context);
  if (const auto refusal = payPrice(payout.delta(), row->sell, "shop")) {
    return Outcome::refuse(*refusal);
  }
  payout.pay(RewardItem{static_cast<RewardItem::Kind>(row->type), row->item_id, row->amount}, 1,
             "shop");
  return payout.reply(Value{{"id", id}});
}

}  // namespace

void addShopCommands(RealmSetup& setup) {
  setup.schema.push_back({"shops_1",
                          "CREATE TABLE shop_goods ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  shop INTEGER NOT NULL, slot INTEGER NOT NULL,"
                          "  type INTEGER NOT NULL, item_id INTEGER NOT NULL,"
                          "  amount INTEGER NOT NULL, sell TEXT NOT NULL,"
                          "  buy INTEGER NOT NULL DEFAULT 0,"
                          "  PRIMARY KEY (guid, shop, slot));"
                          "CREATE TABLE shop_stock ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  shop INTEGER NOT NULL, period INTEGER NOT NULL,"
                          "  PRIMARY KEY (guid, shop));"});
  setup.commands.addSignedIn({
      {"shop.getInfo", getInfo},
      {"shop.buy", buy},
      {"shop.buy_other_shop", buyOtherShop},
      {"shop.getOtherShop", getOtherShop},
      {"shop.open_shop", openShop},
      {"shop.equip_twisted", equipTwisted},
      {"shop.refresh_shop", refreshShop},
      {"shop.buy_equip", buyEquip},
  });
}

}  // namespace hm::realm
