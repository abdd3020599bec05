#pragma once
// The account service of the login server: sign-in with a user name and password (or the
// stored token), sign-in through a platform's login, registration, and the sign-in to a
// realm. A successful sign-in keeps the user name in the settings, the token in the
// protected credential store, and the reply in `Account`.
#include <string>

#include "app/frame/ProxyBase.h"

namespace hm {

class Node;

struct AccountLoginSuccess {
  static constexpr const char* kName = "ACCOUNT_LOGIN_SUCCESS";
  Value retval;
};
struct AccountLoginFailure {
  static constexpr const char* kName = "ACCOUNT_LOGIN_FAILURE";
};
struct AccountRegisterSuccess {
  static constexpr const char* kName = "ACCOUNT_REGISTER_SUCCESS";
  Value retval;
};
struct AccountLoginToRealmSuccess {
  static constexpr const char* kName = "ACCOUNT_LOGIN_TO_REALM_SUCCESS";
  Value retval;
};
struct AccountLoginToRealmFailure {
  static constexpr const char* kName = "ACCOUNT_LOGIN_TO_REALM_FAILURE";
  std::string msg;
};

class AccountProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "AccountProxy";

  void login(Node* sender, const std::string& username, const std::string& password,
             const std::string& token);
  void loginByPlatform(Node* sender, const std::string& userId, const Value& apns,
                       std::string data);
  void registerAccount(const std::string& username, const std::string& password);
  void loginToRealm(int64_t realmId, Node* sender);

 private:
  void signedIn(const Value& retval, const std::string& username);
  void refused(const CallFailure& failure);
  void storeToken(const std::string& token);
};

}  // namespace hm
