#include "realm/Sessions.h"

#include "realm/Secrets.h"

namespace hm::realm {

std::vector<Migration> Sessions::schema() {
  return {{"sessions_1",
           "CREATE TABLE sessions ("
           "  account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
           "  key_hash TEXT NOT NULL,"
           "  realm_id INTEGER NOT NULL DEFAULT 0,"
           "  role_guid INTEGER NOT NULL DEFAULT 0,"
           "  last_seen INTEGER NOT NULL);"
           "CREATE INDEX sessions_by_role ON sessions (role_guid);"}};
}

std::string Sessions::open(int64_t account) {
  std::string key = randomToken();
  store_
      .prepare(
          "INSERT INTO sessions (account_id, key_hash, last_seen) VALUES (?, ?, ?) "
          "ON CONFLICT (account_id) DO UPDATE SET key_hash = excluded.key_hash, "
          "realm_id = 0, role_guid = 0, last_seen = excluded.last_seen")
      .with(account, sha256Hex(key), now_)
      .run();
  return key;
}

bool Sessions::isOpen(int64_t account) {
  auto st = store_.prepare("SELECT 1 FROM sessions WHERE account_id = ? AND last_seen >= ?");
  st.with(account, oldestLive());
  return st.step();
}

bool Sessions::enterRealm(int64_t account, std::string_view key, int64_t realm) {
  auto st = store_.prepare("SELECT key_hash FROM sessions WHERE account_id = ? AND last_seen >= ?");
  st.with(account, oldestLive());
  if (key.empty() || !st.step() || !equalInConstantTime(st.text(0), sha256Hex(key))) return false;
  store_
      .prepare(
          "UPDATE sessions SET realm_id = ?, role_guid = 0, last_seen = ? "
          "WHERE account_id = ?")
      .with(realm, now_, account)
      .run();
  return true;
}

bool Sessions::hasEntered(int64_t account, int64_t realm) {
  auto st = store_.prepare(
      "SELECT 1 FROM sessions WHERE account_id = ? AND realm_id = ? AND last_seen >= ?");
  st.with(account, realm, oldestLive());
  if (!st.step()) return false;
  touch(account);
  return true;
}

void Sessions::signInRole(int64_t account, int64_t guid) {
  store_.prepare("UPDATE sessions SET role_guid = ?, last_seen = ? WHERE account_id = ?")
      .with(guid, now_, account)
      .run();
}

bool Sessions::isSignedIn(int64_t guid, int64_t realm) {
  if (guid <= 0) return false;
  auto st = store_.prepare(
      "SELECT account_id FROM sessions WHERE role_guid = ? AND realm_id = ? AND last_seen >= ?");
  st.with(guid, realm, oldestLive());
  if (!st.step()) return false;
  touch(st.integer(0));
  return true;
}

void Sessions::touch(int64_t account) {
  store_.prepare("UPDATE sessions SET last_seen = ? WHERE account_id = ?")
      .with(now_, account)
      .run();
}

}  // namespace hm::realm
