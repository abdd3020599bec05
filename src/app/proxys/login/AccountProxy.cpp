/*
 * Signs an account in by password, stored token or platform login, registers new accounts, and
 * signs in to a realm. Both kinds of sign-in end in the same two handlers, one for success and one
 * for refusal. A success fills the shared `Account`, which the realm sign-in then reads, so that
 * call has to come after a sign-in or a registration.
 */
#include "app/proxys/login/AccountProxy.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Account.h"
#include "base/Json.h"
#include "base/Log.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopPlatform.h"

namespace hm {

HM_REGISTER_SERVICE(AccountProxy);

namespace {
// In seconds; the other calls here set no timeout of their own.
constexpr double kPlatformLoginTimeout = 10;
}

void AccountProxy::login(Node* sender, const std::string& username, const std::string& password,
                         const std::string& token) {
  const Value body{{"save", 1}, {"username", username}, {"password", password}, {"token", token}};
  call(
      "account.login", body,
      [this, username](const Reply& reply) { signedIn(reply.retval(), username); },
      [this](const CallFailure& failure) { refused(failure); },
      {.sender = sender, .loading = false});
}

void AccountProxy::loginByPlatform(Node* sender, const std::string& userId, const Value& apns,
                                   std::string data) {
  const std::string& platform = app().getPlatform();
  // On these two platforms every backslash is dropped before parsing, so {\"id\":5} becomes
  // {"id":5}. The stripped text is also what goes to the server as `data`.
  if (platform == "oppo" || platform == "ios") std::erase(data, '\\');
  Result<Value> decoded = parseJson(data);
  // Text that does not parse leaves an empty record here, and the sign-in still goes ahead with
  // the text itself.
  account().setPlatformData(decoded ? std::move(*decoded) : Value::record());
  const Value body{{"password", ""},     {"save", 0},    {"token", ""},
                   {"username", userId}, {"data", data}, {"apns", apns}};
  call(
      "account.login", body,
      [this, userId](const Reply& reply) {
        // Set before signedIn, whose flush then writes it out together with the user name.
        settings().setString("sdk", reply.retval()["sdk"].text());
        signedIn(reply.retval(), userId);
      },
      [this](const CallFailure& failure) { refused(failure); },
      {.sender = sender, .loading = false, .timeoutSeconds = kPlatformLoginTimeout});
}

void AccountProxy::registerAccount(const std::string& username, const std::string& password) {
  call("account.register", {{"username", username}, {"password", password}},
       [this](const Reply& reply) {
         const Value& retval = reply.retval();
         // The name comes from the reply here, whereas signedIn keeps the one its caller passed.
         settings().setString("username", retval["username"].text());
         storeToken(retval["token"].text());
         // The account is filled before the event goes out, so a listener can go straight on to
         // loginToRealm, which needs `sig_uid` and `auth_key` from it.
         account().init(retval);
         dispatch(AccountRegisterSuccess{retval});
         app().analytics().setAccount(retval["sig_uid"].text());
       });
}

void AccountProxy::loginToRealm(int64_t realmId, Node* sender) {
  const Value body{
      {"sig_uid", account().getSigUid()}, {"auth_key", account().getAuthKey()}, {"realm", realmId}};
  call(
      "account.loginToRealm", body,
      [this](const Reply& reply) {
        dispatch(AccountLoginToRealmSuccess{reply.retval()});
        app().analytics().setGameServer(reply.retval()["id"].text());
      },
      [this](const CallFailure& failure) { dispatch(AccountLoginToRealmFailure{failure.msg()}); },
      {.sender = sender, .loading = false});
}

void AccountProxy::signedIn(const Value& retval, const std::string& username) {
  settings().setString("username", username);
  // A failed flush is only logged: the sign-in goes on.
  if (Status flushed = settings().flush(); !flushed) logWarning("AccountProxy", flushed.error());
  storeToken(retval["token"].text());
  account().init(retval);
  // Listeners run after the settings, the token and the account have been updated, so they can
  // read all three.
  dispatch(AccountLoginSuccess{retval});
  app().analytics().setAccount(retval["sig_uid"].text());
}

// Nothing is kept; the sign-in screen offers its choice again.
void AccountProxy::refused(const CallFailure& failure) {
  dispatch(AccountLoginFailure{});
  app().showTips(failure.msg());
}

void AccountProxy::storeToken(const std::string& token) {
  // A failed write does not undo the sign-in, because the running session reads its keys from
  // `Account` and not from this store.
  if (Status stored = app().context().platform().credentials().write(kTokenName, token); !stored) {
    logWarning("AccountProxy", "the sign-in token could not be kept: " + stored.error());
  }
}

}  // namespace hm
