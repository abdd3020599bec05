#pragma once
// The local realm: the login server and every realm server of this machine in one object.
// A call names its target ("loginService1.account.login", "project1.hero.getList") and
// carries a request record; the answer is the reply record the client decodes
// ({message: {error, retval, …}}). Each call runs in one transaction of the store and
// changes nothing unless it succeeds.
//
//   auto realm = Realm::open({.database = folder / "realm.sqlite", .clock = &clock});
//   Caller amy;
//   Value reply = (*realm)->call("loginService1.account.register",
//                                {{"username", "amy"}, {"password", "secret"}}, amy);
//   // amy.secret now proves amy's session to every later call.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "base/Random.h"
#include "base/Result.h"
#include "base/Value.h"
#include "realm/Caller.h"
#include "realm/CommandContext.h"
#include "realm/CommandRegistry.h"
#include "realm/DailyResets.h"
#include "realm/Heartbeat.h"
#include "realm/PatchFolder.h"
#include "realm/RealmContent.h"
#include "realm/Secrets.h"
#include "realm/SignInGuard.h"
#include "realm/Store.h"

namespace hm::realm {

inline constexpr std::string_view kLoginLocation = "loginService1";
inline constexpr std::string_view kRealmLocationPrefix = "project";
inline constexpr int kDefaultRealmPort = 8765;

struct RealmOptions {
  std::filesystem::path database;
  std::filesystem::path dataFolder = RealmContent::defaultFolder();
  // A folder of patch archives (see PatchFolder); none offers no patch.
  std::filesystem::path patchFolder;
  // host:port at which clients reach this server; the gateway sets it once it listens.
  std::string publicHost = "127.0.0.1:8765";
  const Clock* clock = nullptr;  // the system clock when none
  std::optional<uint64_t> seed;  // a random seed when none
  HashCost hashCost = HashCost::Interactive;
  // Commands beyond the families', registered last (tests use it for handlers that fail).
  std::function<void(CommandRegistry&)> extraCommands;
};

class Realm {
 public:
  static Result<std::unique_ptr<Realm>> open(RealmOptions options);
  Realm(const Realm&) = delete;
  Realm& operator=(const Realm&) = delete;

  // The most calls one remoting packet may carry: the client sends one at a time.
  static constexpr size_t kMaxCallsPerPacket = 1;

  // One call from `caller`; answers the reply record. Safe to call from several threads.
  Value call(std::string_view target, const Value& request, Caller& caller);

  // One remoting packet in, one out: the gateway's whole job.
  std::string handle(std::string_view packet, Caller& caller);

  void setPublicHost(std::string host);
  // Runs `work` in one transaction with the realm's services, as a command would (prepared
  // saves and tests build state through it); committed unless `work` throws.
  void transact(const std::function<void(CommandContext&)>& work);

  const RealmContent& content() const { return *content_; }
  const CommandRegistry& commands() const { return commands_; }
  const PatchFolder& patches() const { return patches_; }

 private:
  Realm() = default;
  Value dispatch(std::string_view location, const Command& command, const Value& request,
                 const std::string& locale, Caller& caller, const PasswordWork& password);
  PasswordWork passwordWork(const Command& command, const Value& request, const Caller& caller);
  Value faultReply(CallFault fault, const std::string& locale) const;

  std::mutex mutex_;
  std::shared_ptr<const RealmContent> content_;
  std::unique_ptr<Store> store_;
  PatchFolder patches_;
  CommandRegistry commands_;
  HeartbeatNews news_;
  DailyResets resets_;
  Random random_;
  std::unique_ptr<RealmServices> services_;
  std::unique_ptr<SignInGuard> signIns_;
  // A password hash also takes tens of megabytes; a few at a time keep a burst of sign-ins
  // from taking the machine's memory.
  static constexpr int kPasswordWorkAtOnce = 2;
  std::counting_semaphore<kPasswordWorkAtOnce> passwordWork_{kPasswordWorkAtOnce};
  // Checked in place of the hash of a name that has no account, so that a wrong password
  // takes as long for a name that does not exist as for one that does.
  std::string decoyHash_;
};

}  // namespace hm::realm
