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
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "platform/DesktopPlatform.h"
#include "platform/ScriptedBridge.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/RealmContent.h"
#include "realm/RealmTexts.h"
#include "realm/Roles.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

constexpr int64_t kGuidesDone = 719;  // every guide's bit

class SignInJourney : public Journey {
 protected:
  // The text on the notice board, once the notice has come.
  RichText* noticeShown() {
    auto* board = dynamic_cast<ScrollView*>(find("svText"));
    if (!board || board->content().children().empty()) return nullptr;
    return dynamic_cast<RichText*>(board->content().children().front().get());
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
  // A picker's cell, found by the row it shows.
  Widget* cell(std::string_view screenName, std::string_view templ, int tag) const {
    ViewBase* view = screen(screenName);
    return view ? findTagged(*view, templ, tag) : nullptr;
  }
  static Widget* findTagged(Node& node, std::string_view name, int tag) {
    for (const auto& child : node.children()) {
      auto* widget = dynamic_cast<Widget*>(child.get());
      if (widget && child->name() == name && child->tag() == tag) return widget;
      if (Widget* found = findTagged(*child, name, tag)) return found;
    }
    return nullptr;
  }
  int64_t stored(std::string_view field) {
    int64_t value = 0;
    realm().transact([&](realm::CommandContext& context) {
      value = realm::Roles(context.store).number(role().getGUID(), field);
    });
    return value;
  }
  void waitUntilClosed(std::string_view name) {
    stepUntil([this, name] { return screen(name) == nullptr; }, 60, std::string(name) + " closed");
  }
  // A second account enters the realm and creates a role of its own.
  void secondAccountCreatesARole(const std::string& name, int64_t first) {
    registerAccount(name);
    enterRealm();
    skipOpening();
    EXPECT_EQ(role().getGUID(), 0);
    createRole("第二位");
    waitForTheLoads();
    EXPECT_NE(role().getGUID(), first);
    EXPECT_EQ(account().getUsername(), name);
    EXPECT_EQ(role().getCharName(), "第二位");
  }
};

TEST_F(SignInJourney, ANewPlayerRegistersCreatesARoleAndComesBackWithTheStoredToken) {
  start();
  registerAccount("amy");
  // The realm's notice on the board, word for word.
  const std::string notice = realm().content().texts("zh_CN").text("NOTICE");
  ASSERT_FALSE(notice.empty());
  stepUntil([this] { return noticeShown() != nullptr && !noticeShown()->empty(); }, 120,
            "the notice");
  EXPECT_EQ(noticeShown()->plainText(), notice + "\n");
  // The notice read, another realm chosen from the list.
  tap("btnClose");
  stepUntil([this] { return !textOf("lblRealmName").empty(); }, 300, "the chosen realm");
  const std::string offered = textOf("lblRealmName");
  tap("btnChange");
  stepUntil([this] { return screen("RealmListView") != nullptr; }, 60, "the realm list");
  settle();
  auto* realms = dynamic_cast<TableView*>(find("svList"));
  ASSERT_NE(realms, nullptr);
  ASSERT_NE(realms->cellAt(1), nullptr);
  const std::string chosen = realms->cellAt(1)->find<Text>("lblName")->text();
  tap(realms->cellAt(1));
  settle();
  tap("btnOk");
  stepUntil([this] { return screen("RealmListView") == nullptr; }, 60, "the list closed");
  EXPECT_EQ(textOf("lblRealmName"), chosen);
  EXPECT_NE(chosen, offered);
  tap("btnEnter");
  skipOpening();
  createRole("炉边客");
  waitForTheLoads();
  stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  const int64_t guid = role().getGUID();
  EXPECT_GT(guid, 0);
  EXPECT_EQ(role().getCharName(), "炉边客");
  EXPECT_EQ(bridge().callsTo("setAccountInfo").back().args["type"].text(), "enterServer");
  ASSERT_TRUE(account().getRealm().has_value());
  EXPECT_EQ(account().getRealm()->name, chosen);
  EXPECT_EQ(savedRole("realm_id"), account().getRealm()->id);

  restartGameAndRealm();
  // The stored token signs in at once: no account panel, straight to the notice board.
  stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
  EXPECT_FALSE(showing("loginPanel"));
  enterRealm();
  waitForTheLoads();
  stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  EXPECT_EQ(role().getGUID(), guid);
  EXPECT_EQ(role().getCharName(), "炉边客");
}

TEST_F(SignInJourney, ARealmThatGoesAwayInMidCallIsRetriedWhenItIsBack) {
  start();
  registerAccount("bo");
  tap("btnClose");
  stepUntil([this] { return !textOf("lblRealmName").empty(); }, 300, "the chosen realm");
  // The realm sign-in is on its way when the realm stops: its answer never comes.
  link().hold();
  tap("btnEnter");
  step();
  ASSERT_GT(link().waiting(), 0u);
  link().stop();
  link().release();
  stepUntil([this] { return screen("AlertView") != nullptr; }, 200, "the retry alert");
  EXPECT_EQ(textOf("lblText"), "服务器连接失败！");
  EXPECT_FALSE(account().getRealm().has_value());
  // The realm is back; the retry carries the same call through, and the road goes on.
  link().resume();
  const size_t sent = link().sentCount();
  tap("btnOk");
  skipOpening();
  EXPECT_GT(link().sentCount(), sent);
  ASSERT_TRUE(account().getRealm().has_value());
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
  ASSERT_TRUE(link().hasSession());

  // The settings screen's sign-out: the token goes, the state is emptied, the game restarts.
  ASSERT_TRUE(app().context().platform().credentials().erase(kTokenName));
  app().createProxy<InitProxy>()->clearData(PlatformLogout::Yes);
  EXPECT_EQ(role().getGUID(), 0);
  EXPECT_TRUE(role().getCharName().empty());
  EXPECT_FALSE(app().sharedProxy<FriendProxy>().friends().has_value());
  EXPECT_FALSE(app().sharedProxy<GuildProxy>().guild().has_value());
  EXPECT_FALSE(link().hasSession()) << "the first sign-in's session cookie outlived it";
  app().restart();
  step(3);
  secondAccountCreatesARole("dee", first);
}

TEST_F(SignInJourney, AProfileChangedInTraditionalChineseIsNotTheNextAccounts) {
  start();
  registerAccount("fay");
  enterRealm();
  skipOpening();
  createRole("第一位");
  waitForTheLoads();
  const int64_t first = role().getGUID();
  const int64_t diamonds = role().getStone();
  // A player who has played the guides through: the hub is free to touch.
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("UPDATE roles SET nav = ? WHERE guid = ?");
    st.with(kGuidesDone, first);
    st.step();
  });
  restartGameAndRealm();
  stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
  enterRealm();
  waitForTheLoads();
  settle();
  app().showModal("SystemSetupView");
  stepUntil([this] { return screen("SystemSetupView") != nullptr; }, 30, "the settings");
  settle();

  tap("btnChangeLanguage");
  stepUntil([this] { return screen("LanguagesListView") != nullptr; }, 30, "the languages");
  tapInRow(1, "imgBg");
  waitUntilClosed("LanguagesListView");
  ASSERT_EQ(app().getCurrentLanguage(), "zh_TW");

  tap("btnChangeHead");
  stepUntil([this] { return cell("ChangeHeadView", "pnlHeadTemplate", 3); }, 30, "the heads");
  settle();
  tap(cell("ChangeHeadView", "pnlHeadTemplate", 3));
  waitUntilClosed("ChangeHeadView");
  EXPECT_EQ(role().record()["head"].integer(), 3);
  EXPECT_EQ(stored("head"), 3);

  // The one free frame is the one worn: choosing it changes nothing and closes the picker.
  tap("btnChangeFrame");
  stepUntil([this] { return cell("ChangeFrameView", "pnlFrameTemplate", 1); }, 30, "frames");
  settle();
  tap(cell("ChangeFrameView", "pnlFrameTemplate", 1));
  waitUntilClosed("ChangeFrameView");
  EXPECT_EQ(stored("frame"), 1);

  tap("btnChangeName");
  stepUntil([this] { return screen("ChangeNameView") != nullptr; }, 30, "the rename dialog");
  settle();
  type("lblName", "改过的名");
  tap("btnOk");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the price");
  tap("btnOk");
  waitUntilClosed("ChangeNameView");
  EXPECT_EQ(role().getCharName(), "改过的名");
  EXPECT_EQ(role().getStone(), diamonds - 100);
  EXPECT_EQ(stored("stone"), diamonds - 100);

  // The settings screen's sign-out, by its button; the language is the device's and stays.
  tap("btnQuit");
  stepUntil([this] { return showing("btnLogin"); }, 300, "the sign-in screen");
  EXPECT_EQ(role().getGUID(), 0);
  EXPECT_TRUE(role().getCharName().empty());
  secondAccountCreatesARole("gus", first);
  EXPECT_EQ(role().record()["head"].integer(), stored("head"));
  EXPECT_NE(stored("head"), 3);
  EXPECT_EQ(role().getStone(), diamonds);
  EXPECT_EQ(app().getCurrentLanguage(), "zh_TW");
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
