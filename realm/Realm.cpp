#include "realm/Realm.h"

#include <exception>

#include "base/Log.h"
#include "base/Strings.h"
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

std::string localeOf(const Value& request) {
  std::string locale = request["locale"].text();
  return RealmContent::isSupportedLocale(locale) ? locale : std::string(kDefaultLocale);
}

}  // namespace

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
  RealmSetup setup{realm->commands_, schema, realm->news_, realm->resets_, *realm->content_};
  addAllFamilies(setup);
  if (options.extraCommands) options.extraCommands(realm->commands_);
  if (auto migrated = realm->store_->migrate(schema); !migrated) return fail(migrated.error());

  realm->random_.reseed(options.seed ? *options.seed : std::stoull(randomToken(7), nullptr, 16));
  const Clock& clock = options.clock ? *options.clock : SystemClock::instance();
  realm->services_.reset(new RealmServices{clock, *realm->content_, realm->patches_,  // NOLINT
                                           realm->news_, realm->resets_, options.hashCost,
                                           options.publicHost});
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

Value Realm::call(std::string_view target, const Value& request) {
  std::lock_guard lock(mutex_);
  const std::string locale = localeOf(request);
  const size_t dot = target.find('.');
  const Command* command =
      dot == std::string_view::npos ? nullptr : commands_.find(target.substr(dot + 1));
  if (!command) return faultReply(CallFault::UnknownCommand, locale);
  if (!request.isRecord()) return faultReply(CallFault::MalformedRequest, locale);
  return dispatch(target.substr(0, dot), *command, request, locale);
}

Value Realm::dispatch(std::string_view location, const Command& command, const Value& request,
                      const std::string& locale) {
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

  try {
    Store::Transaction transaction(*store_);
    CommandContext context{*services_, *store_, random_, request, locale, realm, 0};
    Sessions sessions(*store_, context.now());
    if (command.access == Access::RealmEntered &&
        !sessions.hasEntered(request["uid"].integer(), realm->id)) {
      return faultReply(CallFault::NotSignedIn, locale);
    }
    if (command.access == Access::SignedIn) {
      context.guid = request["guid"].integer();
      if (!sessions.isSignedIn(context.guid, realm->id)) {
        return faultReply(CallFault::NotSignedIn, locale);
      }
      resets_.runDue(context, context.guid);
    }
    Outcome outcome = command.handler(context);
    if (outcome.refused()) {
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
    logError("Realm", command.name + " failed: " + e.what());
    return faultReply(CallFault::ServerFailure, locale);
  }
}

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
