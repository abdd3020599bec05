#pragma once
// A realm on a temporary file with a manual clock, and the client's side of the sign-in road
// as small steps. Any error the realm logs fails the test unless the test expects it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Strings.h"
#include "base/Value.h"
#include "platform/support/TempFolder.h"
#include "realm/Realm.h"
#include "realm/Roles.h"
#include "realm/Sessions.h"

namespace hm::realm::test {

// What a client holds after each step of the sign-in road.
struct Player {
  std::string username;
  std::string sigUid;
  std::string token;
  std::string authKey;
  int64_t guid = 0;
  std::string location = "project1";
  // The session secret its sign-in set as the cookie, and the address it calls from.
  Caller caller;
};

class RealmTest : public ::testing::Test {
 protected:
  RealmTest();
  ~RealmTest() override;
  void TearDown() override;

  Realm& realm() { return *realm_; }
  // Closes the realm and opens it again on the same file.
  void restart();

  // One call with the fields the client adds to every body, from a caller with no session
  // unless one is given; a sign-in leaves its session's secret in `caller`.
  Value call(std::string_view target, Value request);
  Value call(std::string_view target, Value request, Caller& caller);
  Value login(std::string_view command, Value request = Value::record());
  Value login(std::string_view command, Value request, Caller& caller);
  Value onRealm(const Player& player, std::string_view command, Value request = Value::record());

  Player registerAccount(const std::string& username, const std::string& password = "secret");
  Player signIn(const std::string& username, const std::string& password = "secret");
  // "account.loginToRealm" and "role.login"; `guid` stays 0 without a role.
  void enterRealm(Player& player, int64_t realmId = 1);
  void createRole(Player& player, const std::string& name);

  // Reads of a reply record.
  static const Value& retval(const Value& reply) { return reply["message"]["retval"]; }
  static int64_t errorCode(const Value& reply) {
    return reply["message"]["error"]["code"].integer();
  }
  static int64_t errorno(const Value& reply) { return retval(reply)["errorno"].integer(); }
  static bool succeeded(const Value& reply) {
    return reply["message"]["error"].present() && errorCode(reply) == 0 && errorno(reply) == 0;
  }

  // Consumes logged errors that contain `part`; false when there was none.
  bool takeLoggedError(std::string_view part);

  ManualClock clock_;
  // What a password hash costs in the realm restart() opens; tests keep it cheap.
  HashCost hashCost_ = HashCost::Minimum;
  hm::test::TempFolder folder_;
  std::unique_ptr<Realm> realm_;
  std::vector<std::string> errors_;
  LogSink previousSink_;
};

}  // namespace hm::realm::test
