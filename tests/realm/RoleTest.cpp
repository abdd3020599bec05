// Roles on a realm server: signing in, creation and its name rules, and the profile changes.
#include "realm/RealmFixture.h"

namespace hm::realm::test {

namespace {

using RoleTest = RealmTest;

TEST_F(RoleTest, AnAccountWithoutARoleSignsInWithoutGuidThenCreatesOne) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 1);
  EXPECT_EQ(amy.guid, 0);

  const Value created =
      onRealm(amy, "role.createRole", Value{{"uid", amy.sigUid}, {"name", " 晨风 "}});
  ASSERT_TRUE(succeeded(created)) << describe(created);
  const Value& record = retval(created);
  EXPECT_GT(record["guid"].integer(), 0);
  EXPECT_EQ(record["char_name"].text(), "晨风");
  // The level of the companions who fought the opening with the new lord, and full action
  // points: 60 and one for each level.
  EXPECT_EQ(record["level"].integer(), 3);
  EXPECT_EQ(record["gold"].integer(), 20000);
  EXPECT_EQ(record["action_point"].integer(), 63);
  EXPECT_EQ(record["ap_stamp"].integer(), clock_.nowSeconds());
  EXPECT_EQ(record["troop"].text(), "0 0 0 0 0 0");
  EXPECT_EQ(record["treasure"].text().size(), 24u);
  EXPECT_EQ(record["realm_id"].integer(), 1);

  // The same account on the same realm: the role signs in; a second one is refused.
  const int64_t guid = record["guid"].integer();
  restart();
  Player again = signIn("amy");
  enterRealm(again, 1);
  EXPECT_EQ(again.guid, guid);
  const Value second =
      onRealm(again, "role.createRole", Value{{"uid", again.sigUid}, {"name", "晚霞"}});
  EXPECT_EQ(errorno(second), static_cast<int>(Refusal::RoleExists));
}

TEST_F(RoleTest, RoleNamesFollowTheRulesAndAreUniquePerRealm) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 1);
  createRole(amy, "晨风");

  Player bob = registerAccount("bob");
  enterRealm(bob, 1);
  const struct {
    const char* name;
    Refusal expected;
  } cases[] = {
      {"", Refusal::RoleNameEmpty},        {"  ", Refusal::RoleNameEmpty},
      {"晨", Refusal::RoleNameInvalid},    {"一二三四五六七八九", Refusal::RoleNameInvalid},
      {"晨 风", Refusal::RoleNameInvalid}, {"<b>x</b>", Refusal::RoleNameInvalid},
      {"晨风", Refusal::RoleNameTaken},
  };
  for (const auto& c : cases) {
    const Value reply =
        onRealm(bob, "role.createRole", Value{{"uid", bob.sigUid}, {"name", c.name}});
    EXPECT_EQ(errorno(reply), static_cast<int>(c.expected)) << c.name;
  }
  createRole(bob, "Bob_2");

  // Another realm has its own names.
  Player carl = registerAccount("carl");
  enterRealm(carl, 2);
  createRole(carl, "晨风");
}

TEST_F(RoleTest, RoleCommandsNeedTheRealmSignInOfTheirAccount) {
  Player amy = registerAccount("amy");
  // No "account.loginToRealm" yet.
  const Value early = onRealm(amy, "role.login", Value{{"uid", amy.sigUid}});
  EXPECT_EQ(errorCode(early), static_cast<int>(CallFault::NotSignedIn));

  enterRealm(amy, 1);
  createRole(amy, "晨风");
  // Entered realm 1 only: realm 2 refuses the account, and its role on realm 1 too.
  Player elsewhere = amy;
  elsewhere.location = "project2";
  EXPECT_EQ(errorCode(onRealm(elsewhere, "role.login", Value{{"uid", amy.sigUid}})),
            static_cast<int>(CallFault::NotSignedIn));
  EXPECT_EQ(errorCode(onRealm(elsewhere, "heartbeat.read")),
            static_cast<int>(CallFault::NotSignedIn));
}

TEST_F(RoleTest, ProfileChanges) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 1);
  createRole(amy, "晨风");

  EXPECT_EQ(retval(onRealm(amy, "role.updateHead", Value{{"id", 4}}))["head"].integer(), 4);
  EXPECT_EQ(errorno(onRealm(amy, "role.updateHead", Value{{"id", 0}})),
            static_cast<int>(Refusal::HeadLocked));
  // Frame 2 opens at VIP level 1, which needs 10 VIP experience.
  EXPECT_EQ(errorno(onRealm(amy, "role.updateFrame", Value{{"id", 2}})),
            static_cast<int>(Refusal::FrameLocked));
  realm().transact(
      [&](CommandContext& context) { Roles(context.store).setNumber(amy.guid, "vip_exp", 10); });
  EXPECT_EQ(retval(onRealm(amy, "role.updateFrame", Value{{"id", 2}}))["frame"].integer(), 2);

  const Value renamed = onRealm(amy, "role.updateName", Value{{"str", "晚霞"}});
  ASSERT_TRUE(succeeded(renamed)) << describe(renamed);
  EXPECT_EQ(retval(renamed)["char_name"].text(), "晚霞");
  EXPECT_EQ(retval(renamed)["dec_stone"].integer(), 100);
  realm().transact(
      [&](CommandContext& context) { Roles(context.store).setNumber(amy.guid, "stone", 50); });
  const Value poorer = onRealm(amy, "role.updateName", Value{{"str", "晨曦"}});
  EXPECT_EQ(errorno(poorer), static_cast<int>(Refusal::NotEnoughStone));

  EXPECT_EQ(retval(onRealm(amy, "role.updateNav", Value{{"idx", 1}}))["nav"].integer(), 1);
  EXPECT_EQ(retval(onRealm(amy, "role.updateNav", Value{{"idx", 10}}))["nav"].integer(), 513);
  EXPECT_EQ(errorno(onRealm(amy, "role.updateNav", Value{{"idx", 5}})),
            static_cast<int>(Refusal::UnknownGuide));
  // The claimed figure is not stored: the realm answers and keeps its own.
  const int64_t reckoned =
      retval(onRealm(amy, "role.updatePower", Value{{"power", "99999999"}}))["power"].integer();
  EXPECT_GT(reckoned, 0);
  EXPECT_NE(reckoned, 99999999);
  realm().transact([&](CommandContext& context) {
    EXPECT_EQ(Roles(context.store).number(amy.guid, "power"), reckoned);
  });

  restart();
  Player again = signIn("amy");
  enterRealm(again, 1);
  const Value record = retval(onRealm(again, "role.login", Value{{"uid", again.sigUid}}));
  EXPECT_EQ(record["char_name"].text(), "晚霞");
  EXPECT_EQ(record["stone"].integer(), 50);
  EXPECT_EQ(record["head"].integer(), 4);
  EXPECT_EQ(record["frame"].integer(), 2);
  EXPECT_EQ(record["nav"].integer(), 513);
  EXPECT_EQ(record["power"].integer(), reckoned);
}

TEST_F(RoleTest, TheRealmListShowsTheAccountsRoles) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 2);
  createRole(amy, "晨风");
  const Value list = retval(login("realm.getList", Value{{"sig_uid", amy.sigUid}}, amy.caller));
  ASSERT_EQ(list.size(), realm().content().realms().size());
  EXPECT_EQ(list[1]["char_name"].text(), "晨风");
  EXPECT_FALSE(list[0].has("char_name"));
  EXPECT_FALSE(list[0]["name"].text().empty());

  // A stranger naming the account sees no roles of it.
  const Value stranger = retval(login("realm.getList", Value{{"sig_uid", amy.sigUid}}));
  EXPECT_FALSE(stranger[1].has("char_name"));

  // Nobody signed in as that account: the realms without its roles.
  clock_.advanceSeconds(Sessions::kIdleSeconds + 1);
  const Value anonymous =
      retval(login("realm.getList", Value{{"sig_uid", amy.sigUid}}, amy.caller));
  EXPECT_FALSE(anonymous[1].has("char_name"));

  const Value last = retval(login("realm.getLast"));
  EXPECT_EQ(last["id"].integer(), realm().content().realms().back().id);
}

TEST_F(RoleTest, TraditionalChineseTextsAreConverted) {
  const Value notice = login("notice.get", Value{{"locale", "zh_TW"}});
  const std::string content = retval(notice)["content"].text();
  EXPECT_NE(content.find("歡迎"), std::string::npos) << content;
  const Value simplified = login("notice.get");
  EXPECT_NE(retval(simplified)["content"].text().find("欢迎"), std::string::npos);
}

}  // namespace

}  // namespace hm::realm::test
