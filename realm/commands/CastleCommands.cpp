// The castle family: one castle in each region that has a castle point, held for a day by
// whoever last beat its defence (at first one of the realm's players), paying its reward every
// three hours of the holding. An attack brings a line-up that meets the castle's requirements
// and is decided here against the holder's line-up; the holder may leave it for diamonds.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/Bots.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/Rivals.h"
#include "realm/commands/WorldBoss.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int64_t kHolding = 86400;
constexpr int64_t kPayoutPeriod = 10800;
constexpr int kMostHeroes = 6;

// The castles of the world, by id: the regions with a castle point, in region order.
std::vector<int64_t> castleRegions(const CommandContext& context) {
  std::vector<int64_t> regions;
  const auto& maps = context.content().tables().maps();
  for (const MapCatalogRow& region : maps.regions()) {
    const auto* points = maps.pointsOf(region.catalog);
    if (!points) continue;
    for (const MapPointRow& point : *points) {
      if (point.type == MapObjectType::Castle) {
        regions.push_back(region.catalog);
        break;
      }
    }
  }
  return regions;
}

// A castle's own figures follow its region: its reward, its hero cap and its level cap.
int64_t castleLevel(int64_t catalog) {
  return 10 + 5 * catalog;
}

Value castleRecord(CommandContext& context, int64_t id);

// The payouts a holding that ran out still owed its holder, kept until the holder next looks
// at its castles (no command claims them).
void oweExpiredHolding(CommandContext& context, int64_t id) {
  const Value castle = castleRecord(context, id);
  const int64_t holder = castle["playerguid"].integer();
  if (holder <= 0 || Bots(context).isBot(holder)) return;
  const int64_t due = kHolding / kPayoutPeriod + 1 - castle["amount"].integer();
  if (due <= 0) return;
  context.store.prepare("INSERT INTO castle_owed (guid, reward, times) VALUES (?, ?, ?)")
      .with(holder, castle["time_reward"].text(), due)
      .run();
}

// Castles are first held by the realm's players; a holding that ran out goes back to one.
void ensureCastles(CommandContext& context) {
  const auto regions = castleRegions(context);
  const auto bots = Bots(context).ensure();
  for (size_t i = 0; i < regions.size(); ++i) {
    const int64_t id = static_cast<int64_t>(i + 1);
    auto st = context.store.prepare("SELECT start_time FROM castles WHERE realm_id = ? AND id = ?");
    st.with(context.realm->id, id);
    const bool known = st.step();
    if (known && st.integer(0) + kHolding > context.now()) continue;
    if (known) oweExpiredHolding(context, id);
    const int64_t holder = bots[(i * 5) % bots.size()];
    context.store
        .prepare(
            "INSERT OR REPLACE INTO castles (realm_id, id, catalog, holder, start_time, amount, "
            "win) VALUES (?, ?, ?, ?, ?, 0, 0)")
        .with(context.realm->id, id, regions[i], holder, context.now())
        .run();
  }
}

Value castleRecord(CommandContext& context, int64_t id) {
  auto st = context.store.prepare(
      "SELECT catalog, holder, start_time, amount, win FROM castles WHERE realm_id = ? AND id = ?");
  st.with(context.realm->id, id);
  if (!st.step()) return Value();
  const int64_t catalog = st.integer(0);
  const int64_t holder = st.integer(1);
  Roles roles(context.store);
  const int64_t level = castleLevel(catalog);
  return Value{{"id", id},
               {"catalog", catalog},
               {"playerguid", holder},
               {"realm", context.realm->id},
               {"name", holder > 0 ? roles.text(holder, "char_name") : std::string()},
               {"head", holder > 0 ? roles.number(holder, "head") : 0},
               {"frame", holder > 0 ? roles.number(holder, "frame") : 0},
               {"role_level", holder > 0 ? roles.number(holder, "level") : 0},
               {"time", holder > 0 ? 1 : 0},
               {"start_time", st.integer(2)},
               {"amount", st.integer(3)},
               {"time_reward", "3 1 " + std::to_string(level * 400)},
               {"condition", "1 " + std::to_string(level)},
               {"number", std::min<int64_t>(kMostHeroes, 3 + catalog / 6)},
               {"win", st.integer(4)},
               {"fee", level * 100},
               {"max_level", level + 20}};
}

// The payouts of the holding so far that were not paid yet.
void payHolding(CommandContext& context, int64_t id, Payout& payout) {
  const Value castle = castleRecord(context, id);
  const int64_t due =
      std::min(kHolding, context.now() - castle["start_time"].integer()) / kPayoutPeriod + 1 -
      castle["amount"].integer();
  if (due <= 0) return;
  payout.pay(castle["time_reward"].text(), due, "castle");
  context.store.prepare("UPDATE castles SET amount = amount + ? WHERE realm_id = ? AND id = ?")
      .with(due, context.realm->id, id)
      .run();
}

// A holder is paid what its castles owe whenever it looks at them.
void payHolder(CommandContext& context, Payout& payout) {
  auto owed = context.store.prepare("SELECT reward, times FROM castle_owed WHERE guid = ?");
  owed.with(context.guid);
  while (owed.step()) payout.pay(owed.text(0), owed.integer(1), "castle");
  context.store.prepare("DELETE FROM castle_owed WHERE guid = ?").with(context.guid).run();
  auto st = context.store.prepare("SELECT id FROM castles WHERE realm_id = ? AND holder = ?");
  st.with(context.realm->id, context.guid);
  std::vector<int64_t> held;
  while (st.step()) held.push_back(st.integer(0));
  for (int64_t id : held) payHolding(context, id, payout);
}

Outcome castleList(CommandContext& context) {
  ensureCastles(context);
  Payout payout(context);
  payHolder(context, payout);
  Value list = Value::list();
  for (size_t i = 0; i < castleRegions(context).size(); ++i) {
    list.push(castleRecord(context, static_cast<int64_t>(i + 1)));
  }
  return payout.reply(Value{{"list", std::move(list)}});
}

Outcome castlePlayer(CommandContext& context) {
  ensureCastles(context);
  Value list = Value::list();
  for (size_t i = 0; i < castleRegions(context).size(); ++i) {
    const Value castle = castleRecord(context, static_cast<int64_t>(i + 1));
    list.push(Value{{"catalog", castle["catalog"]},
                    {"playerguid", castle["playerguid"]},
                    {"name", castle["name"]}});
  }
  return Outcome::reply(Value{{"list", std::move(list)}, {"boss", worldBosses(context)}});
}

Outcome castleInfo(CommandContext& context) {
  ensureCastles(context);
  const int64_t id = context.request["castle_id"].integer();
  if (!castleRecord(context, id).present()) return Outcome::refuse(Refusal::UnknownCastle);
  Payout payout(context);
  payHolder(context, payout);
  return payout.reply(Value{{"info", castleRecord(context, id)}});
}

// The holder leaves the castle, for diamonds, with the payouts it was still owed.
Outcome castleLeave(CommandContext& context) {
  ensureCastles(context);
  const int64_t id = context.request["castle_id"].integer();
  const Value castle = castleRecord(context, id);
  if (!castle.present()) return Outcome::refuse(Refusal::UnknownCastle);
  if (castle["playerguid"].integer() != context.guid)
    return Outcome::refuse(Refusal::NotYourCastle);
  Payout payout(context);
  if (!payout.delta().spendStone(context.config()["castle_leave_stone"].integer(), "castle")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  payHolding(context, id, payout);
  context.store.prepare("UPDATE castles SET holder = 0 WHERE realm_id = ? AND id = ?")
      .with(context.realm->id, id)
      .run();
  return payout.reply(Value{{"castle_id", id}, {"info", castleRecord(context, id)}});
}

int64_t heldBy(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare(
      "SELECT COUNT(*) FROM castles WHERE realm_id = ? AND holder = ? AND start_time + ? > ?");
  st.with(context.realm->id, guid, kHolding, context.now());
  return st.step() ? st.integer(0) : 0;
}

// Whether a hero meets every clause of a castle's requirements: kind 1 a level cap, 2 a
// gender, 3 main attribute types, 4 formation rows; other kinds ask nothing.
bool qualifies(const HeroRow& row, int64_t level, std::string_view condition) {
  for (const std::string& clause : split(condition, ',')) {
    const std::vector<std::string> words = splitWords(clause);
    if (words.size() < 2) continue;
    const int64_t kind = toInteger(words[0], 0);
    std::vector<int64_t> values;
    for (size_t i = 1; i < words.size(); ++i) values.push_back(toInteger(words[i], -1));
    const auto any = [&values](int64_t v) {
      return std::find(values.begin(), values.end(), v) != values.end();
    };
    if (kind == 1 && level > values[0]) return false;
    if (kind == 2 && row.getGender() != values[0]) return false;
    if (kind == 3 && !any(row.getType())) return false;
    if (kind == 4 && !any(row.getCatalog())) return false;
  }
  return true;
}

// The line-up sent with an attack: owned heroes, each once, no more than the castle allows,
// all of them up to its level.
std::optional<BattleLineRecord> attackLine(CommandContext& context, const Value& castle,
                                           std::string_view troop) {
  std::set<int64_t> heroes;
  for (const std::string& piece : splitWords(troop)) {
    const int64_t hero = toInteger(piece, -1);
    if (hero < 0) return std::nullopt;
    if (hero > 0 && !heroes.insert(hero).second) return std::nullopt;
  }
  if (heroes.empty() || static_cast<int64_t>(heroes.size()) > castle["number"].integer()) {
    return std::nullopt;
  }
  for (int64_t hero : heroes) {
    auto st = context.store.prepare("SELECT level FROM heroes WHERE guid = ? AND hero_id = ?");
    st.with(context.guid, hero);
    if (!st.step()) return std::nullopt;
    const HeroRow* row = context.content().heroes().hero(static_cast<int>(hero));
    if (!row || !qualifies(*row, st.integer(0), castle["condition"].text())) return std::nullopt;
  }
  // The line-up is fought as sent; only a castle attack brings one.
  return CombatData(context).lineFrom(context.guid, troop);
}

// The role becomes the castle's holder from now, with nothing gathered and no defence won.
void takeCastle(CommandContext& context, int64_t id) {
  context.store
      .prepare(
          "UPDATE castles SET holder = ?, start_time = ?, amount = 0, win = 0 "
          "WHERE realm_id = ? AND id = ?")
      .with(context.guid, context.now(), context.realm->id, id)
      .run();
}

Outcome castleBattle(CommandContext& context) {
  ensureCastles(context);
  const int64_t id = context.request["castle_id"].integer();
  const Value castle = castleRecord(context, id);
  if (!castle.present()) return Outcome::refuse(Refusal::UnknownCastle);
  const int64_t holder = castle["playerguid"].integer();
  if (holder == context.guid) return Outcome::refuse(Refusal::NotYourCastle);
  Roles roles(context.store);
  if (roles.number(context.guid, "level") > castle["max_level"].integer()) {
    return Outcome::refuse(Refusal::LevelTooHigh);
  }
  const VipDataRow* vip = vipRowOf(context);
  if (heldBy(context, context.guid) >= (vip ? vip->castle_battle : 1)) {
    return Outcome::refuse(Refusal::CastleCapReached);
  }
  const auto line = attackLine(context, castle, context.request["troop_str"].text());
  if (!line) return Outcome::refuse(Refusal::BadTroop);
  Payout payout(context);
  if (!payout.delta().spendGold(castle["fee"].integer())) {
    return Outcome::refuse(Refusal::NotEnoughGold);
  }
  // Nobody holds it: it is taken without a fight.
  if (holder == 0) {
    takeCastle(context, id);
    return payout.reply(Value{{"info", castleRecord(context, id)}});
  }
  CombatData combat(context);
  BattleRecord fight;
  fight.attacks.push_back(*line);
  fight.defences.push_back(combat.lineOf(holder, 1));
  auto decided = combat.decide(fight, BattleType::Castle);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  if (decided->outcome == BattleOutcome::Win) {
    takeCastle(context, id);
  } else {
    context.store.prepare("UPDATE castles SET win = win + 1 WHERE realm_id = ? AND id = ?")
        .with(context.realm->id, id)
        .run();
  }
  Value reply = std::move(decided->record);
  reply.set("info", castleRecord(context, id));
  reply.set("held", heldBy(context, context.guid));
  return payout.reply(std::move(reply));
}

}  // namespace

void addCastleCommands(RealmSetup& setup) {
  setup.schema.push_back({"castles_1",
                          "CREATE TABLE castles ("
                          "  realm_id INTEGER NOT NULL, id INTEGER NOT NULL,"
                          "  catalog INTEGER NOT NULL, holder INTEGER NOT NULL DEFAULT 0,"
                          "  start_time INTEGER NOT NULL DEFAULT 0,"
                          "  amount INTEGER NOT NULL DEFAULT 0, win INTEGER NOT NULL DEFAULT 0,"
                          "  PRIMARY KEY (realm_id, id));"});
  setup.schema.push_back({"castles_2",
                          "CREATE TABLE castle_owed ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  reward TEXT NOT NULL, times INTEGER NOT NULL);"});
  setup.commands.addSignedIn({
      {"castle.castle_player", castlePlayer},
      {"castle.castle_list", castleList},
      {"castle.castle_info", castleInfo},
      {"castle.castle_leave", castleLeave},
      {"castle.castle_battle", castleBattle},
  });
}

}  // namespace hm::realm
