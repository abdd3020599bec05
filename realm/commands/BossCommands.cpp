// The world boss family: one boss per realm whose health every player wears down. An attack
// is the role's second line-up against what health is left, decided and recorded here; the
// damage ranks the attackers, and each attacker rests a while before the next attack. A boss
// that falls pays every attacker by mail for its damage rank, and the last hit a little more;
// it rises again, whole, the next day, a level stronger, while a boss nobody felled comes
// back a level weaker.
#include <algorithm>
#include <vector>

#include "base/Clock.h"
#include "battle/StandardUnit.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Statement.h"
#include "realm/commands/BossRewards.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/Rivals.h"
#include "realm/commands/WorldBoss.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int kBossLineUp = 2;
constexpr int kBossUnit = 300;  // the abyss dragon the boss screen shows
constexpr int64_t kWorldBoss = 1;
constexpr size_t kRankingRows = 20;
// The honour an attack pays: one for every this much damage, and at least one.
constexpr int64_t kDamagePerHonor = 2000;

struct BossFigures {
  int64_t maxHp = 2'000'000;
  int level = 45;
  int64_t cooldown = 120;
  // Where the overview shows it: the page (a region group) and the point on that page.
  int64_t catalog = 1;
  double x = 640;
  double y = 300;
};

BossFigures figures(const CommandContext& context) {
  const Value& world = context.config()["boss_config"]["world"];
  BossFigures f;
  f.maxHp = world["hp"].integer(f.maxHp);
  f.level = static_cast<int>(world["level"].integer(f.level));
  f.cooldown = world["cooldown"].integer(f.cooldown);
  f.catalog = world["catalog"].integer(f.catalog);
  f.x = world["x"].number(f.x);
  f.y = world["y"].number(f.y);
  return f;
}

int64_t today(const CommandContext& context) {
  const int64_t now = context.now();
  const LocalTime t = civilFromEpochSeconds(now + context.clock().utcOffsetSeconds(now));
  return daysFromCivil(t.year, t.month, t.day);
}

int64_t realmOf(const CommandContext& context) {
  return context.realm ? context.realm->id : 1;
}

// How far the boss's level moves from the configured one, either way.
constexpr int kLevelRange = 10;

// Today's boss: its level and whole health, and the health left.
struct BossState {
  int level = 0;
  int64_t maxHp = 0;
  int64_t hp = 0;
};

// The whole health of a boss of that level: the configured health at the configured level.
int64_t wholeHp(const BossFigures& f, int level) {
  return f.level > 0 ? f.maxHp * level / f.level : f.maxHp;
}

// The boss now; a new day brings a whole boss and a new ranking, a level up after a kill and
// down after a day nobody felled it.
BossState bossState(CommandContext& context, int64_t bossId) {
  const BossFigures f = figures(context);
  auto st = context.store.prepare(
      "SELECT hp, day, level, killed FROM world_boss WHERE realm_id = ? AND boss_id = ?");
  st.with(realmOf(context), bossId);
  int level = f.level;
  if (st.step()) {
    const int held = static_cast<int>(st.integer(2));
    if (held > 0) level = held;
    if (st.integer(1) == today(context)) return {level, wholeHp(f, level), st.integer(0)};
    if (held > 0) {
      level = std::clamp(held + (st.integer(3) != 0 ? 1 : -1), std::max(1, f.level - kLevelRange),
                         f.level + kLevelRange);
    }
  }
  const int64_t whole = wholeHp(f, level);
  context.store
      .prepare(
          "INSERT OR REPLACE INTO world_boss (realm_id, boss_id, hp, day, level, killed) "
          "VALUES (?, ?, ?, ?, ?, 0)")
      .with(realmOf(context), bossId, whole, today(context), level)
      .run();
  context.store.prepare("DELETE FROM boss_damage WHERE realm_id = ? AND boss_id = ?")
      .with(realmOf(context), bossId)
      .run();
  return {level, whole, whole};
}

int64_t bossHp(CommandContext& context, int64_t bossId) {
  return bossState(context, bossId).hp;
}

// The fallen boss's rewards: each attacker's by its damage rank, and the last hit's.
void payKill(CommandContext& context, int64_t bossId) {
  context.store.prepare("UPDATE world_boss SET killed = 1 WHERE realm_id = ? AND boss_id = ?")
      .with(realmOf(context), bossId)
      .run();
  auto st = context.store.prepare(
      "SELECT guid FROM boss_damage WHERE realm_id = ? AND boss_id = ? ORDER BY damage DESC, guid");
  st.with(realmOf(context), bossId);
  std::vector<int64_t> attackers;
  while (st.step()) attackers.push_back(st.integer(0));
  payBossKill(context, FelledBoss::World, attackers, context.guid);
}

int64_t requestedBoss(const CommandContext& context) {
  return context.request["bossId"].integer(kWorldBoss) == kWorldBoss ? kWorldBoss : 0;
}

Outcome getInfo(CommandContext& context) {
  const int64_t bossId = requestedBoss(context);
  if (bossId == 0) return Outcome::refuse(Refusal::UnknownPoint);
  const BossState boss = bossState(context, bossId);
  auto st = context.store.prepare(
      "SELECT guid, damage, next_stamp FROM boss_damage WHERE realm_id = ? AND boss_id = ? "
      "ORDER BY damage DESC, guid");
  st.with(realmOf(context), bossId);
  Value list = Value::list();
  Value mine;
  int64_t place = 0;
  while (st.step()) {
    ++place;
    if (st.integer(0) == context.guid) {
      mine = Value{{"ladder", place}, {"damage", st.integer(1)}, {"nextStamp", st.integer(2)}};
    }
    if (static_cast<size_t>(place) > kRankingRows) continue;
    Value row = playerSummary(context, st.integer(0));
    row.set("damage", st.integer(1));
    row.set("ladder", place);
    list.push(std::move(row));
  }
  Value reply{{"boss", Value{{"bossId", bossId}, {"hp", boss.hp}, {"maxHp", boss.maxHp}}},
              {"list", std::move(list)}};
  if (mine.present()) reply.set("my_info", std::move(mine));
  return Outcome::reply(std::move(reply));
}

Outcome fight(CommandContext& context) {
  const int64_t bossId = requestedBoss(context);
  if (bossId == 0) return Outcome::refuse(Refusal::UnknownPoint);
  const BossFigures f = figures(context);
  const BossState boss = bossState(context, bossId);
  const int64_t hp = boss.hp;
  if (hp <= 0) return Outcome::refuse(Refusal::BossDown);
  auto rest = context.store.prepare(
      "SELECT next_stamp FROM boss_damage WHERE realm_id = ? AND boss_id = ? AND guid = ?");
  rest.with(realmOf(context), bossId, context.guid);
  if (rest.step() && rest.integer(0) > context.now()) {
    return Outcome::refuse(Refusal::BossCoolingDown);
  }
  CombatData combat(context);
  BattleRecord battle;
  battle.attacks.push_back(combat.playerLine(kBossLineUp));
  if (battle.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  const HeroRow* row = context.content().heroes().hero(kBossUnit);
  if (!row) return Outcome::refuse(Refusal::UnknownPoint);
  BattleLineRecord line;
  BattleUnitRecord unit = StandardUnit::record(*row, boss.level, 1, 3);
  unit.attributes[1] = static_cast<double>(boss.maxHp);
  unit.initHp = static_cast<double>(hp);
  unit.extra = Value{{"hp", "ui"}};
  line.list.push_back(std::move(unit));
  battle.defences.push_back(std::move(line));
  auto decided = combat.decide(battle, BattleType::BossFixed);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  const int64_t damage = std::min(hp, decided->defenderHpLost);
  context.store.prepare("UPDATE world_boss SET hp = ? WHERE realm_id = ? AND boss_id = ?")
      .with(hp - damage, realmOf(context), bossId)
      .run();
  context.store
      .prepare(
          "INSERT INTO boss_damage (realm_id, boss_id, guid, damage, next_stamp) "
          "VALUES (?, ?, ?, ?, ?) ON CONFLICT (realm_id, boss_id, guid) DO UPDATE SET "
          "damage = damage + excluded.damage, next_stamp = excluded.next_stamp")
      .with(realmOf(context), bossId, context.guid, damage, context.now() + f.cooldown)
      .run();
  if (hp - damage <= 0) payKill(context, bossId);
  Payout payout(context);
  payout.delta().addHonor(std::max<int64_t>(1, damage / kDamagePerHonor));
  Value reply = std::move(decided->record);
  reply.set("damage", damage);
  reply.set("hp", hp - damage);
  return payout.reply(std::move(reply));
}

}  // namespace

Value worldBosses(CommandContext& context) {
  const BossFigures f = figures(context);
  const HeroRow* row = context.content().heroes().hero(kBossUnit);
  if (!row) return Value::list();
  // Awake the whole local day; a fallen boss sleeps until the next one.
  const int64_t now = context.now();
  const int64_t start = context.clock().localMidnight(now);
  Value boss{{"bossId", kWorldBoss},
             {"catalog", f.catalog},
             {"skin", row->getSkin()},
             {"x", f.x},
             {"y", f.y},
             {"startStamp", start},
             {"endStamp", start + 86'399},
             {"hp", bossHp(context, kWorldBoss)}};
  return Value::list({std::move(boss)});
}

void addBossCommands(RealmSetup& setup) {
  setup.schema.push_back({"world_boss_1",
                          "CREATE TABLE world_boss ("
                          "  realm_id INTEGER NOT NULL, boss_id INTEGER NOT NULL,"
                          "  hp INTEGER NOT NULL, day INTEGER NOT NULL,"
                          "  PRIMARY KEY (realm_id, boss_id));"
                          "CREATE TABLE boss_damage ("
                          "  realm_id INTEGER NOT NULL, boss_id INTEGER NOT NULL,"
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  damage INTEGER NOT NULL, next_stamp INTEGER NOT NULL,"
                          "  PRIMARY KEY (realm_id, boss_id, guid));"});
  setup.schema.push_back({"world_boss_2",
                          "ALTER TABLE world_boss ADD COLUMN level INTEGER NOT NULL DEFAULT 0;"
                          "ALTER TABLE world_boss ADD COLUMN killed INTEGER NOT NULL DEFAULT 0;"});
  setup.commands.addSignedIn({
      {"boss.getInfo", getInfo},
      {"boss.fight", fight},
  });
}

}  // namespace hm::realm
