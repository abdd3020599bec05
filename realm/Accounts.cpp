/*
 * Keeps game accounts in one SQL table, binding the caller's values to placeholders instead of
 * writing them into the statements. The lookups that return an account select the same columns in
 * the same order and share read(), which takes them by position. create() hashes a password and
 * hands over to createHashed(), which inserts the row and reads it back; issueToken() and
 * checkToken() work as a pair on the token_hash column.
 */
#include "realm/Accounts.h"

namespace hm::realm {

std::vector<Migration> Accounts::schema() {
  // The sequence row can go in only after the table exists, and it makes SQLite number the first
  // account 10001, one above the stored 10000.
  return {{"accounts_1",
           "CREATE TABLE accounts ("
           "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
           "  username TEXT NOT NULL UNIQUE,"
           "  password_hash TEXT NOT NULL,"
           "  platform TEXT NOT NULL,"
           "  token_hash TEXT NOT NULL DEFAULT '',"
           "  last_realm INTEGER NOT NULL DEFAULT 0,"
           "  created INTEGER NOT NULL);"
           // Account ids are shown to platforms as user ids: five digits from the first.
           "INSERT INTO sqlite_sequence (name, seq) VALUES ('accounts', 10000);"}};
}

std::optional<Account> Accounts::read(Statement& statement) {
  if (!statement.step()) return std::nullopt;
  return Account{statement.integer(0), statement.text(1), statement.text(2), statement.integer(3)};
}

std::optional<Account> Accounts::find(int64_t id) {
  auto st = store_.prepare("SELECT id, username, platform, last_realm FROM accounts WHERE id = ?");
  st.with(id);
  return read(st);
}

std::optional<Account> Accounts::findByName(std::string_view username) {
  auto st =
      store_.prepare("SELECT id, username, platform, last_realm FROM accounts WHERE username = ?");
  st.with(username);
  return read(st);
}

std::optional<Account> Accounts::create(std::string_view username, std::string_view password,
                                        std::string_view platform, HashCost cost, int64_t now) {
  // Looked up before hashing, so that a taken name costs no password work.
  if (findByName(username)) return std::nullopt;
  const auto hash = hashPassword(password, cost);
  if (!hash) return std::nullopt;
  return createHashed(username, *hash, platform, now);
}

std::optional<Account> Accounts::createHashed(std::string_view username, std::string_view hash,
                                              std::string_view platform, int64_t now) {
  // Checked here too, since a caller that brings its own hash comes in without create()'s lookup;
  // the UNIQUE column stands behind it.
  if (hash.empty() || findByName(username)) return std::nullopt;
  store_
      .prepare(
          "INSERT INTO accounts (username, password_hash, platform, created) "
          "VALUES (?, ?, ?, ?)")
      .with(username, hash, platform, now)
      .run();
  return find(store_.lastInsertId());
}

std::optional<std::string> Accounts::passwordHash(std::string_view username) {
  auto st = store_.prepare("SELECT password_hash FROM accounts WHERE username = ?");
  st.with(username);
  if (!st.step()) return std::nullopt;
  return st.text(0);
}

std::string Accounts::issueToken(int64_t id) {
  std::string token = randomToken();
  store_.prepare("UPDATE accounts SET token_hash = ? WHERE id = ?")
      .with(sha256Hex(token), id)
      .run();
  return token;
}

bool Accounts::checkToken(int64_t id, std::string_view token) {
  if (token.empty()) return false;
  auto st = store_.prepare("SELECT token_hash FROM accounts WHERE id = ?");
  st.with(id);
  // An account that never got a token holds the column's default '', which matches no token.
  // step() comes first because there are columns to read only once a row is found.
  return st.step() && !st.text(0).empty() && equalInConstantTime(st.text(0), sha256Hex(token));
}

void Accounts::setLastRealm(int64_t id, int64_t realm) {
  store_.prepare("UPDATE accounts SET last_realm = ? WHERE id = ?").with(realm, id).run();
}

}  // namespace hm::realm
