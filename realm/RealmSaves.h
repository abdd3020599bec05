#pragma once
// Prepared saves for tests and developer scenes: accounts and roles written through the
// realm's own store, as play would have left them. Sign in to them as a player would.
//
//   auto save = RealmSaves::veteran(realm);
//   // sign in with save.username / save.password, enter realm save.realm
#include <cstdint>
#include <string>

namespace hm::realm {

class Realm;

struct SavedAccount {
  int64_t account = 0;
  std::string username;
  std::string password;
};

struct SavedRole {
  SavedAccount account;
  int64_t realm = 0;
  int64_t guid = 0;
  std::string name;
};

class RealmSaves {
 public:
  // An account that has never entered a realm.
  static SavedAccount newAccount(Realm& realm, const std::string& username = "newcomer",
                                 const std::string& password = "secret");
  // A role on the first realm that has played for a while: past the tutorial, with heroes,
  // equipment (some worn), items, two line-ups, gold and diamonds, and an unread mail.
  static SavedRole veteran(Realm& realm, const std::string& username = "veteran",
                           const std::string& password = "secret");
};

}  // namespace hm::realm
