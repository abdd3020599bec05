// The diamond mall of the activities: six offers of orange pieces a little above the role's
// level, each in a stock of its own that restocks four times a day (or on a paid refresh), and
// every hero skin at its sale price.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/ActivityWindow.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

namespace hm::realm {

namespace {

constexpr int64_t kShopOffers = 6;
// Each hour here becomes a daily reset of its own in addDiamondMallCommands, so a change to this
// list moves the restocks without other edits.
constexpr int kShopRestockHours[] = {9, 12, 18, 21};
constexpr int64_t kShopStock = 20;
constexpr int64_t kShopRefreshStone = 50;  // when the shop's activity names no price
// The price of an offer grows with its piece: a level 40 piece sells for 40 * 10 = 400 stone.
constexpr int64_t kStonePerLevel = 10;
constexpr int kOrangeClass = 5;
constexpr int64_t kSkinPrice = 300;
// This is the amount shopSkinBuy charges; kSkinPrice is just sent along for the client to show
// beside it.
constexpr int64_t kSkinSale = 240;

// Whether the piece belongs to a suit of the design the offer is named after.
bool ofDesign(const EquipTables& equipment, const EquipRow& piece, std::string_view design) {
  // A suit number of 0 or less is never looked up, and such a piece matches no design. Otherwise
  // the suit's description has to begin with the offer's name.
  const EquipSuitRow* suit = piece.suit > 0 ? equipment.suit(piece.suit) : nullptr;
  return suit != nullptr && startsWith(suit->desc, design);
}

// The offer's piece: an orange piece of the level its row names, one of that level's slots,
// from the suit of the design the offer names when that design has pieces of that level.
const EquipRow* offerPiece(const CommandContext& context, const ActivityEquipShopRow& row) {
  // The level is the run of digits right before the first "级". For "40级" the marker is found at
  // byte 2, the walk back stops at 0 and the level is 40. The digits are ASCII, so stepping back
  // by bytes stops cleanly at a preceding multi-byte character.
  const size_t at = row.desc.find("级");
  if (at == std::string::npos) return nullptr;
  size_t from = at;
  while (from > 0 && std::isdigit(static_cast<unsigned char>(row.desc[from - 1]))) --from;
  const int64_t level = toInteger(row.desc.substr(from, at - from), 0);
  const EquipTables& equipment = context.content().tables().equipment();
  std::vector<const EquipRow*> fitting, designed;
  for (const EquipRow& piece : equipment.equipment()) {
    if (piece.class_ != kOrangeClass || piece.level != level) continue;
    fitting.push_back(&piece);
    if (ofDesign(equipment, piece, row.name)) designed.push_back(&piece);
  }
  // The design is a preference, not a condition: when no piece of that level matches it, the
  // choice stays among all orange pieces of the level.
  if (!designed.empty()) fitting = std::move(designed);
  if (fitting.empty()) return nullptr;
  // The row's id picks the piece, so the same row gives the same piece on each call while the
  // tables are unchanged: id 8 among 3 pieces takes index 2. drawShop, the shown list and the
  // purchase rely on this, since the store keeps row ids and not piece ids.
  return fitting[static_cast<size_t>(row.id) % fitting.size()];
}

// Builds an offer as the client reads it, and is also where shopBuy takes its price and reward
// from, so the shown price and the charged one cannot differ. A row without a fitting piece gives
// an empty Value.
Value offerValue(const CommandContext& context, const ActivityEquipShopRow& row) {
  const EquipRow* piece = offerPiece(context, row);
  if (!piece) return Value();
  return Value{{"id", row.id},
               {"hero_id", 0},
               {"reward", "4 " + std::to_string(piece->id) + " 1"},
               {"sell", piece->level * kStonePerLevel},
               {"name", row.name}};
}

// Six offers of pieces up to a little above the role's level.
void drawShop(CommandContext& context) {
  // The level bound is an upper one: at level 23, pieces up to level 33 may be drawn, lower ones
  // included. Rows that offerPiece finds nothing for are left out here, before anything is stored.
  const int64_t level = Roles(context.store).number(context.guid, "level");
  std::vector<int64_t> fitting;
  for (const ActivityEquipShopRow& row : context.content().tables().activities().equipShop()) {
    const EquipRow* piece = offerPiece(context, row);
    if (piece && piece->level <= std::max<int64_t>(level + 10, 10)) fitting.push_back(row.id);
  }
  // Shuffling and then cutting draws distinct rows by chance. The min matters when fewer than six
  // fit, as a plain resize to six would pad the list with offers of id 0.
  context.random.shuffle(fitting);
  fitting.resize(std::min<size_t>(fitting.size(), kShopOffers));
  std::vector<std::string> ids;
  ids.reserve(fitting.size());
  for (int64_t id : fitting) ids.push_back(std::to_string(id));
  // One row is kept per role, so a first visit inserts and a paid refresh overwrites. The counts
  // are written as one "0" per offer, which means a new draw also refills the stock.
  context.store
      .prepare(
          "INSERT INTO activity_shop (guid, offers, bought) VALUES (?, ?, ?) "
          "ON CONFLICT (guid) DO UPDATE SET offers = excluded.offers, bought = excluded.bought")
      .with(context.guid, join(ids, ","), join(std::vector<std::string>(ids.size(), "0"), ","))
      .run();
}

// Parallel lists: bought[i] counts the purchases of offers[i], so neither may be reordered or
// shortened without the other.
struct Shop {
  std::vector<int64_t> offers;
  std::vector<int64_t> bought;
};

// Reads the role's shop, drawing one first if no row exists, as after a restock. The second call
// then finds the row that drawShop stored, so it goes one level deep.
Shop loadShop(CommandContext& context) {
  auto st = context.store.prepare("SELECT offers, bought FROM activity_shop WHERE guid = ?");
  st.with(context.guid);
  if (!st.step()) {
    drawShop(context);
    return loadShop(context);
  }
  Shop shop;
  for (const std::string& id : split(st.text(0), ',')) shop.offers.push_back(toInteger(id, 0));
  for (const std::string& n : split(st.text(1), ',')) shop.bought.push_back(toInteger(n, 0));
  // Brings the counts to the length of the offers, so shopBuy can index them by an offer's
  // position even when the stored text holds fewer.
  shop.bought.resize(shop.offers.size(), 0);
  return shop;
}

std::string boughtText(const Shop& shop) {
  std::vector<std::string> counts;
  for (int64_t n : shop.bought) counts.push_back(std::to_string(n));
  return join(counts, ",");
}

Value shopReply(CommandContext& context) {
  const Shop shop = loadShop(context);
  const auto& rows = context.content().tables().activities();
  Value list = Value::list();
  for (int64_t id : shop.offers) {
    if (const auto* row = rows.equipShopOffer(static_cast<int>(id)))
      list.push(offerValue(context, *row));
  }
  return Value{{"list", std::move(list)}, {"info", Value{{"data1", boughtText(shop)}}}};
}

Outcome shopInfo(CommandContext& context) {
  return Outcome::reply(shopReply(context));
}

// The price the panel's confirmation shows: the shop activity's `extra`.
int64_t refreshPrice(const CommandContext& context) {
  // The first row with the shop's id decides. A missing row, or an `extra` that is zero, negative
  // or not a number, falls back to kShopRefreshStone.
  const Value rows = activityRows(context);
  for (const Value& row : rows.items()) {
    if (row["id"].text() == "activity_equip_shop") {
      const int64_t price = toInteger(row["extra"].text(), 0);
      return price > 0 ? price : kShopRefreshStone;
    }
  }
  return kShopRefreshStone;
}

Outcome shopRefresh(CommandContext& context) {
  Payout payout(context);
  // The stone is taken before the draw, so a role that cannot pay keeps its present offers and
  // counts. The reply is built after the draw to show the new ones.
  if (!payout.delta().spendStone(refreshPrice(context), "shop_refresh")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  drawShop(context);
  Value reply = shopReply(context);
  return payout.reply(std::move(reply));
}

Outcome shopBuy(CommandContext& context) {
  const int64_t id = context.request["id"].integer();
  Shop shop = loadShop(context);
  // The id comes from the client, so it must be among the offers drawn for this role, not merely a
  // row of the table.
  const auto at = std::find(shop.offers.begin(), shop.offers.end(), id);
  const auto* row = context.content().tables().activities().equipShopOffer(static_cast<int>(id));
  if (at == shop.offers.end() || !row) return Outcome::refuse(Refusal::UnknownOffer);
  // A reference into the shop's counts: the increment below is what boughtText later writes to the
  // store and the reply.
  int64_t& bought = shop.bought[static_cast<size_t>(at - shop.offers.begin())];
  // With a stock of 20, the purchase at count 19 still passes and the next one is refused. This
  // comes before spending, so a sold-out offer costs nothing.
  if (bought >= kShopStock) return Outcome::refuse(Refusal::OfferTaken);
  const Value offer = offerValue(context, *row);
  Payout payout(context);
  if (!payout.delta().spendStone(offer["sell"].integer(), "mall")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  payout.pay(offer["reward"].text(), 1, "mall");
  ++bought;
  context.store.prepare("UPDATE activity_shop SET bought = ? WHERE guid = ?")
      .with(boughtText(shop), context.guid)
      .run();
  return payout.reply(Value{{"id", id}, {"data1", boughtText(shop)}});
}

// Every skin of the hero tables is on sale, at the sale price.
Outcome shopSkinInfo(CommandContext& context) {
  Value info = Value::list();
  const HeroCatalog& heroes = context.content().heroes();
  for (int heroId : heroes.heroIds()) {
    for (const SkinRow& skin : heroes.skins(heroId)) {
      info.push(Value{{"id", heroId},
                      {"sort", skin.sort},
                      {"type", 2},
                      {"price", "3 2 " + std::to_string(kSkinPrice)},
                      {"sale_price", "3 2 " + std::to_string(kSkinSale)}});
    }
  }
  return Outcome::reply(Value{{"info", std::move(info)}});
}

Outcome shopSkinBuy(CommandContext& context) {
  const int64_t heroId = context.request["id"].integer();
  const int64_t sort = context.request["sort"].integer();
  const auto& skins = context.content().heroes().skins(static_cast<int>(heroId));
  // The hero and sort are the client's, so the pair is checked against the hero tables before the
  // role's own heroes are read.
  const bool sold = std::any_of(skins.begin(), skins.end(),
                                [sort](const SkinRow& skin) { return skin.sort == sort; });
  if (!sold) return Outcome::refuse(Refusal::UnknownOffer);
  auto st = context.store.prepare("SELECT skin_list FROM heroes WHERE guid = ? AND hero_id = ?");
  st.with(context.guid, heroId);
  // No row means the role does not own the hero, and a skin can't be bought ahead of its hero.
  if (!st.step()) return Outcome::refuse(Refusal::UnknownPlayer);
  auto owned = splitWords(st.text(0));
  // The list is compared word by word, so owning skin 12 does not count as owning skin 1.
  if (std::find(owned.begin(), owned.end(), std::to_string(sort)) != owned.end()) {
    return Outcome::refuse(Refusal::OfferTaken);
  }
  Payout payout(context);
  if (!payout.delta().spendStone(kSkinSale, "skin"))
    return Outcome::refuse(Refusal::NotEnoughStone);
  // The skin joins the blank-separated list after the payment has gone through; `inc_skin` tells
  // the client the pair, such as "7 2" for skin 2 of hero 7.
  owned.push_back(std::to_string(sort));
  context.store.prepare("UPDATE heroes SET skin_list = ? WHERE guid = ? AND hero_id = ?")
      .with(join(owned, " "), context.guid, heroId)
      .run();
  return payout.reply(Value{{"id", heroId},
                            {"sort", sort},
                            {"inc_skin", std::to_string(heroId) + " " + std::to_string(sort)}});
}

}  // namespace

void addDiamondMallCommands(RealmSetup& setup) {
  setup.schema.push_back({"activity_shop_1",
                          "CREATE TABLE activity_shop ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  offers TEXT NOT NULL, bought TEXT NOT NULL);"});
  setup.commands.addSignedIn({
      {"activity_reward.shop_info", shopInfo},
      {"activity_reward.shop_refresh", shopRefresh},
      {"activity_reward.shop_buy", shopBuy},
      {"activity_reward.shop_skin_info", shopSkinInfo},
      {"activity_reward.shop_skin_buy", shopSkinBuy},
  });
  // The equipment shop restocks at 9, 12, 18 and 21 o'clock, as its panel counts down to.
  for (const int hour : kShopRestockHours) {
    // The reset deletes the row instead of drawing anew: the next loadShop draws, at the level the
    // role has by then, and absent roles cost no draw. The hour in the name keeps the four resets
    // apart.
    setup.resets.add(
        "activity_shop_" + std::to_string(hour), hour, [](CommandContext& context, int64_t guid) {
          context.store.prepare("DELETE FROM activity_shop WHERE guid = ?").with(guid).run();
        });
  }
}

}  // namespace hm::realm
