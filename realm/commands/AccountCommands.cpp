// The account family on the login server: registration, sign-in with a password or with the
// token of the last sign-in, and entering a realm with the session's key.
#include "base/Strings.h"
#include "realm/Accounts.h"
#include "realm/CommandContext.h"
#include "realm/Sessions.h"
#include "realm/commands/Families.h"
#include "realm/commands/RealmListCommands.h"

namespace hm::realm {

namespace {

constexpr size_t kMinUsername = 2;
constexpr size_t kMaxUsername = 24;
constexpr size_t kMinPassword = 4;
constexpr size_t kMaxPassword = 64;

// Letters, digits and signs of any script; no blanks or control characters, which would make
// two names look alike.
bool isUsername(std::string_view name) {
  if (!isValidUtf8(name)) return false;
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

// The sign-in reply: who signed in, a new token for the next automatic sign-in, the key for
// "account.loginToRealm", and the realm entered last.
Outcome signedIn(CommandContext& context, const Account& account) {
  Accounts accounts(context.store);
  Value reply{{"sig_uid", std::to_string(account.id)},
              {"username", account.username},
              {"platform", account.platform},
              {"token", accounts.issueToken(account.id)},
              {"auth_key", Sessions(context.store, context.now()).open(account.id)}};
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
  Accounts accounts(context.store);
  if (accounts.findByName(username)) return Outcome::refuse(Refusal::UsernameTaken);
  auto account = accounts.create(username, password, context.request["platform"].text(),
                                 context.services.hashCost, context.now());
  if (!account) return Outcome::refuse(Refusal::UsernameTaken);
  return signedIn(context, *account);
}

// A password, when one is given, else the stored token. Unknown names and wrong passwords get
// the same answer, so that the reply does not tell which names exist.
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
    if (!account || !accounts.checkPassword(account->id, password)) {
      return Outcome::refuse(Refusal::WrongCredentials);
    }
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
  if (!sessions.enterRealm(account, context.request["auth_key"].text(), realm->id)) {
    return Outcome::refuse(Refusal::RealmSignInExpired);
  }
  Accounts(context.store).setLastRealm(account, realm->id);
  return Outcome::reply(Value{{"id", realm->id}});
}

}  // namespace

void addAccountCommands(RealmSetup& setup) {
  setup.commands.add({"account.register", Server::Login, Access::Open, registerAccount});
  setup.commands.add({"account.login", Server::Login, Access::Open, login});
  setup.commands.add({"account.loginToRealm", Server::Login, Access::Open, loginToRealm});
}

}  // namespace hm::realm
