// Accounts on the login server: registration, sign-in with a password or the last token, and
// what survives a restart of the realm.
#include "realm/RealmFixture.h"

namespace hm::realm::test {

namespace {

using AccountTest = RealmTest;

TEST_F(AccountTest, RegisteredAccountSignsInByPasswordAndByTokenAfterARestart) {
  const Player registered = registerAccount("amy", "secret1");
  ASSERT_FALSE(registered.token.empty());
  ASSERT_FALSE(registered.authKey.empty());

  // The account has to come back from what was stored, because the restart stands between
  // registering and signing in.
  restart();
  const Player byPassword = signIn("amy", "secret1");
  EXPECT_EQ(byPassword.sigUid, registered.sigUid);
  EXPECT_NE(byPassword.token, registered.token) << "every sign-in gets a new token";

  restart();
  // An empty password together with a token asks for sign-in by token. It must be byPassword's
  // token, since that sign-in replaced the one from registration.
  const Value byToken =
      login("account.login",
            Value{{"save", 1}, {"username", "amy"}, {"password", ""}, {"token", byPassword.token}});
  ASSERT_TRUE(succeeded(byToken)) << describe(byToken);
  EXPECT_EQ(retval(byToken)["sig_uid"].text(), registered.sigUid);
  EXPECT_EQ(retval(byToken)["username"].text(), "amy");
}

TEST_F(AccountTest, OnlyTheLatestTokenSignsIn) {
  const Player first = registerAccount("amy");
  // The result is dropped: this sign-in is there to issue a newer token, which makes first.token
  // stale.
  signIn("amy");
  const Value stale =
      login("account.login",
            Value{{"save", 1}, {"username", "amy"}, {"password", ""}, {"token", first.token}});
  EXPECT_EQ(errorno(stale), static_cast<int>(Refusal::TokenExpired));
  EXPECT_FALSE(retval(stale)["msg"].text().empty());
}

TEST_F(AccountTest, RefusalsOfSignInAndRegistration) {
  registerAccount("amy", "secret1");
  // The rows share the account registered above, so "amy" is taken and her right password is
  // known. An unknown name and a wrong password get the same refusal, which keeps the reply from
  // telling whether a name exists. "bob" is a free name, so his row can fail on the password
  // alone.
  const struct {
    const char* command;
    Value request;
    Refusal expected;
  } cases[] = {
      {"account.login", {{"username", "amy"}, {"password", "wrong!"}}, Refusal::WrongCredentials},
      {"account.login", {{"username", "nobody"}, {"password", "x1234"}}, Refusal::WrongCredentials},
      {"account.login",
       {{"username", "amy"}, {"password", ""}, {"token", ""}},
       Refusal::TokenExpired},
      {"account.login",
       {{"username", "42"}, {"password", ""}, {"save", 0}, {"token", ""}, {"data", "{}"}},
       Refusal::PlatformSignInUnavailable},
      {"account.register", {{"username", "amy"}, {"password", "other1"}}, Refusal::UsernameTaken},
      {"account.register", {{"username", "a"}, {"password", "secret"}}, Refusal::BadUsername},
      {"account.register", {{"username", "a b"}, {"password", "secret"}}, Refusal::BadUsername},
      {"account.register", {{"username", "bob"}, {"password", "abc"}}, Refusal::BadPassword},
  };
  for (const auto& c : cases) {
    const Value reply = login(c.command, c.request);
    EXPECT_EQ(errorno(reply), static_cast<int>(c.expected)) << describe(c.request);
    EXPECT_EQ(errorCode(reply), 0) << "a refusal is a command error, not a call error";
  }
}

TEST_F(AccountTest, PasswordsAndTokensAreNotStoredInTheClear) {
  const Player amy = registerAccount("amy", "plain-secret");
  realm().transact([&](CommandContext& context) {
    auto st = context.store.prepare("SELECT password_hash, token_hash FROM accounts");
    // ASSERT_TRUE leaves just the lambda when it fails, and the columns may be read once step()
    // has returned a row.
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0).find("plain-secret"), std::string::npos);
    EXPECT_NE(st.text(1), amy.token);
    EXPECT_EQ(st.text(1).size(), 64u);
  });
}

TEST_F(AccountTest, EnteringARealmNeedsTheKeyOfTheLatestSignIn) {
  const Player first = registerAccount("amy");
  const Player second = signIn("amy");
  // Takes the caller apart from the player, so that the key of one sign-in can be sent with the
  // session of another.
  const auto enter = [&](const Player& player, int64_t realm, Caller caller) {
    return login("account.loginToRealm",
                 Value{{"sig_uid", player.sigUid}, {"auth_key", player.authKey}, {"realm", realm}},
                 caller);
  };
  // This key and session belong together, but the second sign-in has replaced both.
  EXPECT_EQ(errorno(enter(first, 1, first.caller)), static_cast<int>(Refusal::RealmSignInExpired));
  // The latest key is no good without the latest session's cookie.
  EXPECT_EQ(errorno(enter(second, 1, first.caller)), static_cast<int>(Refusal::RealmSignInExpired));
  EXPECT_EQ(errorno(enter(second, 1, Caller{})), static_cast<int>(Refusal::RealmSignInExpired));
  // With the right key and session the realm number is what fails, so the refusal is a different
  // one.
  EXPECT_EQ(errorno(enter(second, 999, second.caller)), static_cast<int>(Refusal::UnknownRealm));
  const Value entered = enter(second, 2, second.caller);
  ASSERT_TRUE(succeeded(entered));
  EXPECT_EQ(retval(entered)["id"].integer(), 2);

  // One second past the idle limit. The same call succeeded just before, so the elapsed time alone
  // ends the session.
  clock_.advanceSeconds(Sessions::kIdleSeconds + 1);
  EXPECT_EQ(errorno(enter(second, 2, second.caller)),
            static_cast<int>(Refusal::RealmSignInExpired));
}

TEST_F(AccountTest, TheNextSignInOffersTheRealmEnteredLast) {
  Player amy = registerAccount("amy");
  enterRealm(amy, 3);
  createRole(amy, "晨风");
  // registerAccount() was given no password, so this request counts on its default being "secret".
  const Value again = login("account.login", Value{{"username", "amy"}, {"password", "secret"}});
  const Value& realm = retval(again)["realm"];
  EXPECT_EQ(realm["id"].integer(), 3);
  EXPECT_EQ(realm["code"].text(), "3");
  EXPECT_EQ(realm["ip"].text(), "127.0.0.1:8765");
  EXPECT_EQ(realm["char_name"].text(), "晨风");
  EXPECT_EQ(realm["level"].integer(), 3) << "a new role's level";
}

}  // namespace

}  // namespace hm::realm::test
