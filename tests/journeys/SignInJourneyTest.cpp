// The sign-in road as a player walks it, against the real local realm: registration, the
// notice board, the realm, a new role, the loads; a restart that signs in with the stored
// token; a realm that goes away in mid-call; a second account after signing out.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Account.h"
#include "app/models/Role.h"
#include "app/proxys/core/InitProxy.h"
#include "app/proxys/core/SystemProxy.h"
#include "app/proxys/social/FriendProxy.h"
#include "app/proxys/social/GuildProxy.h"
#include "engine/ui/Text.h"
#include "platform/DesktopPlatform.h"
#include "platform/ScriptedBridge.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

class SignInJourney : public Journey {
 protected:
  void registerAccount(const std::string& name) {
    stepUntil([this] { return showing("btnLogin"); }, 300, "the sign-in screen");
    tap("btnRegister");
    type("tfName", name);
    type("tfPassword1", "hearth-and-home");
    type("tfPassword2", "hearth-and-home");
    tap("btnRegister");
    stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
  }
  void enterRealm() {
    tap("btnClose");  // the notice board
    stepUntil([this] { return !textOf("lblRealmName").empty(); }, 300, "the chosen realm");
    tap("btnEnter");
  }
  void waitForTheLoads() {
    stepUntil([this] { return app().isLogin(); }, 600, "the thirteen loads");
    stepUntil([this] { return screen("mainView") != nullptr; }, 60, "the hub");
  }
};

TEST_F(SignInJourney, ANewPlayerRegistersCreatesARoleAndComesBackWithTheStoredToken) {
  start();
  registerAccount("amy");
  enterRealm();
  skipOpening();
  createRole("炉边客");
  waitForTheLoads();
  const int64_t guid = role().getGUID();
  EXPECT_GT(guid, 0);
  EXPECT_EQ(role().getCharName(), "炉边客");
  EXPECT_EQ(bridge().callsTo("setAccountInfo").back().args["type"].text(), "enterServer");

  restartGameAndRealm();
  // The stored token signs in at once: no account panel, straight to the notice board.
  stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
  EXPECT_FALSE(showing("loginPanel"));
  enterRealm();
  waitForTheLoads();
  EXPECT_EQ(role().getGUID(), guid);
  EXPECT_EQ(role().getCharName(), "炉边客");
}

TEST_F(SignInJourney, ARealmThatGoesAwayInMidCallIsRetriedWhenItIsBack) {
  start();
  registerAccount("bo");
  tap("btnClose");
  stepUntil([this] { return !textOf("lblRealmName").empty(); }, 300, "the chosen realm");
  link().stop();
  tap("btnEnter");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the retry alert");
  EXPECT_EQ(textOf("lblText"), "服务器连接失败！");
  EXPECT_FALSE(account().getRealm().has_value());
  link().resume();
  tap("btnOk");
  skipOpening();
  EXPECT_TRUE(account().getRealm().has_value());
}

TEST_F(SignInJourney, SigningOutLeavesNothingOfTheFirstAccountForTheSecond) {
  start();
  registerAccount("cai");
  enterRealm();
  skipOpening();
  createRole("第一位");
  waitForTheLoads();
  const int64_t first = role().getGUID();
  // The shared services that the loads filled hold the first player's lists.
  ASSERT_TRUE(app().sharedProxy<FriendProxy>().friends().has_value());

  // The settings screen's sign-out: the token goes, the state is emptied, the game restarts.
  ASSERT_TRUE(app().context().platform().credentials().erase(kTokenName));
  app().createProxy<InitProxy>()->clearData(PlatformLogout::Yes);
  EXPECT_EQ(role().getGUID(), 0);
  EXPECT_TRUE(role().getCharName().empty());
  EXPECT_FALSE(app().sharedProxy<FriendProxy>().friends().has_value());
  EXPECT_FALSE(app().sharedProxy<GuildProxy>().guild().has_value());
  app().restart();
  step(3);
  registerAccount("dee");
  enterRealm();
  skipOpening();
  EXPECT_EQ(role().getGUID(), 0);
  createRole("第二位");
  waitForTheLoads();
  EXPECT_NE(role().getGUID(), first);
  EXPECT_EQ(role().getCharName(), "第二位");
  EXPECT_EQ(account().getUsername(), "dee");
}

TEST_F(SignInJourney, TraditionalChineseReachesTheServerTheScreensAndTheNextStart) {
  start();
  registerAccount("eun");
  enterRealm();
  skipOpening();
  createRole("yun");
  waitForTheLoads();

  // The language list of the settings screen calls the system service.
  app().sharedProxy<SystemProxy>().changeTo("zh_TW");
  settle();
  EXPECT_EQ(app().getCurrentLanguage(), "zh_TW");
  EXPECT_EQ(link().lastBody()["locale"].text(), "zh_TW");  // the configuration, fetched again
  app().showTips("");
  const std::string* close = app().texts().uiText("AlertView", "btnClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(textOf("btnClose"), *close);
  EXPECT_NE(*close, "关闭");  // the traditional text, not the simplified one

  restartGameAndRealm();
  stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
  EXPECT_EQ(app().getCurrentLanguage(), "zh_TW");
  tap("btnClose");
  stepUntil([this] { return showing("btnChange"); }, 300, "the realm screen");
  EXPECT_EQ(textOf("btnChange"), *app().texts().uiText("RealmView", "btnChange"));
  EXPECT_NE(textOf("btnChange"), "换区");
}

}  // namespace
}  // namespace hm::test
