// The equipment family: the pieces a role owns (`EquipRecord`), worn or in the bag, and the
// melting exchange: pieces from the bag melt into melting points, which buy pieces from six
// offers; the offers can be drawn anew a few times a day for free and then for diamonds, and
// two pieces of class 5 trade for a new one. The offers and the refreshes renew at midnight.
#include <set>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int kOffers = 6;
constexpr int kSwapClass = 5;
constexpr int64_t kLevelsPerSwapStone = 5;
constexpr int kOfferLevelReach = 5;  // offers go up to a little above the role's level

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT id, equip_id, equip_stage, equip_enchant, equip_hero FROM equips "
      "WHERE guid = ? ORDER BY id");
  st.with(context.guid);
  return Outcome::reply(replyRows(
      st,
      {{"id"}, {"equip_id"}, {"equip_stage"}, {"equip_enchant", Column::Text}, {"equip_hero"}}));
}

// ---- The melting offers ----

// Six offers of pieces the role's level can use, each with enchantments of its own.
void drawOffers(CommandContext& context) {
  const auto& tables = context.content().tables().equipment();
  const int64_t level = Roles(context.store).number(context.guid, "level");
  std::vector<const EquipMeltingRow*> fitting;
  for (const EquipMeltingRow& row : tables.melting()) {
    const EquipRow* piece = tables.equip(row.equip_id);
    if (piece && piece->level <= std::max<int64_t>(level + kOfferLevelReach, 10)) {
      fitting.push_back(&row);
    }
  }
  context.random.shuffle(fitting);
  context.store.prepare("DELETE FROM melting_offers WHERE guid = ?").with(context.guid).run();
  for (size_t i = 0; i < fitting.size() && i < kOffers; ++i) {
    context.store
        .prepare(
            "INSERT INTO melting_offers (guid, position, melting_id, add_attribute) "
            "VALUES (?, ?, ?, ?)")
        .with(context.guid, static_cast<int64_t>(i + 1), fitting[i]->id,
              rollEnchant(context, fitting[i]->equip_id))
        .run();
  }
}

int64_t refreshesUsed(CommandContext& context) {
  context.store.prepare("INSERT OR IGNORE INTO role_melting (guid) VALUES (?)")
      .with(context.guid)
      .run();
  auto st = context.store.prepare("SELECT times FROM role_melting WHERE guid = ?");
  st.with(context.guid);
  return st.step() ? st.integer(0) : 0;
}

Value offerList(CommandContext& context) {
  auto count = context.store.prepare("SELECT COUNT(*) FROM melting_offers WHERE guid = ?");
  count.with(context.guid);
  if (count.step() && count.integer(0) == 0) drawOffers(context);
  auto st = context.store.prepare(
      "SELECT melting_id, add_attribute, taken FROM melting_offers WHERE guid = ? "
      "ORDER BY position");
  st.with(context.guid);
  return replyRows(st, {{"melting_id"}, {"add_attribute", Column::Text}, {"isBuy"}});
}

Outcome meltingInfo(CommandContext& context) {
  const int64_t times = refreshesUsed(context);
  return Outcome::reply(Value{{"list", offerList(context)}, {"info", Value{{"times", times}}}});
}

// Free while the day's free refreshes last, then for diamonds.
Outcome refreshMelting(CommandContext& context) {
  const int64_t times = refreshesUsed(context);
  Payout payout(context);
  if (times >= context.config()["melting_times"].integer() &&
      !payout.delta().spendStone(context.config()["melting_req_stone"].integer(),
                                 "melting_refresh")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  context.store.prepare("UPDATE role_melting SET times = times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  drawOffers(context);
  Value reply{{"list", offerList(context)}, {"times", times + 1}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome meltingExchange(CommandContext& context) {
  const int64_t idx = context.request["idx"].integer();
  refreshesUsed(context);
  offerList(context);
  auto st = context.store.prepare(
      "SELECT melting_id, add_attribute, taken FROM melting_offers "
      "WHERE guid = ? AND position = ?");
  st.with(context.guid, idx);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownOffer);
  if (st.integer(2) != 0) return Outcome::refuse(Refusal::OfferTaken);
  const auto& tables = context.content().tables().equipment();
  const EquipMeltingRow* offer = tables.meltingOffer(static_cast<int>(st.integer(0)));
  const EquipRow* piece = offer ? tables.equip(offer->equip_id) : nullptr;
  if (!piece) return Outcome::refuse(Refusal::UnknownOffer);
  Payout payout(context);
  if (!payout.spendMelting(offer->melting)) return Outcome::refuse(Refusal::NotEnoughMelting);
  payout.delta().addEquip(offer->equip_id, st.text(1));
  context.store.prepare("UPDATE melting_offers SET taken = 1 WHERE guid = ? AND position = ?")
      .with(context.guid, idx)
      .run();
  Value reply{{"idx", idx}, {"isBuy", 1}, {"equip_type", piece->type}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// ---- Melting and swapping pieces of the bag ----

struct BagPiece {
  int64_t id = 0;
  const EquipRow* row = nullptr;
};

// The pieces named by a comma-joined id list: each owned, in the bag and named once.
std::optional<std::vector<BagPiece>> bagPieces(CommandContext& context, std::string_view ids) {
  const auto& tables = context.content().tables().equipment();
  std::vector<BagPiece> pieces;
  std::set<int64_t> seen;
  for (const std::string& text : split(ids, ',')) {
    const int64_t id = toInteger(trim(text), 0);
    auto st =
        context.store.prepare("SELECT equip_id, equip_hero FROM equips WHERE guid = ? AND id = ?");
    st.with(context.guid, id);
    if (id <= 0 || !st.step() || st.integer(1) != 0 || !seen.insert(id).second) {
      return std::nullopt;
    }
    const EquipRow* row = tables.equip(static_cast<int>(st.integer(0)));
    if (!row) return std::nullopt;
    pieces.push_back({id, row});
  }
  return pieces;
}

Outcome melting(CommandContext& context) {
  const auto pieces = bagPieces(context, context.request["equip"].text());
  if (!pieces || pieces->empty() || pieces->size() > kOffers) {
    return Outcome::refuse(Refusal::BadPieces);
  }
  Payout payout(context);
  int64_t points = 0;
  for (const BagPiece& piece : *pieces) {
    points += piece.row->melting;
    payout.delta().removeEquip(piece.id);
  }
  payout.addMelting(points);
  Value reply = Value::record();
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// The highest level a swap may bring: the auction level of the furthest region entered.
int64_t swapLevel(CommandContext& context) {
  auto st = context.store.prepare("SELECT MAX(catalog) FROM map_regions WHERE guid = ?");
  st.with(context.guid);
  const int catalog = st.step() && !st.isNull(0) ? static_cast<int>(st.integer(0)) : 1;
  const MapCatalogRow* region = context.content().tables().maps().region(catalog);
  return region ? region->auction_equip_level : 10;
}

// Two class-5 pieces and refine stones (their levels over five, rounded up) for a new one.
Outcome change(CommandContext& context) {
  const auto pieces = bagPieces(context, context.request["equip"].text());
  if (!pieces || pieces->size() != 2) return Outcome::refuse(Refusal::BadPieces);
  int64_t levels = 0;
  for (const BagPiece& piece : *pieces) {
    if (piece.row->class_ != kSwapClass) return Outcome::refuse(Refusal::BadPieces);
    levels += piece.row->level;
  }
  Payout payout(context);
  const int64_t stones = (levels + kLevelsPerSwapStone - 1) / kLevelsPerSwapStone;
  if (!payout.delta().spendItem(2001, stones)) return Outcome::refuse(Refusal::NotEnoughItems);
  std::vector<const EquipRow*> choices;
  const int64_t reach = swapLevel(context);
  for (const EquipRow& row : context.content().tables().equipment().equipment()) {
    if (row.class_ == kSwapClass && row.level <= reach) choices.push_back(&row);
  }
  if (choices.empty()) return Outcome::refuse(Refusal::BadPieces);
  for (const BagPiece& piece : *pieces) payout.delta().removeEquip(piece.id);
  const EquipRow* gained = choices[static_cast<size_t>(
      context.random.between(0, static_cast<int64_t>(choices.size()) - 1))];
  payout.pay(RewardItem{RewardItem::Kind::Equip, gained->id, 1});
  Value reply = Value::record();
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

void renewMelting(CommandContext& context, int64_t guid) {
  context.store.prepare("UPDATE role_melting SET times = 0 WHERE guid = ?").with(guid).run();
  context.store.prepare("DELETE FROM melting_offers WHERE guid = ?").with(guid).run();
}

}  // namespace

void addEquipCommands(RealmSetup& setup) {
  setup.schema.push_back({"equips_1",
                          "CREATE TABLE equips ("
                          "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  equip_id INTEGER NOT NULL,"
                          "  equip_stage INTEGER NOT NULL DEFAULT 0,"
                          "  equip_enchant TEXT NOT NULL DEFAULT '',"
                          "  equip_hero INTEGER NOT NULL DEFAULT 0);"
                          "CREATE INDEX equips_by_role ON equips (guid);"});
  setup.schema.push_back({"melting_1",
                          "CREATE TABLE role_melting ("
                          "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  times INTEGER NOT NULL DEFAULT 0);"
                          "CREATE TABLE melting_offers ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  position INTEGER NOT NULL,"
                          "  melting_id INTEGER NOT NULL,"
                          "  add_attribute TEXT NOT NULL DEFAULT '',"
                          "  taken INTEGER NOT NULL DEFAULT 0,"
                          "  PRIMARY KEY (guid, position));"});
  setup.commands.add({"equip.getList", Server::Realm, Access::SignedIn, getList});
  setup.commands.add({"equip.melting_info", Server::Realm, Access::SignedIn, meltingInfo});
  setup.commands.add({"equip.refresh_melting", Server::Realm, Access::SignedIn, refreshMelting});
  setup.commands.add({"equip.melting_exchange", Server::Realm, Access::SignedIn, meltingExchange});
  setup.commands.add({"equip.melting", Server::Realm, Access::SignedIn, melting});
  setup.commands.add({"equip.change", Server::Realm, Access::SignedIn, change});
  setup.resets.add("melting_offers", 0, renewMelting);
}

}  // namespace hm::realm
