/*
 * Keeps one row per account and proves a caller by looking up the hash of the secret it presents.
 * A session moves from open through enterRealm to signInRole, and a realm_id or role_guid of 0
 * means that step has not been reached. Every lookup by secret goes through liveOf, which also
 * applies the idle limit. Time is the now_ given at construction, so one object judges and stamps
 * everything at the same moment.
 */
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
           "CREATE INDEX sessions_by_role ON sessions (role_guid);"},
          // Sessions opened before the secret existed have none, and so prove nothing.
          {"sessions_2",
           "ALTER TABLE sessions ADD COLUMN secret_hash TEXT NOT NULL DEFAULT '';"
           "CREATE INDEX sessions_by_secret ON sessions (secret_hash);"}};
}

OpenedSession Sessions::open(int64_t account) {
  OpenedSession opened{randomToken(), randomToken()};
  // The primary key on account_id turns a second sign-in into an update. Overwriting both hashes
  // makes the earlier key and secret useless, and zeroing the realm and role makes the new session
  // enter again.
  store_
      .prepare(
          "INSERT INTO sessions (account_id, key_hash, secret_hash, last_seen) "
          "VALUES (?, ?, ?, ?) "
          "ON CONFLICT (account_id) DO UPDATE SET key_hash = excluded.key_hash, "
          "secret_hash = excluded.secret_hash, realm_id = 0, role_guid = 0, "
          "last_seen = excluded.last_seen")
      .with(account, sha256Hex(opened.key), sha256Hex(opened.secret), now_)
      .run();
  return opened;
}

std::optional<Sessions::Live> Sessions::liveOf(std::string_view secret) {
  if (secret.empty()) return std::nullopt;
  // The limit itself still counts as live: with now_ at 100000 the oldest allowed last_seen is
  // 78400, so 78400 passes and 78399 does not.
  auto st = store_.prepare(
      "SELECT account_id, realm_id, role_guid FROM sessions "
      "WHERE secret_hash = ? AND last_seen >= ?");
  st.with(sha256Hex(secret), oldestLive());
  if (!st.step()) return std::nullopt;
  return Live{st.integer(0), st.integer(1), st.integer(2)};
}

std::optional<int64_t> Sessions::accountOf(std::string_view secret) {
  const auto live = liveOf(secret);
  if (!live) return std::nullopt;
  return live->account;
}

bool Sessions::enterRealm(int64_t account, std::string_view key, std::string_view secret,
                          int64_t realm) {
  const auto live = liveOf(secret);
  // The secret alone does not choose the account: the one named by the caller must be the one the
  // secret belongs to.
  if (!live || live->account != account || key.empty()) return false;
  auto st = store_.prepare("SELECT key_hash FROM sessions WHERE account_id = ?");
  st.with(account);
  if (!st.step() || !equalInConstantTime(st.text(0), sha256Hex(key))) return false;
  // Entering clears the role, so a role signed in on the realm before does not stay signed in on
  // this one.
  store_
      .prepare(
          "UPDATE sessions SET realm_id = ?, role_guid = 0, last_seen = ? "
          "WHERE account_id = ?")
      .with(realm, now_, account)
      .run();
  return true;
}

bool Sessions::hasEntered(int64_t account, int64_t realm, std::string_view secret) {
  const auto live = liveOf(secret);
  if (!live || account <= 0 || live->account != account || live->realm != realm) return false;
  touch(account);
  return true;
}

// Checks nothing itself, so the caller must have established that the session is live and in the
// right realm. Without a session row it changes nothing.
void Sessions::signInRole(int64_t account, int64_t guid) {
  store_.prepare("UPDATE sessions SET role_guid = ?, last_seen = ? WHERE account_id = ?")
      .with(guid, now_, account)
      .run();
}

bool Sessions::isSignedIn(int64_t guid, int64_t realm, std::string_view secret) {
  const auto live = liveOf(secret);
  // A session without a role holds guid 0, so a request for guid 0 would match it if it were not
  // refused here.
  if (!live || guid <= 0 || live->guid != guid || live->realm != realm) return false;
  touch(live->account);
  return true;
}

void Sessions::touch(int64_t account) {
  store_.prepare("UPDATE sessions SET last_seen = ? WHERE account_id = ?")
      .with(now_, account)
      .run();
}

}  // namespace hm::realm
