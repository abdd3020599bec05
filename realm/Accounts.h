#pragma once
// Game accounts: a user name, a password kept only as its hash, and the sign-in token of the
// last sign-in kept only as its SHA-256, so that a copy of the file gives away neither.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "realm/Secrets.h"
#include "realm/Store.h"

namespace hm::realm {

struct Account {
  int64_t id = 0;  // the `sig_uid` the client sends back
  std::string username;
  std::string platform;
  int64_t lastRealm = 0;  // the realm entered last, 0 before any
};

class Accounts {
 public:
  explicit Accounts(Store& store) : store_(store) {}
  static std::vector<Migration> schema();

  std::optional<Account> find(int64_t id);
  std::optional<Account> findByName(std::string_view username);
  // Creates the account; nothing when the name is taken or the password cannot be hashed.
  std::optional<Account> create(std::string_view username, std::string_view password,
                                std::string_view platform, HashCost cost, int64_t now);
  // The stored hash of the name's password; nothing for a name that has no account.
  std::optional<std::string> passwordHash(std::string_view username);
  // Creates the account with a password hashed beforehand.
  std::optional<Account> createHashed(std::string_view username, std::string_view hash,
                                      std::string_view platform, int64_t now);

  // A new sign-in token for the account; the one before stops working.
  std::string issueToken(int64_t id);
  bool checkToken(int64_t id, std::string_view token);
  void setLastRealm(int64_t id, int64_t realm);

 private:
  std::optional<Account> read(Statement& statement);
  Store& store_;
};

}  // namespace hm::realm
