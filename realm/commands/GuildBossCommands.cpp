// The guild boss, one per guild: its health, kept until members have beaten it down, the
// members' damage ranking, and the fights, decided here with the member's boss line-up. A
// member fights a few times a day and waits a little between two fights; each fight pays
// guild coins by the damage done, and the fight that fells the boss pays every member who
// fought it by damage rank, as the world boss does. A fallen boss rises again with the next
// day.
#include <algorithm>
#include <vector>

#include "battle/StandardUnit.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/commands/BossRewards.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/GuildRecords.h"
#include "realm/commands/Payout.h"
#include "tables/HeroCatalog.h"

namespace hm::realm {

namespace {

constexpr int64_t kBossId = 1;
constexpr int64_t kBossHp = 5'000'000;
constexpr const char* kBossSkin = "BossGuild";
constexpr int kFirstBossRow = 300, kLastBossRow = 399;  // the hero table's bosses
constexpr int kStandInUnit = 301;  // fights for the guild boss while it has no row of its own
constexpr int kBossLevel = 40;
constexpr int kBossLineUp = 2;  // the line-up the boss screen edits
constexpr int64_t kBossFights = 3;
constexpr int64_t kBossCooldown = 120;  // seconds between two fights of one member
constexpr int64_t kDamagePerCoin = 10'000;

// The boss's health left, the boss met for the first time at full health.
int64_t bossHp(CommandContext& context, int64_t guild) {
  context.store.prepare("INSERT OR IGNORE INTO guild_boss (guild_id, hp) VALUES (?, ?)")
      .with(guild, kBossHp)
      .run();
  auto boss = context.store.prepare("SELECT hp FROM guild_boss WHERE guild_id = ?");
  boss.with(guild);
  return boss.step() ? boss.integer(0) : 0;
}

struct BossAttempts {
  int64_t times = 0;
  int64_t damage = 0;
  int64_t next = 0;  // server time from which the member may fight again
};

BossAttempts attemptsOf(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT boss_times, boss_damage, boss_next FROM guild_members WHERE guid = ?");
  st.with(context.guid);
  if (!st.step()) return {};
  return {st.integer(0), st.integer(1), st.integer(2)};
}

// The damage ranking of the guild, ranks from 1; the member's own line when it has fought.
Value ranking(CommandContext& context, int64_t guild, Value& mine) {
  auto st = context.store.prepare(
      "SELECT m.guid, r.char_name, r.level, r.head, r.frame, m.boss_damage FROM guild_members m "
      "JOIN roles r ON r.guid = m.guid WHERE m.guild_id = ? AND m.boss_damage > 0 "
      "ORDER BY m.boss_damage DESC, m.guid");
  st.with(guild);
  Value list = Value::list();
  const BossAttempts own = attemptsOf(context);
  while (st.step()) {
    const int64_t ladder = static_cast<int64_t>(list.size()) + 1;
    Value row = replyRow(
        st, {{"guid"}, {"char_name", Column::Text}, {"level"}, {"head"}, {"frame"}, {"damage"}});
    if (row["guid"].integer() == context.guid) {
      mine = Value{{"ladder", ladder}, {"damage", own.damage}, {"nextStamp", own.next}};
    }
    row.set("ladder", ladder);
    list.push(std::move(row));
  }
  if (!mine.present() && own.times > 0) {
    mine = Value{{"ladder", 0}, {"damage", own.damage}, {"nextStamp", own.next}};
  }
  return list;
}

Outcome getBossInfo(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  const int64_t hp = bossHp(context, mine->guild);
  Value own;
  Value list = ranking(context, mine->guild, own);
  Value reply{
      {"boss",
       Value{{"bossId", kBossId}, {"guildId", mine->guild}, {"hp", hp}, {"maxHp", kBossHp}}},
      {"list", std::move(list)}};
  if (own.present()) reply.set("my_info", std::move(own));
  return Outcome::reply(std::move(reply));
}

// The guild boss's own row among the hero table's bosses, found by its figure.
const HeroRow& bossRow(const HeroCatalog& heroes) {
  for (int id = kFirstBossRow; id <= kLastBossRow; ++id) {
    if (const HeroRow* row = heroes.hero(id); row && row->getSkin() == kBossSkin) return *row;
  }
  return *heroes.hero(kStandInUnit);
}

// The boss as the defending side: its unit at its level, with the health it has left.
BattleLineRecord bossLine(CommandContext& context, int64_t hp) {
  BattleLineRecord line;
  BattleUnitRecord unit =
      StandardUnit::record(bossRow(context.content().heroes()), kBossLevel, 1, 3);
  unit.attributes[1] = static_cast<double>(kBossHp);
  unit.initHp = static_cast<double>(hp);
  unit.extra = Value{{"hp", "ui"}};
  line.list.push_back(std::move(unit));
  return line;
}

// A fight with the guild boss of the member's own guild, whatever guild the request names.
Outcome bossFight(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine || mine->guild != context.request["guildId"].integer()) {
    return Outcome::refuse(Refusal::NotInAGuild);
  }
  const BossAttempts attempts = attemptsOf(context);
  if (attempts.times >= kBossFights) return Outcome::refuse(Refusal::BossFightsUsed);
  if (context.now() < attempts.next) return Outcome::refuse(Refusal::BossCoolingDown);
  auto opens = context.store.prepare("SELECT boss_start FROM guilds WHERE id = ?");
  opens.with(mine->guild);
  if (opens.step() && context.now() < opens.integer(0))
    return Outcome::refuse(Refusal::GuildBossClosed);
  const int64_t hp = bossHp(context, mine->guild);
  if (hp <= 0) return Outcome::refuse(Refusal::BossDown);
  CombatData combat(context);
  BattleRecord fight;
  fight.attacks.push_back(combat.playerLine(kBossLineUp));
  if (fight.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  fight.defences.push_back(bossLine(context, hp));
  auto decided = combat.decide(fight, BattleType::BossGuildBoss);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  const int64_t damage = std::clamp<int64_t>(decided->defenderHpLost, 0, hp);
  context.store.prepare("UPDATE guild_boss SET hp = ? WHERE guild_id = ?")
      .with(hp - damage, mine->guild)
      .run();
  context.store
      .prepare(
          "UPDATE guild_members SET boss_times = boss_times + 1, boss_damage = boss_damage + ?, "
          "boss_next = ? WHERE guid = ?")
      .with(damage, context.now() + kBossCooldown, context.guid)
      .run();
  if (hp - damage <= 0) {
    auto st = context.store.prepare(
        "SELECT guid FROM guild_members WHERE guild_id = ? AND boss_damage > 0 "
        "ORDER BY boss_damage DESC, guid");
    st.with(mine->guild);
    std::vector<int64_t> attackers;
    while (st.step()) attackers.push_back(st.integer(0));
    payBossKill(context, FelledBoss::Guild, attackers, context.guid);
  }
  Payout payout(context);
  payout.delta().addItem(GuildRecords::kGuildCoin, 1 + damage / kDamagePerCoin);
  Value reply = std::move(decided->record);
  reply.set("damage", damage);
  return payout.reply(std::move(reply));
}

// A new day gives the member its attempts back; the first member whose day begins after
// the boss fell raises it again at full health, for a new ranking.
void renewBossTimes(CommandContext& context, int64_t guid) {
  context.store.prepare("UPDATE guild_members SET boss_times = 0 WHERE guid = ?").with(guid).run();
  const auto mine = GuildRecords(context).membership(guid);
  if (!mine) return;
  auto boss = context.store.prepare("SELECT hp FROM guild_boss WHERE guild_id = ?");
  boss.with(mine->guild);
  if (!boss.step() || boss.integer(0) > 0) return;
  context.store.prepare("UPDATE guild_boss SET hp = ? WHERE guild_id = ?")
      .with(kBossHp, mine->guild)
      .run();
  context.store
      .prepare("UPDATE guild_members SET boss_damage = 0, boss_next = 0 WHERE guild_id = ?")
      .with(mine->guild)
      .run();
}

}  // namespace

void addGuildBossCommands(RealmSetup& setup) {
  setup.schema.push_back(
      {"guilds_3", "ALTER TABLE guild_members ADD COLUMN boss_next INTEGER NOT NULL DEFAULT 0;"});
  setup.commands.addSignedIn({
      {"guild.getBossInfo", getBossInfo},
      {"guild.bossFight", bossFight},
  });
  setup.resets.add("guild_boss_times", 0, renewBossTimes);
}

}  // namespace hm::realm
