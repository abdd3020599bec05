// The rules of the sign-in road that need no realm: realm groups, download sizes, drawn
// names, the heartbeat's orders and its end at sign-out, the initial load's progress.
#include <gtest/gtest.h>

#include "app/frame/ProgressScreen.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/core/HeartBeatProxy.h"
#include "app/proxys/core/InitProxy.h"
#include "app/views/login/CreateRoleView.h"
#include "app/views/login/RealmListView.h"
#include "app/views/login/UpdateView.h"
#include "app/views/login/splashScene.h"
#include "engine/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "net/HttpClient.h"
#include "platform/CredentialStore.h"
#include "platform/ScriptedBridge.h"
#include "support/AppTestBase.h"

namespace hm {
namespace {

// Ids run from 1 while positions run from 0, so the realm with id 2 sits at position 1. The group
// checks below depend on that shift.
std::vector<RealmRecord> realms(size_t count) {
  std::vector<RealmRecord> out;
  for (size_t i = 1; i <= count; ++i) out.push_back({.id = static_cast<int64_t>(i)});
  return out;
}

TEST(RealmGroups, TensCountBackFromTheNewestBehindTheRecommendedOnes) {
  // 25 realms make three groups of ten, the last one partly filled, listed from the highest number
  // down; group 0, the recommended one, goes first and is there even with no realms.
  EXPECT_EQ(RealmListView::groupsShown(25), (std::vector<size_t>{0, 3, 2, 1}));
  EXPECT_EQ(RealmListView::groupsShown(0), (std::vector<size_t>{0}));
  const auto all = realms(25);
  // Positions from 0: group 1 holds reply positions 25 down to 16.
  EXPECT_EQ(RealmListView::groupRealms(all, 1, 0),
            (std::vector<size_t>{24, 23, 22, 21, 20, 19, 18, 17, 16, 15}));
  // The oldest group takes what is left over: 25 less two full groups leaves positions 4 down to
  // 0.
  EXPECT_EQ(RealmListView::groupRealms(all, 3, 0), (std::vector<size_t>{4, 3, 2, 1, 0}));
  // The account's realm first, then the first three without it.
  EXPECT_EQ(RealmListView::groupRealms(all, 0, 2), (std::vector<size_t>{1, 0, 2}));
  // No realm has id 99, so nothing is moved to the front and the plain first three remain.
  EXPECT_EQ(RealmListView::groupRealms(all, 0, 99), (std::vector<size_t>{0, 1, 2}));
  EXPECT_TRUE(RealmListView::groupRealms({}, 0, 1).empty());
}

TEST(PatchOffer, SizesReadInKilobytesBelowOneMegabyte) {
  // 1047552 is 1023 * 1024, the last whole kilobyte before the unit changes; one kilobyte more is
  // 1024 * 1024 and reads as 1.00MB. Below one kilobyte the unit stays KB, so 512 gives 0.50KB.
  EXPECT_EQ(splashScene::sizeText(1047552), "1023.00KB");
  EXPECT_EQ(splashScene::sizeText(1048576), "1.00MB");
  EXPECT_EQ(splashScene::sizeText(512), "0.50KB");
}

TEST(RandomNames, TwoDrawsInOneSecondAgree) {
  const Value lists = Value::list(
      {Value::list({"林", "风", "岳"}), Value::list({"x"}), Value::list({"小", "大", "老", "阿"})});
  // The time is passed in rather than read from a clock, so the draw is a pure function of lists
  // and second and can be repeated.
  const std::string name = CreateRoleView::drawName(lists, 1'800'000'000);
  EXPECT_EQ(name, CreateRoleView::drawName(lists, 1'800'000'000));
  // The size counts bytes: two characters of three UTF-8 bytes make 6. The "x" of the second list
  // would add a byte, so the check also shows that this list adds nothing to the name.
  EXPECT_EQ(name.size(), std::string("小林").size());
  // Without lists there is nothing to draw from, and the result is an empty name rather than an
  // error.
  EXPECT_TRUE(CreateRoleView::drawName(Value(), 1).empty());
}

class HeartbeatTest : public test::AppTestBase {
 protected:
  void SetUp() override {
    useConfigs({.defaultSceneName = "LoadingView"});
    start();
  }
};

TEST_F(HeartbeatTest, EachOrderIsListedOnceAndCreditedOnce) {
  transport_.answer("charge.none", Value::record());
  auto& heartbeat = app().sharedProxy<HeartBeatProxy>();
  // The proxy arms itself when made. Stopping it leaves the direct addPayOrder calls as the source
  // of orders here.
  heartbeat.stop();
  context_->role().init({{"guid", 1}, {"stone", 100}});
  const Value pending{{"orderid", "A"}, {"completed", 0}, {"stone", 60}};
  const Value paid{{"orderid", "A"}, {"completed", 1}, {"stone", 60}};
  heartbeat.addPayOrder(pending);
  heartbeat.addPayOrder(pending);  // listed once
  EXPECT_EQ(heartbeat.pendingOrders().size(), 1u);
  // Order A was waiting, so its completed form credits 60 stones to the 100 and takes it off the
  // list. The same answer a second time changes nothing, which keeps the stones at 160.
  heartbeat.addPayOrder(paid);
  heartbeat.addPayOrder(paid);  // credited once
  EXPECT_EQ(context_->role().getStone(), 160);
  EXPECT_TRUE(heartbeat.pendingOrders().empty());
  // A completed order nobody waited for is kept, and credited when it comes again.
  heartbeat.addPayOrder({{"orderid", "B"}, {"completed", 1}, {"stone", 10}});
  // The first sight of B adds nothing, because no pending entry matched it. The second one finds
  // it kept and adds 10, giving 170.
  EXPECT_EQ(context_->role().getStone(), 160);
  heartbeat.addPayOrder({{"orderid", "B"}, {"completed", 1}, {"stone", 10}});
  EXPECT_EQ(context_->role().getStone(), 170);
  step(2);
}

TEST_F(HeartbeatTest, AReplyAfterSignOutArmsNothing) {
  transport_.answer("heartbeat.read", Value::record());
  auto& heartbeat = app().sharedProxy<HeartBeatProxy>();
  // The order matters: hold first, so that the reply to read() cannot arrive before the second
  // stop(). The first stop() clears the timer the proxy was made with, so an armed state at the
  // end could only come from the late reply.
  transport_.hold();
  heartbeat.stop();
  heartbeat.read();
  heartbeat.stop();  // signing out while the call is under way
  transport_.release();
  step(2);
  EXPECT_FALSE(heartbeat.armed());
  // Stopping is not final: a later start() arms the same proxy again.
  heartbeat.start();
  EXPECT_TRUE(heartbeat.armed());
}

TEST_F(HeartbeatTest, TheNextCallFollowsFiveSecondsAfterTheLastEnded) {
  int calls = 0;
  transport_.answerWith("heartbeat.read", [&calls](const RemoteCall&) {
    ++calls;
    return test::answered(test::goodReply(Value::record()));
  });
  app().sharedProxy<HeartBeatProxy>();  // made armed
  // At 30 frames a second, five seconds are 150 frames. After 148 no call may have gone out; three
  // more pass the mark.
  step(5 * 30 - 2);
  EXPECT_EQ(calls, 0);
  step(3);
  EXPECT_EQ(calls, 1);
  // The next wait begins when the last call has ended, not when it was sent, so the full 150
  // frames are counted again with two to spare.
  step(5 * 30 + 2);
  EXPECT_EQ(calls, 2);
}

class InitialLoadTest : public test::AppTestBase {
 protected:
  void SetUp() override {
    useConfigs({.defaultSceneName = "LoadingView"});
    start();
    // Each load needs an answer before the next one starts. An empty record is enough for most of
    // them; the hero list is answered again below, since it must hold a hero.
    for (const char* command :
         {"mail.getList", "config.get", "equip.getList", "hero.getList", "items.getList",
          "quest.getInfo", "map.getList", "troop.getTemp", "association.getInit", "inn.getInfo",
          "activity_reward.getRewardActivity", "guild.init", "friend.getList"}) {
      transport_.answer(command, Value::record());
    }
    transport_.answer("hero.getList", kHeroes);
  }
  // A role owns heroes from its creation on.
  inline static const Value kHeroes = Value::list({Value{{"hero_id", 9}, {"level", 3}}});
};

TEST_F(InitialLoadTest, ThirteenLoadsInOrderThenSignedIn) {
  auto init = app().createProxy<InitProxy>();
  bool done = false;
  Lifetime listening;
  // The listener sets a local, so it is added before doInit() and lives under a Lifetime of this
  // test.
  init->events().on<InitSuccess>(listening, [&](const InitSuccess&) { done = true; });
  init->doInit();
  ViewBase* progress = screen("LoadingLongView");
  ASSERT_NE(progress, nullptr);
  // The screen is up as soon as doInit() returns, before any frame. The share is cut, not rounded:
  // 1/13 is 7.69 percent and shows as 7%.
  EXPECT_EQ(progress->widget<Text>("lblText")->text(), "正在整理行囊 1/13    7%");
  step(20);
  EXPECT_TRUE(done);
  EXPECT_TRUE(app().isLogin());
  std::vector<std::string> order;
  // The transport keeps requests in the order they were sent, so the first, the fourth and the
  // last are enough to pin the sequence at both ends and at the heroes.
  for (const auto& call : transport_.requests())
    order.push_back(test::ScriptedServer::commandOf(call));
  EXPECT_EQ(order.front(), "mail.getList");
  EXPECT_EQ(order[3], "hero.getList");
  EXPECT_EQ(order.back(), "friend.getList");
}

TEST_F(InitialLoadTest, AFailedLoadOffersToTryItAgain) {
  int mails = 0;
  transport_.answerWith("mail.getList", [&mails](const RemoteCall&) {
    // Only the first request is refused, so the load can succeed once the player asks for it
    // again.
    return test::answered(++mails == 1 ? test::refusal(5, "信使迷路了")
                                       : test::goodReply(Value::record()));
  });
  auto init = app().createProxy<InitProxy>();
  init->doInit();
  step(2);
  ViewBase* alert = screen("AlertView");
  ASSERT_NE(alert, nullptr);
  // The alert may put words of its own around the server's message, so the text is searched, not
  // compared whole.
  EXPECT_NE(alert->widget<Text>("lblText")->text().find("信使迷路了"), std::string::npos);
  EXPECT_FALSE(app().isLogin());
  tap("AlertView", "btnOk");
  step(20);
  // The load that was refused is asked again, and the rest follow from there to the sign-in.
  EXPECT_EQ(mails, 2);
  EXPECT_TRUE(app().isLogin());
}

// A hero list that is no list of heroes (a spoilt answer) stops the load on the alert that
// offers to try it again or to leave; the retried load goes on to sign the player in.
TEST_F(InitialLoadTest, ASpoiltHeroListIsLoadedAgainNotTakenForNoHeroes) {
  // Four ways to spoil the list: no heroes at all, text in place of a list, an id that is no
  // number, and a good hero beside one with id 999999. The last shows that one bad entry spoils
  // the whole answer instead of being dropped.
  const Value spoilt[] = {Value::list(), Value("heroes"),
                          Value::list({Value{{"hero_id", "?"}, {"level", 3}}}),
                          Value::list({Value{{"hero_id", 9}}, Value{{"hero_id", 999999}}})};
  int spoilt_answer = 0;
  for (const Value& answer : spoilt) {
    SCOPED_TRACE(++spoilt_answer);
    int lists = 0;
    // The answer is captured by value and the counter by reference; the lambda is replaced on the
    // next round, when a new counter begins.
    transport_.answerWith("hero.getList", [&lists, answer](const RemoteCall&) {
      return test::answered(test::goodReply(++lists == 1 ? answer : kHeroes));
    });
    // The round before ended signed in, which would hide a load that stopped too early or never
    // finished.
    app().setLogin(false);
    auto init = app().createProxy<InitProxy>();
    init->doInit();
    // The heroes are the fourth load, so a few frames are needed to reach them. One request and no
    // sign-in then show that the load waits on the alert and does not retry by itself.
    step(8);
    ASSERT_NE(screen("AlertView"), nullptr);
    EXPECT_FALSE(app().isLogin());
    EXPECT_EQ(lists, 1);
    tap("AlertView", "btnOk");
    step(20);
    EXPECT_EQ(lists, 2);
    EXPECT_TRUE(app().isLogin());
    // One hero, not two, also shows that nothing from the spoilt answer was left in the role.
    EXPECT_EQ(app().role().getHeros().size(), 1u);
  }
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

class PatchTest : public test::AppTestBase {
 protected:
  void SetUp() override {
    useConfigs({.defaultSceneName = "LoadingView"});
    start();
  }
  // A list of one small file whose name is the only thing that varies, so a test's outcome turns
  // on the name alone.
  Value patchList(const std::string& filename) {
    return {{"totalSize", 100},
            {"files", Value{{"cdn", "http://127.0.0.1:1"},
                            {"list", Value::list({Value{{"filename", filename},
                                                        {"size", 100},
                                                        {"cksum", std::string(64, '0')}}})}}}};
  }
};

TEST_F(PatchTest, AFileNameThatIsNotPlainIsRefusedBeforeAnythingIsFetched) {
  // A step up, an absolute path, a subfolder and the bare parent folder: each is a name that could
  // lead out of the download folder or deeper into it.
  for (const char* name : {"../evil.zip", "/tmp/evil.zip", "sub/p.zip", ".."}) {
    SCOPED_TRACE(name);
    app().showModal("UpdateView", patchList(name), {.opacity = kNoBackdrop});
    step();
    EXPECT_EQ(alertsShowing(app().texts().msg("UPDATE_BAD_LIST")), 1);
    // No transfer is active one frame after the list was shown, so the name was checked before the
    // fetch and not when saving.
    EXPECT_EQ(context_->http().active(), 0u);
    // Both screens are closed each round, because the count of alerts must be 1 again for the next
    // name.
    screen("AlertView")->close();
    screen("UpdateView")->close();
    step(2);
  }
}

TEST_F(PatchTest, AFileThatKeepsFailingIsTriedAFewTimesThenThePlayerChooses) {
  app().showModal("UpdateView", patchList("p2.zip"), {.opacity = kNoBackdrop});
  const std::string failed = app().texts().msg("UPDATE_FAIL");
  const std::string giveUp = app().texts().msg("UPDATE_GIVE_UP");
  // The loop ends when the final choice appears, with 600 frames as a limit so that a missing
  // alert fails the test instead of hanging it. The clock is moved by hand, 33 ms a frame, or
  // about 20 seconds at most.
  for (int frame = 0; frame < 600 && alertsShowing(giveUp) == 0; ++frame) {
    step();
    clock_.advanceMilliseconds(33);
  }
  EXPECT_EQ(alertsShowing(giveUp), 1);
  // Each failed attempt leaves its own alert open, so counting them counts the attempts.
  EXPECT_EQ(alertsShowing(failed), UpdateView::kAttemptsPerFile);
  EXPECT_EQ(context_->http().active(), 0u);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// There is no SetUp here, since each case below starts the app anew with its own patch list.
class SplashTest : public test::AppTestBase {};

TEST_F(SplashTest, APatchListDecidesBetweenSignInAndTheOffer) {
  struct Case {
    const char* name;
    Value retval;
    bool signIn;
    // An empty key means either no alert or, when the sign-in screen stays away, the question
    // whether to download; the checks below tell these apart by signIn.
    const char* tipKey;
  };
  // The size of 2048 bytes is what the offer must show as 2.00KB.
  const Value entry{{"filename", "p2.zip"}, {"size", 2048}, {"cksum", "ab"}};
  const Case cases[] = {
      {"nothing to fetch", {{"cdn", "http://127.0.0.1:1"}, {"list", Value::list()}}, true, ""},
      {"no download server", {{"list", Value::list({entry})}}, true, "UPDATE_NO_SERVER"},
      {"an archive to fetch",
       {{"cdn", "http://127.0.0.1:1"}, {"list", Value::list({entry})}},
       false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport_.answer("patch.getList", c.retval);
    // The default configs leave the first scene as it is, where the other fixtures put LoadingView
    // in its place; that brings the splash scene into play.
    useConfigs({});
    start();
    step(40);  // the logo's second, then the list
    EXPECT_EQ(screen("LoginView") != nullptr, c.signIn);
    ViewBase* alert = screen("AlertView");
    const std::string shown = alert ? alert->widget<Text>("lblText")->text() : "";
    // The first character decides whether there is a key. The row without a download server signs
    // in and shows a tip as well, so this test must come before the one on signIn.
    if (*c.tipKey) {
      EXPECT_EQ(shown, app().texts().msg(c.tipKey));
    } else if (!c.signIn) {
      EXPECT_EQ(shown, app().texts().formatMsg("UPDATE_CONFIRM_MSG", {"2.00KB"}));
    } else {
      EXPECT_EQ(alert, nullptr);
    }
  }
  // Requests of all three starts are gathered here, and the first stands for them. The version
  // goes out as text and the code as a number.
  const auto asked = transport_.requestsFor("patch.getList");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].body["version"].text(), "1");
  EXPECT_EQ(asked[0].body["code"].integer(), 100);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

class AccountSwitchTest : public test::AppTestBase {
 protected:
  void SetUp() override {
    useConfigs({.defaultSceneName = "LoadingView"});
    start();
  }
};

TEST_F(AccountSwitchTest, BeforeARoleSignedInNothingIsReportedAndTheGameStartsAgain) {
  // The token is stored first, so that finding none afterwards proves the switch removed it.
  ASSERT_TRUE(platform_->credentials().write(kTokenName, "t0ken"));
  // The old address is kept for comparison only. The app behind it may be gone after the switch,
  // so it must not be used.
  AppBase* before = &app();
  ASSERT_TRUE(bridge_->raiseEvent("switchAccount").has_value());
  step(3);
  EXPECT_NE(&app(), before);
  EXPECT_TRUE(bridge_->callsTo("setAccountInfo").empty());
  EXPECT_FALSE(platform_->credentials().read(kTokenName).has_value());
  EXPECT_TRUE(bridge_->callsTo("invokePlatformLogout").empty());  // no platform logout
}

TEST_F(AccountSwitchTest, ARoleThatWasNotMadeLeavesTheCreationScreenOpen) {
  transport_.answer("role.createRole", Value::record());  // no guid
  ViewBase* creation = app().showModal("CreateRoleView", {}, {.opacity = kTransparentBackdrop});
  step();
  auto* name = creation->widget<TextField>("tfName");
  name->setText("重名");
  tap(creation->widget("btnCreate"));
  step(2);
  // The same view is still open, which also keeps the name pointer taken above valid for the next
  // check.
  EXPECT_EQ(screen("CreateRoleView"), creation);
  EXPECT_EQ(name->text(), "重名");
  ViewBase* tip = screen("AlertView");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->widget<Text>("lblText")->text(), app().texts().msg("ROLE_CREATE_FAILED"));
  // The mail list is the first of the loads, so no request for it means none of them began.
  EXPECT_TRUE(transport_.requestsFor("mail.getList").empty());  // no loads began
}

TEST_F(AccountSwitchTest, ARoleTheRealmAlreadyHoldsIsSignedInFromTheCreationScreen) {
  // A sign-in answer that lost its guid sent a known player here; the realm refuses a second
  // role, and the one it holds is signed in and loaded.
  constexpr int kRoleExists = 301;
  transport_.answerWith("role.createRole", [](const RemoteCall&) {
    return test::answered(test::refusal(kRoleExists, "角色已存在"));
  });
  // This answer carries the guid that the creation did not give; the role takes its identity from
  // here.
  transport_.answer("role.login", Value{{"guid", 7}, {"char_name", "晨风"}});
  for (const char* command :
       {"mail.getList", "config.get", "equip.getList", "items.getList", "quest.getInfo",
        "map.getList", "troop.getTemp", "association.getInit", "inn.getInfo",
        "activity_reward.getRewardActivity", "guild.init", "friend.getList"}) {
    transport_.answer(command, Value::record());
  }
  // The heroes cannot be answered with an empty record like the rest, because the load stops on a
  // list without heroes.
  transport_.answer("hero.getList", Value::list({Value{{"hero_id", 9}, {"level", 3}}}));
  ViewBase* creation = app().showModal("CreateRoleView", {}, {.opacity = kTransparentBackdrop});
  step();
  creation->widget<TextField>("tfName")->setText("晚霞");
  tap(creation->widget("btnCreate"));
  // These frames cover the refusal, the sign-in of the existing role and all thirteen loads, which
  // run one after another.
  step(30);
  EXPECT_EQ(transport_.requestsFor("role.login").size(), 1u);
  EXPECT_EQ(app().role().getGUID(), 7);
  EXPECT_TRUE(app().isLogin());  // loaded, and on the way to the hub
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

class PlatformSignInTest : public test::AppTestBase {
 protected:
  void SetUp() override {
    useConfigs({.defaultSceneName = "LoadingView"});
    start();
    // This answers only the call that opens the platform's sign-in. Its result comes later, when a
    // test calls finishCall, so the screen can be checked in between.
    bridge_->setAnswer("invokePlatformLogin", BridgeAnswer{true, "{\"code\": \"SUCCESS\"}"});
  }
  ViewBase* openWithAutomaticSdk() {
    ViewBase* login =
        app().showModal("LoginView", {{"list", Value{{"auto", "qq"}}}}, {.opacity = kNoBackdrop});
    step();
    return login;
  }
};

TEST_F(PlatformSignInTest, AnEmptyAutomaticSignInLeavesTheEnterButton) {
  ViewBase* login = openWithAutomaticSdk();
  ASSERT_EQ(bridge_->callsTo("invokePlatformLogin").size(), 1u);
  EXPECT_EQ(bridge_->callsTo("invokePlatformLogin")[0].args["sdk"].text(), "qq");
  EXPECT_FALSE(login->widget("btnEnter")->visible());
  // The first value is the account's name; left empty, it means the platform signed nobody in. The
  // enter button was hidden during the try and must come back, or the player would have no way on.
  ASSERT_TRUE(bridge_->finishCall("invokePlatformLogin", {Value(""), Value(), Value("{}")}));
  step();
  EXPECT_TRUE(login->widget("btnEnter")->visible());
  tap(login->widget("btnEnter"));
  // The tap starts the platform's sign-in a second time, hence two calls.
  EXPECT_EQ(bridge_->callsTo("invokePlatformLogin").size(), 2u);
}

TEST_F(PlatformSignInTest, ARefusedServerSignInAlsoLeavesTheEnterButton) {
  transport_.answer("account.login", Value{{"errorno", 3}, {"msg", "账号被冻结"}});
  ViewBase* login = openWithAutomaticSdk();
  // Here the platform succeeds and the server refuses, so the name must travel on as username
  // before the refusal arrives.
  ASSERT_TRUE(bridge_->finishCall("invokePlatformLogin",
                                  {Value("uid-7"), Value("push"), Value("{\"openid\": 7}")}));
  step(2);
  const auto sent = transport_.requestsFor("account.login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["username"].text(), "uid-7");
  EXPECT_EQ(sent[0].body["save"].integer(), 0);
  EXPECT_EQ(sent[0].timeoutSeconds, 10);
  // With no list to offer, the button is the only way to try again.
  EXPECT_TRUE(login->widget("btnEnter")->visible());
  EXPECT_EQ(screen("AlertView")->widget<Text>("lblText")->text(), "账号被冻结");
}

// After a refused server sign-in the screen offers what its list allows: a list the platform
// named with its automatic service stays as it was, and a one-name list whose first try came
// back empty is offered again in place of the enter button.
TEST_F(PlatformSignInTest, ARefusedServerSignInAfterAListOffersTheList) {
  struct Case {
    const char* name;
    Value list;
    // The stored name matters to the second row: a list of one name that matches it is tried at
    // once. The first row names its service under auto and needs none.
    const char* storedSdk;
    bool firstTryEmpty;
  };
  const Case cases[] = {
      {"automatic with a list", Value{{"auto", "qq"}, {"list", Value::list({Value("qq")})}}, "",
       false},
      {"one name, empty first try", Value::list({Value("qq")}), "qq", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.expect("images/platforms/qq.png");  // the desktop ships no sign-in services' pictures
    transport_.answer("account.login", Value{{"errorno", 3}, {"msg", "账号被冻结"}});
    app().settings().setString("sdk", c.storedSdk);
    ViewBase* login = app().showModal("LoginView", {{"list", c.list}}, {.opacity = kNoBackdrop});
    step();
    if (c.firstTryEmpty) {
      ASSERT_TRUE(bridge_->finishCall("invokePlatformLogin", {Value(""), Value(), Value("{}")}));
      step();
      ASSERT_TRUE(login->widget("btnEnter")->visible());
      // The tap opens a second sign-in, and that is the one the next finishCall ends; without it
      // there would be no open call to finish.
      tap(login->widget("btnEnter"));
    }
    ASSERT_TRUE(bridge_->finishCall("invokePlatformLogin",
                                    {Value("uid-7"), Value("push"), Value("{\"openid\": 7}")}));
    step(2);
    // Just one way on may be visible: the list of services, with neither the enter button nor the
    // login panel beside it.
    EXPECT_FALSE(login->widget("btnEnter")->visible());
    EXPECT_TRUE(login->widget("platformListPanel")->visible());
    EXPECT_FALSE(login->widget("loginPanel")->visible());
    // The next row opens a login screen of its own, so this one has to go first.
    login->close();
    step();
  }
}

class RealmCellTest : public test::AppTestBase {};

TEST_F(RealmCellTest, ARealmCellNamesTheRolesLevelThenItsName) {
  // The line is built from the app's texts, so the app must be started even though no screen is
  // opened.
  start();
  EXPECT_EQ(RealmListView::roleLine(app().texts(), {.charName = "晨风", .level = 32}),
            "Lv.32 晨风");
}

}  // namespace
}  // namespace hm
