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
                             .hashCost = HashCost::Minimum});
  ASSERT_TRUE(opened) << opened.error();
  realm_ = std::move(*opened);
}

Value RealmTest::call(std::string_view target, Value request) {
  if (request.isRecord()) {
    if (!request.has("locale")) request.set("locale", "zh_CN");
    request.set("platform", "local");
  }
  return realm_->call(target, request);
}

Value RealmTest::login(std::string_view command, Value request) {
  return call("loginService1." + std::string(command), std::move(request));
}

Value RealmTest::onRealm(const Player& player, std::string_view command, Value request) {
  if (player.guid > 0 && !request.has("guid")) request.set("guid", player.guid);
  return call(player.location + "." + std::string(command), std::move(request));
}

Player RealmTest::registerAccount(const std::string& username, const std::string& password) {
  const Value reply =
      login("account.register", Value{{"username", username}, {"password", password}});
  EXPECT_TRUE(succeeded(reply)) << describe(reply);
  return {username, retval(reply)["sig_uid"].text(), retval(reply)["token"].text(),
          retval(reply)["auth_key"].text()};
}

Player RealmTest::signIn(const std::string& username, const std::string& password) {
  const Value reply =
      login("account.login",
            Value{{"save", 1}, {"username", username}, {"password", password}, {"token", ""}});
  EXPECT_TRUE(succeeded(reply)) << describe(reply);
  return {username, retval(reply)["sig_uid"].text(), retval(reply)["token"].text(),
          retval(reply)["auth_key"].text()};
}

void RealmTest::enterRealm(Player& player, int64_t realmId) {
  const Value entered =
      login("account.loginToRealm",
            Value{{"sig_uid", player.sigUid}, {"auth_key", player.authKey}, {"realm", realmId}});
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
