#pragma once
// The one sign-in object: who signed in to the login server (the platform user id `sig_uid`,
// the user name, token and authentication key), the platform's login data, and the realm
// chosen last.
#include <optional>
#include <string>

#include "app/models/RealmRecord.h"
#include "base/Value.h"

namespace hm {

class Account {
 public:
  // Takes a sign-in reply: sig_uid, username, platform, token, auth_key and an optional realm.
  void init(const Value& reply);
  void clear();

  const std::string& getSigUid() const { return sigUid_; }
  const std::string& getUsername() const { return username_; }
  const std::string& getToken() const { return token_; }
  const std::string& getAuthKey() const { return authKey_; }
  const std::string& getPlatformName() const { return platform_; }
  const std::optional<RealmRecord>& getRealm() const { return realm_; }
  void setRealm(RealmRecord realm) { realm_ = std::move(realm); }
  // The decoded data of a platform login, added to every request on some platforms.
  const Value& platformData() const { return platformData_; }
  void setPlatformData(Value data) { platformData_ = std::move(data); }

 private:
  std::string sigUid_;
  std::string username_;
  std::string platform_;
  std::string token_;
  std::string authKey_;
  std::optional<RealmRecord> realm_;
  Value platformData_ = Value::record();
};

}  // namespace hm
