/*
 * Builds a realm from its options and carries each call from target name to reply record. A call
 * finds its command, does its password hashing without the lock, then takes mutex_ and goes
 * through dispatch, which checks location and session, runs the handler in one store transaction
 * and turns the outcome into a reply. transact gives other work the same lock and transaction,
 * without a request or a caller. The store, the random source and publicHost are used under
 * mutex_; content and registry stay fixed after open and are read without it.
 */
#include "realm/Realm.h"

#include <exception>

#include "base/Log.h"
#include "base/Strings.h"
#include "realm/Accounts.h"
#include "realm/Sessions.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Value errorRecord(int code, std::string msg) {
  return Value{{"code", code}, {"msg", std::move(msg)}};
}

Value wrap(Value message) {
  return Value{{"message", std::move(message)}};
}

// Worked out before the request is known to be a record, so that every fault reply has a language;
// a missing or unknown locale gives the default.
std::string localeOf(const Value& request) {
  std::string locale = request["locale"].text();
  return RealmContent::isSupportedLocale(locale) ? locale : std::string(kDefaultLocale);
}

}  // namespace

// The first step that fails returns its error, and the half-built realm goes with its pointer.
// Secrets come first, as the seed and the decoy hash below draw tokens.
Result<std::unique_ptr<Realm>> Realm::open(RealmOptions options) {
  if (!initSecrets()) return fail("no random source for tokens");
  std::unique_ptr<Realm> realm(new Realm());  // NOLINT: private constructor
  auto content = RealmContent::load(options.dataFolder);
  if (!content) return fail(content.error());
  realm->content_ = std::move(*content);
  if (!options.patchFolder.empty()) {
    auto patches = PatchFolder::open(options.patchFolder);
    if (!patches) return fail(patches.error());
    realm->patches_ = std::move(*patches);
  }
  auto store = Store::open(options.database);
  if (!store) return fail(store.error());
  realm->store_ = std::move(*store);

  std::vector<Migration> schema;
  // The families fill the registry and the schema through `setup`, so migration has to wait for
  // them.
  RealmSetup setup{realm->commands_, schema, realm->news_, realm->resets_, *realm->content_};
  addAllFamilies(setup);
  if (options.extraCommands) options.extraCommands(realm->commands_);
  if (auto migrated = realm->store_->migrate(schema); !migrated) return fail(migrated.error());

  // The token is read as a base-16 number; stoull throws beyond 64 bits, so it must stay within 16
  // digits.
  realm->random_.reseed(options.seed ? *options.seed : std::stoull(randomToken(7), nullptr, 16));
  const Clock& clock = options.clock ? *options.clock : SystemClock::instance();
  realm->services_.reset(new RealmServices{clock, *realm->content_, realm->patches_,  // NOLINT
                                           realm->news_, realm->resets_, options.hashCost,
                                           options.publicHost});
  realm->signIns_ = std::make_unique<SignInGuard>(clock);
  realm->services_->signIns = realm->signIns_.get();
  // Hashed at the same cost as new passwords: a cheaper decoy would make the check of an unknown
  // name quicker.
  auto decoy = hashPassword(randomToken(), options.hashCost);
  if (!decoy) return fail("cannot hash a password");
  realm->decoyHash_ = std::move(*decoy);
  return realm;
}

void Realm::setPublicHost(std::string host) {
  std::lock_guard lock(mutex_);
  services_->publicHost = std::move(host);
}

Value Realm::faultReply(CallFault fault, const std::string& locale) const {
  return wrap(Value{{"error", errorRecord(static_cast<int>(fault),
                                          content_->texts(locale).text(textKey(fault)))}});
}

Value Realm::call(std::string_view target, const Value& request, Caller& caller) {
  // The registry and the texts never change once the realm is open.
  const std::string locale = localeOf(request);
  // Only the first dot splits: "project1.hero.getList" gives location "project1" and command
  // "hero.getList". A target without a dot finds no command and returns before the location is cut
  // out.
  const size_t dot = target.find('.');
  const Command* command =
      dot == std::string_view::npos ? nullptr : commands_.find(target.substr(dot + 1));
  if (!command) return faultReply(CallFault::UnknownCommand, locale);
  if (!request.isRecord()) return faultReply(CallFault::MalformedRequest, locale);
  // Must come before the lock below: passwordWork locks mutex_ itself for a sign-in, and a
  // std::mutex taken twice by one thread deadlocks.
  const PasswordWork password = passwordWork(*command, request, caller);
  std::lock_guard lock(mutex_);
  return dispatch(target.substr(0, dot), *command, request, locale, caller, password);
}

// A password hash costs a tenth of a second on purpose; done under the lock, every guess would
// hold every other player that long.
PasswordWork Realm::passwordWork(const Command& command, const Value& request,
                                 const Caller& caller) {
  PasswordWork work;
  const std::string password = request["password"].text();
  // Nothing is hashed for an empty or overlong password; the handler receives the work as
  // default-constructed.
  if (command.password == PasswordUse::None || password.empty() ||
      password.size() > kMaxPasswordBytes) {
    return work;
  }
  if (command.password == PasswordUse::Hash) {
    passwordWork_.acquire();
    if (auto hash = hashPassword(password, services_->hashCost)) work.hash = std::move(*hash);
    passwordWork_.release();
    return work;
  }
  const std::string username = request["username"].text();
  // Asked before the store is read or a hash computed, so a throttled attempt costs neither.
  if (!signIns_->mayTry(username, caller.address)) {
    work.throttled = true;
    return work;
  }
  {
    // Held for the lookup alone and released before the slow check.
    std::lock_guard lock(mutex_);
    work.hash = Accounts(*store_).passwordHash(username).value_or("");
  }
  work.checked = true;
  const bool known = !work.hash.empty();
  passwordWork_.acquire();
  // The order matters: `known &&` in front would skip the hashing for an unknown name and answer
  // it sooner. Behind, it still makes a match with the decoy count as false.
  work.matches = verifyPassword(known ? work.hash : decoyHash_, password) && known;
  passwordWork_.release();
  return work;
}

// Expects mutex_ to be held. Location "project1" selects the realm with code "1", and a command
// answers only on the kind of server it is registered for.
Value Realm::dispatch(std::string_view location, const Command& command, const Value& request,
                      const std::string& locale, Caller& caller, const PasswordWork& password) {
  // Stays null for the login server, so a command with RealmEntered or SignedIn access must belong
  // to Server::Realm: those checks read realm->id.
  const RealmRow* realm = nullptr;
  if (location == kLoginLocation) {
    if (command.server != Server::Login) return faultReply(CallFault::UnknownCommand, locale);
  } else if (startsWith(location, kRealmLocationPrefix)) {
    realm = content_->realmByCode(location.substr(kRealmLocationPrefix.size()));
    if (!realm || command.server != Server::Realm) {
      return faultReply(CallFault::UnknownCommand, locale);
    }
  } else {
    return faultReply(CallFault::UnknownCommand, locale);
  }

  // The handler can change the caller, which no store rollback undoes; this copy restores it after
  // a refusal or an exception.
  const Caller before = caller;
  try {
    Store::Transaction transaction(*store_);
    CommandContext context{*services_, *store_, random_, request,  locale,
                           realm,      0,       &caller, &password};
    Sessions sessions(*store_, context.now());
    if (command.access == Access::RealmEntered &&
        !sessions.hasEntered(request["uid"].integer(), realm->id, caller.secret)) {
      return faultReply(CallFault::NotSignedIn, locale);
    }
    // The guid is the client's claim; it counts only if the caller's secret holds a session for it
    // in this realm.
    if (command.access == Access::SignedIn) {
      context.guid = request["guid"].integer();
      if (!sessions.isSignedIn(context.guid, realm->id, caller.secret)) {
        return faultReply(CallFault::NotSignedIn, locale);
      }
      // Runs before the handler, so that it sees the day's fresh state, and in the same
      // transaction: a refusal takes back what the resets stored too.
      resets_.runDue(context, context.guid);
    }
    Outcome outcome = command.handler(context);
    // A refusal is an answer rather than a fault: `error` keeps code 0 and the reason travels in
    // `retval`. Returning before the commit drops the handler's writes.
    if (outcome.refused()) {
      caller = before;  // a session the refusal rolled back was never opened
      const Refusal why = outcome.refusal();
      return wrap(Value{{"error", errorRecord(0, "")},
                        {"retval", Value{{"errorno", static_cast<int>(why)},
                                         {"msg", context.texts().text(textKey(why))}}}});
    }
    transaction.commit();
    // The heartbeat drops its news unless `error` says code 0, so every reply carries it.
    Value message{{"error", errorRecord(0, "")}};
    if (outcome.retval().present()) message.set("retval", std::move(outcome.retval()));
    for (const auto& [key, value] : outcome.messageFields().fields()) message.set(key, value);
    return wrap(std::move(message));
  } catch (const std::exception& e) {
    // Unwinding has already ended the transaction here. The exception's text goes to the log; the
    // client gets the general failure text.
    caller = before;
    logError("Realm", command.name + " failed: " + e.what());
    return faultReply(CallFault::ServerFailure, locale);
  }
}

// Unlike dispatch, it lets an exception through to its caller. `work` must not call back into
// call, transact or setPublicHost, which would wait for the lock held here.
void Realm::transact(const std::function<void(CommandContext&)>& work) {
  std::lock_guard lock(mutex_);
  static const Value kNoRequest = Value::record();
  Store::Transaction transaction(*store_);
  CommandContext context{*services_, *store_, random_, kNoRequest, std::string(kDefaultLocale),
                         nullptr,    0};
  work(context);
  transaction.commit();
}

}  // namespace hm::realm
