// The account family on the login server: registration, sign-in with a password or with the
// token of the last sign-in, and entering a realm with the session's key.
#include <algorithm>

#include "base/Strings.h"
#include "realm/Accounts.h"
#include "realm/CommandContext.h"
#include "realm/PlainText.h"
#include "realm/Sessions.h"
#include "realm/SignInGuard.h"
#include "realm/commands/Families.h"
#include "realm/commands/RealmListCommands.h"

namespace hm::realm {

namespace {

constexpr size_t kMinUsername = 2;
constexpr size_t kMaxUsername = 24;
constexpr size_t kMinPassword = 4;
constexpr size_t kMaxPassword = kMaxPasswordBytes;
// A platform is a channel name ("local", "tencent"): a few letters, digits and signs.
constexpr size_t kMaxPlatform = 32;

// Letters, digits and signs of any script; no blanks or control characters, which would make
// two names look alike.
bool isUsername(std::string_view name) {
  if (!isPlainText(name)) return false;
  const size_t length = codePointCount(name);
  if (length < kMinUsername || length > kMaxUsername) return false;
  size_t pos = 0;
  while (pos < name.size()) {
    const char32_t c = nextCodePoint(name, pos);
    if (c <= 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x3000 || c == 0xfffd) {
      return false;
    }
  }
  return true;
}

bool isPassword(std::string_view password) {
  return password.size() >= kMinPassword && password.size() <= kMaxPassword;
}

// The realm's own bots carry the platform "bot" (Bots.cpp); a player who took it would be
// treated as one, befriended unasked and ranked at a bot's score.
bool isPlatform(std::string_view platform) {
  return platform.size() <= kMaxPlatform && platform != "bot" &&
         std::all_of(platform.begin(), platform.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
         });
}

// The sign-in reply: who signed in, a new token for the next automatic sign-in, the key for
// "account.loginToRealm", and the realm entered last. The session's secret goes to the caller,
// for the cookie.
Outcome signedIn(CommandContext& context, const Account& account) {
  Accounts accounts(context.store);
  OpenedSession session = Sessions(context.store, context.now()).open(account.id);
  if (context.caller) {
    context.caller->secret = std::move(session.secret);
    context.caller->secretIssued = true;
  }
  Value reply{{"sig_uid", std::to_string(account.id)},
              {"username", account.username},
              {"platform", account.platform},
              {"token", accounts.issueToken(account.id)},
              {"auth_key", std::move(session.key)}};
  if (const RealmRow* realm = context.content().realmById(account.lastRealm)) {
    reply.set("realm", describeRealm(context, *realm, account.id));
  }
  return Outcome::reply(std::move(reply));
}

Outcome registerAccount(CommandContext& context) {
  const std::string username = context.request["username"].text();
  const std::string password = context.request["password"].text();
  if (!isUsername(username)) return Outcome::refuse(Refusal::BadUsername);
  if (!isPassword(password)) return Outcome::refuse(Refusal::BadPassword);
  const std::string platform = context.request["platform"].text();
  if (!isPlatform(platform)) return Outcome::refuse(Refusal::BadPlatform);
  Accounts accounts(context.store);
  if (accounts.findByName(username)) return Outcome::refuse(Refusal::UsernameTaken);
  // The hash was made before the realm's lock was taken, when the call came from a client.
  const bool hashed = context.password && !context.password->hash.empty();
  auto account =
      hashed
          ? accounts.createHashed(username, context.password->hash, platform, context.now())
          : accounts.create(username, password, platform, context.services.hashCost, context.now());
  if (!account) return Outcome::refuse(Refusal::UsernameTaken);
  return signedIn(context, *account);
}

// The password was checked before the realm's lock was taken; it counts only if the account's
// hash is still the one it was checked against. Failures are counted against the name and the
// caller's address.
bool passwordMatches(CommandContext& context, const Account& account) {
  const PasswordWork* work = context.password;
  if (!work || !work->checked || !work->matches) return false;
  return Accounts(context.store).passwordHash(account.username) == work->hash;
}

// A password, when one is given, else the stored token. Unknown names and wrong passwords get
// the same answer, and take as long, so that the reply does not tell which names exist.
Outcome login(CommandContext& context) {
  const Value& request = context.request;
  // The platform form carries the SDK's sign-in data, which only the platform could vouch
  // for; no platform service answers on this machine.
  if (request.has("data") && request["save"].integer() == 0) {
    return Outcome::refuse(Refusal::PlatformSignInUnavailable);
  }
  Accounts accounts(context.store);
  const auto account = accounts.findByName(request["username"].text());
  const std::string password = request["password"].text();
  if (!password.empty()) {
    if (context.password && context.password->throttled) {
      return Outcome::refuse(Refusal::SignInsThrottled);
    }
    SignInGuard* guard = context.services.signIns;
    const std::string address = context.caller ? context.caller->address : std::string();
    if (!account || !passwordMatches(context, *account)) {
      if (guard) guard->failed(request["username"].text(), address);
      return Outcome::refuse(Refusal::WrongCredentials);
    }
    if (guard) guard->succeeded(account->username);
  } else if (!account || !accounts.checkToken(account->id, request["token"].text())) {
    return Outcome::refuse(Refusal::TokenExpired);
  }
  return signedIn(context, *account);
}

Outcome loginToRealm(CommandContext& context) {
  const RealmRow* realm = context.content().realmById(context.request["realm"].integer());
  if (!realm) return Outcome::refuse(Refusal::UnknownRealm);
  const int64_t account = context.request["sig_uid"].integer();
  Sessions sessions(context.store, context.now());
  const std::string secret = context.caller ? context.caller->secret : std::string();
  if (!sessions.enterRealm(account, context.request["auth_key"].text(), secret, realm->id)) {
    return Outcome::refuse(Refusal::RealmSignInExpired);
  }
  Accounts(context.store).setLastRealm(account, realm->id);
  return Outcome::reply(Value{{"id", realm->id}});
}

}  // namespace

void addAccountCommands(RealmSetup& setup) {
  setup.commands.add(
      {"account.register", Server::Login, Access::Open, registerAccount, PasswordUse::Hash});
  setup.commands.add({"account.login", Server::Login, Access::Open, login, PasswordUse::Check});
  setup.commands.add({"account.loginToRealm", Server::Login, Access::Open, loginToRealm});
}

}  // namespace hm::realm
