/*
 * Keeps fights in two tables through the store of the command's context. A waiting fight goes in
 * with begin and comes out once with settle, found by role, kind and key, so both calls must build
 * the same key. A decided fight goes in with log and can be read with logged as often as its
 * players like. Records are stored as JSON text.
 */
#include "realm/commands/BattleFights.h"

#include "base/Json.h"
#include "realm/CommandContext.h"
#include "realm/Statement.h"

namespace hm::realm {

// The separator keeps pairs apart: 1 and 23 give "1:23", while 12 and 3 give "12:3".
std::string pointKey(int64_t catalog, int64_t mapid) {
  return std::to_string(catalog) + ":" + std::to_string(mapid);
}

// The primary key allows one waiting fight for each role, kind and key, which is what lets begin
// replace an earlier one. Kinds are stored as the enum's numbers, so reordering FightKind or
// LogKind would change the meaning of stored rows.
std::vector<Migration> BattleFights::schema() {
  return {{"battle_fights_1",
           "CREATE TABLE battle_fights ("
           "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
           "  kind INTEGER NOT NULL,"
           "  key TEXT NOT NULL,"
           "  record TEXT NOT NULL,"
           "  stamp INTEGER NOT NULL,"
           "  PRIMARY KEY (guid, kind, key));"
           "CREATE TABLE battle_logs ("
           "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
           "  kind INTEGER NOT NULL,"
           "  attacker INTEGER NOT NULL,"
           "  defender INTEGER NOT NULL,"
           "  record TEXT NOT NULL,"
           "  stamp INTEGER NOT NULL);"
           "CREATE INDEX battle_logs_sides ON battle_logs (kind, attacker, defender);"}};
}

void BattleFights::begin(FightKind kind, std::string_view key, const Value& record) {
  context_.store
      .prepare(
          "INSERT OR REPLACE INTO battle_fights (guid, kind, key, record, stamp) "
          "VALUES (?, ?, ?, ?, ?)")
      .with(context_.guid, static_cast<int64_t>(kind), key, toJson(record), context_.now())
      .run();
}

// Only looks; the fight goes on waiting.
bool BattleFights::waiting(FightKind kind, std::string_view key) {
  auto st =
      context_.store.prepare("SELECT 1 FROM battle_fights WHERE guid = ? AND kind = ? AND key = ?");
  st.with(context_.guid, static_cast<int64_t>(kind), key);
  return st.step();
}

std::optional<Value> BattleFights::settle(FightKind kind, std::string_view key) {
  auto st = context_.store.prepare(
      "SELECT record FROM battle_fights WHERE guid = ? AND kind = ? AND key = ?");
  st.with(context_.guid, static_cast<int64_t>(kind), key);
  if (!st.step()) return std::nullopt;
  // Parsed before the row is deleted, while the statement still stands on it.
  Result<Value> record = parseJson(st.text(0));
  context_.store.prepare("DELETE FROM battle_fights WHERE guid = ? AND kind = ? AND key = ?")
      .with(context_.guid, static_cast<int64_t>(kind), key)
      .run();
  // A record that cannot be parsed still settles the fight, with an empty record in its place, so
  // callers get a value whenever a fight was waiting.
  return record ? *record : Value::record();
}

int64_t BattleFights::log(LogKind kind, int64_t attacker, int64_t defender, const Value& record) {
  context_.store
      .prepare(
          "INSERT INTO battle_logs (kind, attacker, defender, record, stamp) "
          "VALUES (?, ?, ?, ?, ?)")
      .with(static_cast<int64_t>(kind), attacker, defender, toJson(record), context_.now())
      .run();
  // Must follow the insert directly, as another insert on the same connection would change it.
  return context_.store.lastInsertId();
}

std::optional<Value> BattleFights::logged(LogKind kind, int64_t id, int64_t guid) {
  auto st = context_.store.prepare(
      "SELECT record FROM battle_logs WHERE id = ? AND kind = ? AND (attacker = ? OR defender = "
      "?)");
  st.with(id, static_cast<int64_t>(kind), guid, guid);
  if (!st.step()) return std::nullopt;
  Result<Value> record = parseJson(st.text(0));
  // Unlike settle, an unreadable record counts as no log at all.
  if (!record) return std::nullopt;
  return *record;
}

}  // namespace hm::realm
