#pragma once
// What a command handler is given: the store inside the command's own transaction, the clock,
// a random source, the realm's fixed content, the request, and who is calling from where.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "base/Random.h"
#include "base/Value.h"
#include "realm/Caller.h"
#include "realm/RealmContent.h"
#include "realm/Secrets.h"

namespace hm::realm {

class Store;
class PatchFolder;
class HeartbeatNews;
class DailyResets;
class SignInGuard;

// Services that live as long as the realm and are shared by every command.
struct RealmServices {
  const Clock& clock;
  const RealmContent& content;
  const PatchFolder& patches;
  const HeartbeatNews& news;
  const DailyResets& resets;
  HashCost hashCost = HashCost::Interactive;
  // host:port at which clients reach this server, for realm addresses and patch downloads.
  std::string publicHost;
  SignInGuard* signIns = nullptr;
};

// Password work is slow on purpose, so the realm does it before it takes its lock: the verdict
// on a sign-in's password, or the hash of a new account's.
struct PasswordWork {
  bool throttled = false;  // the name or the address has to wait; nothing was checked
  bool checked = false;    // the password was checked against `hash`
  bool matches = false;
  // The stored hash the password was checked against (empty for an unknown name), or the new
  // account's hash.
  std::string hash;
};

struct CommandContext {
  const RealmServices& services;
  Store& store;
  Random& random;
  const Value& request;
  std::string locale;
  // The realm server the call came to; null for calls to the login server.
  const RealmRow* realm = nullptr;
  // The signed-in role of a role command; 0 for the others.
  int64_t guid = 0;
  // Who sent the call; a sign-in leaves its session's secret here. Null for work that no
  // client sent.
  Caller* caller = nullptr;
  const PasswordWork* password = nullptr;

  int64_t now() const { return services.clock.nowSeconds(); }
  const Clock& clock() const { return services.clock; }
  const RealmContent& content() const { return services.content; }
  const RealmTexts& texts() const { return services.content.texts(locale); }
  const Value& config() const { return services.content.config(locale); }
};

}  // namespace hm::realm
