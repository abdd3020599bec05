#pragma once
// Who is signed in where. A sign-in opens a session with two random values: a key, which the
// reply carries for "account.loginToRealm", and a secret, which travels only as the session
// cookie and proves every later call. "account.loginToRealm" with the key enters one realm;
// "role.login" or "role.createRole" there signs a role in. Every role command must come with
// the secret of the session that signed its role in on the realm it is sent to, so that
// knowing a role's or an account's id gives nobody its session. A new sign-in on the account
// ends the session before it. Sessions are kept in the store, so that a restart of the realm in
// mid-play loses nobody, and end when idle; only hashes of the key and the secret are kept.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "realm/Store.h"

namespace hm::realm {

struct OpenedSession {
  std::string key;
  std::string secret;
};

class Sessions {
 public:
  // A session that is not used for this long ends.
  static constexpr int64_t kIdleSeconds = int64_t{6} * 3600;

  Sessions(Store& store, int64_t now) : store_(store), now_(now) {}
  static std::vector<Migration> schema();

  // Opens a new session for the account, ending any earlier one.
  OpenedSession open(int64_t account);
  // The account whose live session the secret proves.
  std::optional<int64_t> accountOf(std::string_view secret);
  // Enters a realm with the key of the account's session, sent with its secret; false for a
  // wrong or old key or secret.
  bool enterRealm(int64_t account, std::string_view key, std::string_view secret, int64_t realm);
  // True when the secret proves the account's live session and it has entered the realm.
  bool hasEntered(int64_t account, int64_t realm, std::string_view secret);
  void signInRole(int64_t account, int64_t guid);
  // True when the secret proves the session that signed the role in on the realm; the session
  // counts as used.
  bool isSignedIn(int64_t guid, int64_t realm, std::string_view secret);

 private:
  struct Live {
    int64_t account = 0;
    int64_t realm = 0;
    int64_t guid = 0;
  };
  std::optional<Live> liveOf(std::string_view secret);
  int64_t oldestLive() const { return now_ - kIdleSeconds; }
  void touch(int64_t account);

  Store& store_;
  int64_t now_;
};

}  // namespace hm::realm
