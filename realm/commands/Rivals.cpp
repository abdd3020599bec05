/*
 * Gathers the roles a player can be ranked against and keeps a log of decided fights that either
 * side can read or drop for itself. rankedRivals narrows the list from otherRoles, which has the
 * bots made before it reads the realm. A logged fight spans two tables under one id: BattleFights
 * stores the record and hands out the id, and ranked_logs adds the result and the changes of
 * standing. Lasting state is in the store; the functions take the calling role and its realm from
 * the context.
 */
#include "realm/commands/Rivals.h"

#include <cstdio>

#include "base/Clock.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/Statement.h"
#include "realm/commands/Bots.h"
#include "realm/commands/VipLevel.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

Value playerSummary(CommandContext& context, int64_t guid) {
  Roles roles(context.store);
  return Value{{"char_name", roles.text(guid, "char_name")},
               {"level", roles.number(guid, "level")},
               {"power", roles.number(guid, "power")},
               {"head", roles.number(guid, "head")},
               {"frame", roles.number(guid, "frame")}};
}

int64_t vipOf(CommandContext& context) {
  return vipLevelOf(context);
}

const VipDataRow* vipRowOf(CommandContext& context) {
  return context.content().tables().shops().vipLevel(static_cast<int>(vipOf(context)));
}

std::vector<int64_t> otherRoles(CommandContext& context) {
  Bots(context).ensure();
  auto st = context.store.prepare(
      "SELECT guid FROM roles WHERE realm_id = ? AND guid <> ? ORDER BY guid");
  // A context without a realm falls back to realm 1.
  st.with(context.realm ? context.realm->id : 1, context.guid);
  std::vector<int64_t> guids;
  while (st.step()) guids.push_back(st.integer(0));
  return guids;
}

std::vector<int64_t> rankedRivals(CommandContext& context, RankedMode mode) {
  // A player has opened a mode once the mode keeps a row for it.
  const char* joined = mode == RankedMode::Arena ? "SELECT 1 FROM arena WHERE guid = ?"
                                                 : "SELECT 1 FROM hall WHERE guid = ?";
  Bots bots(context);
  std::vector<int64_t> ranked;
  for (int64_t guid : otherRoles(context)) {
    // Bots count without a row in the mode's table; players need one. The order by role id carries
    // over from otherRoles.
    if (bots.isBot(guid)) {
      ranked.push_back(guid);
      continue;
    }
    auto st = context.store.prepare(joined);
    st.with(guid);
    if (st.step()) ranked.push_back(guid);
  }
  return ranked;
}

std::string logStamp(const CommandContext& context, int64_t seconds) {
  // The offset is the one in force at the fight's own time, not now, so an old line keeps its hour
  // when the realm's offset changes.
  const LocalTime t = civilFromEpochSeconds(seconds + context.clock().utcOffsetSeconds(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", t.month, t.day, t.hour, t.minute);
  return text;
}

// The id is not generated here but taken from the battle log. Both keep flags start at 1 by
// default, so the insert leaves them out. There is an index for each side because a role's fights
// are looked up in either column.
std::vector<Migration> RankedLogs::schema() {
  return {
      {"ranked_logs_1",
       "CREATE TABLE ranked_logs ("
       "  id INTEGER PRIMARY KEY,"
       "  kind INTEGER NOT NULL,"
       "  attacker INTEGER NOT NULL, defender INTEGER NOT NULL,"
       "  attacker_won INTEGER NOT NULL,"
       "  attacker_change INTEGER NOT NULL, defender_change INTEGER NOT NULL,"
       "  attacker_keeps INTEGER NOT NULL DEFAULT 1, defender_keeps INTEGER NOT NULL DEFAULT 1);"
       "CREATE INDEX ranked_logs_attacker ON ranked_logs (kind, attacker);"
       "CREATE INDEX ranked_logs_defender ON ranked_logs (kind, defender);"}};
}

int64_t RankedLogs::log(const RankedFight& fight, const Value& record) {
  // Has to come first, since its id becomes the key of the ranked_logs row and is what stampOf
  // later looks up in battle_logs.
  const int64_t id = BattleFights(context_).log(fight.kind, fight.attacker, fight.defender, record);
  context_.store
      .prepare(
          "INSERT INTO ranked_logs (id, kind, attacker, defender, attacker_won, attacker_change, "
          "defender_change) VALUES (?, ?, ?, ?, ?, ?, ?)")
      .with(id, static_cast<int64_t>(fight.kind), fight.attacker, fight.defender,
            fight.attackerWon ? 1 : 0, fight.attackerChange, fight.defenderChange)
      .run();
  return id;
}

std::vector<std::pair<int64_t, RankedFight>> RankedLogs::of(LogKind kind, int64_t guid,
                                                            size_t most) {
  auto st = context_.store.prepare(
      "SELECT id, attacker, defender, attacker_won, attacker_change, defender_change "
      "FROM ranked_logs WHERE kind = ? AND ((attacker = ? AND attacker_keeps = 1) OR "
      "(defender = ? AND defender_keeps = 1)) ORDER BY id DESC LIMIT ?");
  // The guid is bound twice, once for each side, and each side is paired with its own keep flag: a
  // fight the attacker dropped still shows for the defender. Ids stand in for time in the
  // ordering.
  st.with(static_cast<int64_t>(kind), guid, guid, static_cast<int64_t>(most));
  std::vector<std::pair<int64_t, RankedFight>> out;
  while (st.step()) {
    // Filled by position: columns 1 to 5 must follow the order of RankedFight's fields after
    // `kind`, or attacker and defender values would change places unnoticed.
    out.emplace_back(st.integer(0), RankedFight{kind, st.integer(1), st.integer(2),
                                                st.integer(3) == 1, st.integer(4), st.integer(5)});
  }
  return out;
}

// The time is kept with the battle record only; 0 means there is no such record.
int64_t RankedLogs::stampOf(int64_t id) {
  auto st = context_.store.prepare("SELECT stamp FROM battle_logs WHERE id = ?");
  st.with(id);
  return st.step() ? st.integer(0) : 0;
}

bool RankedLogs::forget(LogKind kind, int64_t id, int64_t guid) {
  auto st = context_.store.prepare(
      "SELECT attacker, defender FROM ranked_logs WHERE id = ? AND kind = ?");
  st.with(id, static_cast<int64_t>(kind));
  if (!st.step()) return false;
  // Decides which side's flag is cleared; a role that is neither attacker nor defender is turned
  // away below.
  const bool attacked = st.integer(0) == guid;
  if (!attacked && st.integer(1) != guid) return false;
  // The row stays and only a flag changes, as the other side may still list the fight. The flag's
  // old value is not looked at, so dropping the same fight again also returns true.
  context_.store
      .prepare(attacked ? "UPDATE ranked_logs SET attacker_keeps = 0 WHERE id = ?"
                        : "UPDATE ranked_logs SET defender_keeps = 0 WHERE id = ?")
      .with(id)
      .run();
  return true;
}

}  // namespace hm::realm
