// The realm process killed with SIGKILL in mid-play, again and again: every command it
// acknowledged is still there when it comes back, and none is half applied. The command is a
// paid rename (diamonds out, a new name in), sent as the client sends it, over the gateway.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "base/Random.h"
#include "net/AmfPacket.h"
#include "platform/support/TempFolder.h"
#include "realm/Realm.h"
#include "realm/RealmSaves.h"
#include "realm/Roles.h"

extern char** environ;

namespace hm::test {
namespace {

constexpr int64_t kShortRunKills = 4;
// Pays for 10000 renames at 100 each. A round makes at most four, so the balance lasts for 2500
// kills.
constexpr int64_t kStone = 1000000;
constexpr int64_t kRenameCost = 100;  // the configuration's `change_name_req`

// An unset or empty variable gives the fallback; text that does not begin with a number reads as
// 0.
int64_t fromEnvironment(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

// The realm binary on a database file, on a free port of loopback.
class RealmProcess {
 public:
  explicit RealmProcess(const std::string& database) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe, which is how the parent learns the port that
    // "--port 0" left the child to choose.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = HM_REALM_BINARY, port = "--port", zero = "0", db = "--db";
    std::string file = database;
    char* argv[] = {program.data(), port.data(), zero.data(), db.data(), file.data(), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent has closed its own write end, so a child that dies before printing ends the loop
    // below with a read of 0 instead of blocking it for good.
    std::string out;
    char c;
    // "Hearthmarch realm at http://127.0.0.1:PORT/amfphp/gateway.php"
    while (out.find("gateway") == std::string::npos && ::read(fds[0], &c, 1) == 1) out += c;
    ::close(fds[0]);
    // The search starts at the host so as to pass over the colon of "http:". Reading went on as
    // far as "gateway", so all the port's digits are in, and atoi stops at the slash after them.
    const size_t colon = out.find(':', out.find("127.0.0.1"));
    port_ = colon == std::string::npos ? 0 : std::atoi(out.c_str() + colon + 1);
    EXPECT_GT(port_, 0) << out;
  }
  ~RealmProcess() { kill(SIGTERM); }
  // Waits until the process is gone, so the database has no other user when it is read next.
  // Clearing pid_ makes a second call, such as the destructor's after a SIGKILL, do nothing.
  void kill(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

class Client {
 public:
  explicit Client(int port) : http_("127.0.0.1", port) {
    http_.set_read_timeout(10);
    http_.set_connection_timeout(5);
  }
  // The reply record, or absent when the call got no answer.
  Value call(const std::string& target, Value body) {
    body.set("locale", "zh_CN");
    body.set("platform", "local");
    if (guid_ > 0 && !body.has("guid")) body.set("guid", guid_);
    httplib::Headers headers;
    if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
    auto response = http_.Post("/amfphp/gateway.php", headers,
                               encodeAmfPacket(AmfPacket::request(target, std::move(body))),
                               "application/x-amf");
    if (!response || response->status != 200) return Value();
    // The session cookie of a sign-in, as a browser's jar would keep it.
    if (const std::string set = response->get_header_value("Set-Cookie"); !set.empty()) {
      cookie_ = set.substr(0, set.find(';'));
    }
    auto packet = decodeAmfPacket(response->body);
    if (!packet || packet->messages.empty()) return Value();
    return packet->messages[0].body;
  }
  // The error record must be present, so the absent value of an unanswered call counts as a
  // failure and never as an acknowledgement.
  static bool succeeded(const Value& reply) {
    const Value& message = reply["message"];
    return message["error"].present() && message["error"]["code"].integer() == 0 &&
           message["retval"]["errorno"].integer() == 0;
  }
  // A failed ASSERT leaves only this function, so the caller has to check for fatal failures
  // itself. The guid is stored last, and the calls after it send it along.
  void signIn(const std::string& username) {
    const Value login =
        call("loginService1.account.login",
             Value{{"save", 1}, {"username", username}, {"password", "secret"}, {"token", ""}});
    ASSERT_TRUE(succeeded(login)) << describe(login);
    const Value& retval = login["message"]["retval"];
    const std::string uid = retval["sig_uid"].text();
    const Value entered =
        call("loginService1.account.loginToRealm",
             Value{{"sig_uid", uid}, {"auth_key", retval["auth_key"].text()}, {"realm", 1}});
    ASSERT_TRUE(succeeded(entered)) << describe(entered);
    const Value role = call("project1.role.login", Value{{"uid", uid}});
    ASSERT_TRUE(succeeded(role)) << describe(role);
    guid_ = role["message"]["retval"]["guid"].integer();
  }

 private:
  httplib::Client http_;
  std::string cookie_;
  int64_t guid_ = 0;
};

struct Saved {
  std::string name;
  int64_t stone = 0;
};

// Opens the database in this process and reads name and balance in one transaction, so the two
// belong to the same state. It serves both beside a running realm process and after a kill.
Saved readRole(const std::string& database, int64_t guid) {
  auto realm = realm::Realm::open({.database = database, .hashCost = realm::HashCost::Minimum});
  EXPECT_TRUE(realm);
  Saved saved;
  if (!realm) return saved;
  (*realm)->transact([&](realm::CommandContext& context) {
    realm::Roles roles(context.store);
    saved = {roles.text(guid, "char_name"), roles.number(guid, "stone")};
  });
  return saved;
}

// The renames are numbered: "改名<n>" is the n-th paid one.
std::string nameOf(int64_t n) {
  return "改名" + std::to_string(n);
}
// A name without the prefix gives 0, so the veteran's first name counts as no renames; "改名7" gives
// 7.
int64_t numberOf(const std::string& name) {
  return name.rfind("改名", 0) == 0 ? std::atoll(name.c_str() + std::string("改名").size()) : 0;
}

// Each round starts the realm on the same file, makes a few awaited renames, kills the process
// during one more and compares the saved role with what was acknowledged. The number in the name
// counts the paid renames, so it also tells what the balance must be.
TEST(RealmKill, EveryAcknowledgedCommandSurvivesAKillAndNoneIsHalfApplied) {
  TempFolder folder("realm-kill");
  const std::string database = (folder.path() / "realm.sqlite").string();
  int64_t guid = 0;
  {
    auto realm = realm::Realm::open({.database = database, .hashCost = realm::HashCost::Minimum});
    ASSERT_TRUE(realm) << realm.error();
    guid = realm::RealmSaves::veteran(**realm, "veteran", "secret").guid;
    (*realm)->transact([&](realm::CommandContext& context) {
      realm::Roles(context.store).setNumber(guid, "stone", kStone);
    });
  }
  Random random(static_cast<uint64_t>(fromEnvironment("HM_ROBUST_SEED", 77)));
  const int64_t kills = fromEnvironment("HM_ROBUST_KILLS", kShortRunKills);
  int64_t acknowledged = 0;  // the last rename the realm answered
  // What became of the rename in flight at each kill: answered, applied unanswered, or lost.
  int64_t answered = 0, appliedUnanswered = 0, notApplied = 0;
  for (int64_t kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    auto process = std::make_unique<RealmProcess>(database);
    Client client(process->port());
    ASSERT_NO_FATAL_FAILURE(client.signIn("veteran"));
    // The current name tells how many renames went through, acknowledged or not.
    int64_t next = numberOf(readRole(database, guid).name) + 1;
    // Up to three renames are awaited one by one, so the kill also has finished commands behind it
    // that must survive.
    for (int64_t calm = random.between(0, 3); calm > 0; --calm, ++next) {
      ASSERT_TRUE(
          Client::succeeded(client.call("project1.role.updateName", Value{{"str", nameOf(next)}})));
      acknowledged = next;
    }
    // One more, killed in mid-flight.
    std::thread inFlight([&client, next, &acknowledged] {
      // The thread writes the shared count, and the main thread reads it only after the join, so
      // no lock is needed.
      if (Client::succeeded(
              client.call("project1.role.updateName", Value{{"str", nameOf(next)}}))) {
        acknowledged = next;
      }
    });
    // A wait of 0 to 20 milliseconds lets the kill fall at different points of the command,
    // before, during or after its work.
    std::this_thread::sleep_for(std::chrono::microseconds(random.between(0, 20000)));
    process->kill(SIGKILL);
    inFlight.join();

    const Saved saved = readRole(database, guid);
    const int64_t applied = numberOf(saved.name);
    // More than acknowledged is allowed, since a rename may be saved and its answer lost; more
    // than next is not, since nothing later was sent.
    EXPECT_GE(applied, acknowledged) << "an acknowledged rename was lost";
    EXPECT_LE(applied, next);
    // With "改名3" saved, the balance must be 1000000 - 3 * 100 = 999700. A new name without its
    // payment, or a payment without its name, breaks the equality.
    EXPECT_EQ(saved.stone, kStone - applied * kRenameCost) << "a rename was half applied";
    // With 4 acknowledged and 5 in flight, a saved 5 was applied unanswered and a saved 4 was
    // lost. The next round counts on from the saved name, so it sends 6 in the first case and 5
    // again in the second.
    if (acknowledged == next) {
      ++answered;
    } else if (applied == next) {
      ++appliedUnanswered;
    } else {
      ++notApplied;
    }
  }
  // Without at least one acknowledged rename the checks on survival would have had nothing to
  // prove.
  EXPECT_GT(acknowledged, 0);
  std::printf("renames in flight at the kills: %lld answered, %lld applied unanswered, %lld lost\n",
              static_cast<long long>(answered), static_cast<long long>(appliedUnanswered),
              static_cast<long long>(notApplied));
}

}  // namespace
}  // namespace hm::test
