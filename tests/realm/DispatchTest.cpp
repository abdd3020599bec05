// The dispatcher: what a call that cannot be carried out changes (nothing), and that one
// command is one transaction.
#include "realm/RealmFixture.h"
#include "realm/Roles.h"
#include "realm/Store.h"

namespace hm::realm::test {

namespace {

// How much the store holds, to tell that a call changed nothing.
int64_t rowCount(Realm& realm) {
  int64_t rows = 0;
  realm.transact([&](CommandContext& context) {
    for (const char* table : {"accounts", "sessions", "roles", "role_resets", "items"}) {
      auto st = context.store.prepare(std::string("SELECT COUNT(*) FROM ") + table);
      st.step();
      rows += st.integer(0);
    }
  });
  return rows;
}

int64_t goldOf(Realm& realm, int64_t guid) {
  int64_t gold = 0;
  realm.transact(
      [&](CommandContext& context) { gold = Roles(context.store).number(guid, "gold"); });
  return gold;
}

using DispatchTest = RealmTest;

TEST_F(DispatchTest, CallsThatCannotBeCarriedOutChangeNothing) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 1);
  createRole(amy, "晨风");
  const int64_t before = rowCount(realm());

  const struct {
    std::string target;
    Value request;
    CallFault expected;
  } cases[] = {
      {"loginService1.account.nothing", Value::record(), CallFault::UnknownCommand},
      {"noDotsAtAll", Value::record(), CallFault::UnknownCommand},
      {"elsewhere.account.register", Value{{"username", "bob"}, {"password", "secret"}},
       CallFault::UnknownCommand},
      // A realm command on the login server, a login command on a realm server, a realm
      // that does not exist.
      {"loginService1.hero.getList", Value{{"guid", amy.guid}}, CallFault::UnknownCommand},
      {"project1.account.register", Value{{"username", "bob"}, {"password", "secret"}},
       CallFault::UnknownCommand},
      {"project99.hero.getList", Value{{"guid", amy.guid}}, CallFault::UnknownCommand},
      {"loginService1.account.register", Value("bob"), CallFault::MalformedRequest},
      {"loginService1.account.register", Value::list({Value(1), Value(2)}),
       CallFault::MalformedRequest},
      // A role that is not signed in, by a made-up or a missing guid.
      {"project1.role.updateNav", Value{{"guid", amy.guid + 1}, {"idx", 1}},
       CallFault::NotSignedIn},
      {"project1.role.updateNav", Value{{"idx", 1}}, CallFault::NotSignedIn},
  };
  for (const auto& c : cases) {
    const Value reply = call(c.target, c.request);
    EXPECT_EQ(errorCode(reply), static_cast<int>(c.expected)) << c.target;
    EXPECT_FALSE(reply["message"]["error"]["msg"].text().empty()) << c.target;
    EXPECT_FALSE(reply["message"].has("retval")) << c.target;
  }
  EXPECT_EQ(rowCount(realm()), before);
}

TEST_F(DispatchTest, EverySuccessCarriesErrorCodeZero) {
  const Value reply = login("notice.get");
  EXPECT_TRUE(reply["message"]["error"].present());
  EXPECT_EQ(errorCode(reply), 0);
}

TEST_F(DispatchTest, ASessionEndsWhenIdle) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 1);
  createRole(amy, "晨风");
  clock_.advanceSeconds(Sessions::kIdleSeconds - 10);
  EXPECT_TRUE(succeeded(onRealm(amy, "heartbeat.read")));
  clock_.advanceSeconds(Sessions::kIdleSeconds - 10);
  EXPECT_TRUE(succeeded(onRealm(amy, "heartbeat.read"))) << "each call keeps the session alive";
  clock_.advanceSeconds(Sessions::kIdleSeconds + 1);
  EXPECT_EQ(errorCode(onRealm(amy, "heartbeat.read")), static_cast<int>(CallFault::NotSignedIn));
}

// A realm with two extra commands that write and then fail, by refusal and by a fault of the
// store; neither write may survive.
class FailingCommandTest : public RealmTest {
 protected:
  FailingCommandTest() {
    realm_.reset();
    auto opened = Realm::open(
        {.database = folder_.path() / "realm.sqlite",
         .clock = &clock_,
         .seed = 7,
         .hashCost = HashCost::Minimum,
         .extraCommands = [](CommandRegistry& commands) {
           commands.add({"test.spendThenRefuse", Server::Realm, Access::SignedIn,
                         [](CommandContext& context) {
                           Roles(context.store).add(context.guid, "gold", -500);
                           return Outcome::refuse(Refusal::NotEnoughStone);
                         }});
           commands.add({"test.spendThenBreak", Server::Realm, Access::SignedIn,
                         [](CommandContext& context) -> Outcome {
                           Roles(context.store).add(context.guid, "gold", -500);
                           context.store.execute("INSERT INTO no_such_table VALUES (1)");
                           return Outcome::reply();
                         }});
         }});
    EXPECT_TRUE(opened) << opened.error();
    realm_ = std::move(*opened);
  }
};

TEST_F(FailingCommandTest, AFailingHandlerLeavesNoPartialWrite) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 1);
  createRole(amy, "晨风");
  const int64_t gold = goldOf(realm(), amy.guid);

  const Value refused = onRealm(amy, "test.spendThenRefuse");
  EXPECT_EQ(errorno(refused), static_cast<int>(Refusal::NotEnoughStone));
  EXPECT_EQ(goldOf(realm(), amy.guid), gold);

  const Value broken = onRealm(amy, "test.spendThenBreak");
  EXPECT_EQ(errorCode(broken), static_cast<int>(CallFault::ServerFailure));
  EXPECT_TRUE(takeLoggedError("test.spendThenBreak"));
  EXPECT_EQ(goldOf(realm(), amy.guid), gold);

  // The realm goes on answering.
  EXPECT_TRUE(succeeded(onRealm(amy, "heartbeat.read")));
}

}  // namespace

}  // namespace hm::realm::test
