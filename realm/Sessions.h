#pragma once
// Who is signed in where. A sign-in opens a session with a random key; "account.loginToRealm"
// with that key enters one realm; "role.login" or "role.createRole" there signs a role in.
// Every role command must name a role signed in on the realm it is sent to. Sessions are kept
// in the store, so that a restart of the realm in mid-play loses nobody, and end when idle.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "realm/Store.h"

namespace hm::realm {

class Sessions {
 public:
  // A session that is not used for this long ends.
  static constexpr int64_t kIdleSeconds = int64_t{6} * 3600;

  Sessions(Store& store, int64_t now) : store_(store), now_(now) {}
  static std::vector<Migration> schema();

  // Opens a new session for the account, ending any earlier one; answers its key.
  std::string open(int64_t account);
  // True while the account has a live session.
  bool isOpen(int64_t account);
  // Enters a realm with the key of the account's session; false for a wrong or old key.
  bool enterRealm(int64_t account, std::string_view key, int64_t realm);
  // True when the account's live session has entered the realm.
  bool hasEntered(int64_t account, int64_t realm);
  void signInRole(int64_t account, int64_t guid);
  // True when the role is signed in on the realm; the session counts as used.
  bool isSignedIn(int64_t guid, int64_t realm);

 private:
  int64_t oldestLive() const { return now_ - kIdleSeconds; }
  void touch(int64_t account);

  Store& store_;
  int64_t now_;
};

}  // namespace hm::realm
