#include "realm/RealmFixture.h"

#include <algorithm>

namespace hm::realm::test {

namespace {

std::string testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("realm_") + info->test_suite_name() + "_" + info->name();
}

}  // namespace

RealmTest::RealmTest() : folder_(testName()) {
  previousSink_ = setLogSink([this](LogLevel level, std::string_view where, std::string_view what) {
    if (level == LogLevel::Error) errors_.push_back(std::string(where) + ": " + std::string(what));
  });
  restart();
}

RealmTest::~RealmTest() {
  realm_.reset();
  setLogSink(std::move(previousSink_));
}

void RealmTest::TearDown() {
  for (const std::string& error : errors_) ADD_FAILURE() << "logged: " << error;
}

void RealmTest::restart() {
  realm_.reset();
  auto opened = Realm::open({.database = folder_.path() / "realm.sqlite",
                             .publicHost = "127.0.0.1:8765",
                             .clock = &clock_,
                             .seed = 7,
                             .hashCost = hashCost_});
  ASSERT_TRUE(opened) << opened.error();
  realm_ = std::move(*opened);
}

Value RealmTest::call(std::string_view target, Value request) {
  Caller stranger;
  return call(target, std::move(request), stranger);
}

Value RealmTest::call(std::string_view target, Value request, Caller& caller) {
  if (request.isRecord()) {
    if (!request.has("locale")) request.set("locale", "zh_CN");
    request.set("platform", "local");
  }
  return realm_->call(target, request, caller);
}

Value RealmTest::login(std::string_view command, Value request) {
  return call("loginService1." + std::string(command), std::move(request));
}

Value RealmTest::login(std::string_view command, Value request, Caller& caller) {
  return call("loginService1." + std::string(command), std::move(request), caller);
}

Value RealmTest::onRealm(const Player& player, std::string_view command, Value request) {
  if (player.guid > 0 && !request.has("guid")) request.set("guid", player.guid);
  Caller caller = player.caller;
  return call(player.location + "." + std::string(command), std::move(request), caller);
}

namespace {

// What the client keeps of a sign-in's reply, and the session cookie it set.
Player signedInPlayer(const std::string& username, const Value& reply, Caller caller) {
  EXPECT_TRUE(caller.secretIssued) << describe(reply);
  caller.secretIssued = false;
  const Value& account = reply["message"]["retval"];
  return {
      username,   account["sig_uid"].text(), account["token"].text(), account["auth_key"].text(), 0,
      "project1", std::move(caller)};
}

}  // namespace

Player RealmTest::registerAccount(const std::string& username, const std::string& password) {
  Caller caller;
  const Value reply =
      login("account.register", Value{{"username", username}, {"password", password}}, caller);
  EXPECT_TRUE(succeeded(reply)) << describe(reply);
  return signedInPlayer(username, reply, std::move(caller));
}

Player RealmTest::signIn(const std::string& username, const std::string& password) {
  Caller caller;
  const Value reply = login(
      "account.login",
      Value{{"save", 1}, {"username", username}, {"password", password}, {"token", ""}}, caller);
  EXPECT_TRUE(succeeded(reply)) << describe(reply);
  return signedInPlayer(username, reply, std::move(caller));
}

void RealmTest::enterRealm(Player& player, int64_t realmId) {
  const Value entered =
      login("account.loginToRealm",
            Value{{"sig_uid", player.sigUid}, {"auth_key", player.authKey}, {"realm", realmId}},
            player.caller);
  ASSERT_TRUE(succeeded(entered)) << describe(entered);
  player.location = "project" + std::to_string(realmId);
  player.guid = 0;
  const Value role = onRealm(player, "role.login", Value{{"uid", player.sigUid}});
  ASSERT_TRUE(succeeded(role)) << describe(role);
  player.guid = retval(role)["guid"].integer();
}

void RealmTest::createRole(Player& player, const std::string& name) {
  const Value reply =
      onRealm(player, "role.createRole", Value{{"uid", player.sigUid}, {"name", name}});
  ASSERT_TRUE(succeeded(reply)) << describe(reply);
  player.guid = retval(reply)["guid"].integer();
}

bool RealmTest::takeLoggedError(std::string_view part) {
  const auto it = std::find_if(errors_.begin(), errors_.end(), [part](const std::string& e) {
    return e.find(part) != std::string::npos;
  });
  if (it == errors_.end()) return false;
  errors_.erase(it);
  return true;
}

}  // namespace hm::realm::test
