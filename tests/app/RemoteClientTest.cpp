// The server link's reply ladder: what reaches the caller, what the player sees, and what
// the tutorial hears, for every kind of reply.
#include <gtest/gtest.h>

#include "app/frame/ClassRegistry.h"
#include "app/frame/ProxyBase.h"
#include "app/frame/TeamLevelUpHelper.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "engine/ui/Text.h"
#include "support/AppTestBase.h"

namespace hm {
namespace {

// A service that sends what the test asks and records what comes back.
class EchoProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "EchoProxy";
  // Without a failure handler the ladder changes: a refusal or an error then ends in an alert the
  // player sees, where with one it lands in failures and no alert opens. The withFailure flag
  // picks between the two.
  void send(const std::string& command, CallOptions options = {}, bool withFailure = true) {
    FailureHandler onFailure;
    if (withFailure) onFailure = [this](const CallFailure& f) { failures.push_back(f); };
    call(
        command, {{"n", 1}}, [this](const Reply& reply) { replies.push_back(reply.whole()); },
        std::move(onFailure), std::move(options));
  }
  // A call that wants nothing back.
  void sendWithoutHandler(const std::string& command) {
    // The base method is named in full because the send above hides it. The empty ReplyHandler is
    // the point: the link can tell that nobody waits for this reply.
    ProxyBase::send({command, {{"n", 1}}, ReplyHandler(), FailureHandler(), {}});
  }
  std::vector<Value> replies;
  std::vector<CallFailure> failures;
};
HM_REGISTER_SERVICE(EchoProxy);

class RemoteClientTest : public test::AppTestBase {
 protected:
  void SetUp() override {
    useConfigs({.defaultSceneName = "LoadingView"});
    start();
    step();
    echo_ = app().createProxy<EchoProxy>();
    // The count belongs to the fixture and runs through a whole test, so a test that makes several
    // calls compares it before and after each one.
    app().sharedProxy<NavHelpProxy>().events().onNamed(
        watcher_, "HTTP_CONNECT_ERROR", [this](const NamedEvent&) { ++connectErrors_; });
  }

  // The text of the alert on top, or "" when none is open.
  std::string alertText() {
    ViewBase* alert = screen("AlertView");
    return alert ? alert->widget<Text>("lblText")->text() : "";
  }

  std::shared_ptr<EchoProxy> echo_;
  Lifetime watcher_;
  int connectErrors_ = 0;
};

TEST_F(RemoteClientTest, TheBodyCarriesTheRoleLanguageAndPlatform) {
  transport_.answer("echo.a", Value::record());
  echo_->send("echo.a");
  // Both calls are sent before the first step, and still only the second carries the guid. The
  // role is therefore read when the call is made, not when the frame sends it on.
  context_->role().init({{"guid", 42}});
  echo_->send("echo.a");
  step();
  const auto requests = transport_.requestsFor("echo.a");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[0].body.has("guid"));  // no role yet
  EXPECT_EQ(requests[1].body["guid"].integer(), 42);
  EXPECT_EQ(requests[1].body["locale"].text(), "zh_CN");
  EXPECT_EQ(requests[1].body["platform"].text(), "local");
  // The caller's own argument stands beside the fields the link adds.
  EXPECT_EQ(requests[1].body["n"].integer(), 1);
  EXPECT_EQ(requests[1].target, "loginService1.echo.a");
  EXPECT_EQ(requests[1].url, "http://127.0.0.1:8765/amfphp/gateway.php");
}

TEST_F(RemoteClientTest, EachReplyTakesOneStepOfTheLadder) {
  // Each row gives a reply, whether the caller handles failures, and where the outcome must land.
  // A failure of {} means nothing was recorded, either because the call succeeded or because no
  // handler was given; a tip of "" means no alert is open.
  struct Case {
    const char* name;
    CallResult response;
    bool withFailure;
    int replies;
    std::optional<FailureKind> failure;
    const char* tip;
  };
  auto reply = [](Value whole) { return test::answered(std::move(whole)); };
  // The status is 200, so the call itself went through and only the reading of its answer failed.
  // That keeps this row apart from a lost call, which offers a retry.
  const CallResult undecodable{CallOutcome::Undecodable, 200, {}, ""};
  const Case cases[] = {
      {"errorno as text 0 succeeds", reply(test::goodReply({{"errorno", "0"}})), true, 1, {}, ""},
      {"error code 0 goes on", reply(test::goodReply({{"x", 1}})), true, 1, {}, ""},
      {"no retval still answers", reply({{"message", Value::record()}}), true, 1, {}, ""},
      {"errorno 7 refuses", reply(test::refusal(7, "不行")), true, 0, FailureKind::Command, ""},
      {"a refusal tips its message", reply(test::refusal(7, "不行")), false, 0, {}, "不行"},
      {"a bare refusal tips its number", reply(test::refusal(7)), false, 0, {}, "errorno:7"},
      {"a server error", reply({{"message", Value{{"error", Value{{"code", 3}, {"msg", "坏"}}}}}}),
       true, 0, FailureKind::Server, ""},
      {"a server error tips",
       reply({{"message", Value{{"error", Value{{"code", 3}, {"msg", "坏"}}}}}}),
       false,
       0,
       {},
       "坏"},
      {"undecodable reaches the caller", undecodable, true, 0, FailureKind::Undecodable, ""},
      {"undecodable tips", undecodable, false, 0, {}, "服务器解析失败！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CallResult response = c.response;
    // Each answer is a copy: the transport may ask again.
    transport_.answerWith("echo.b", [response](const RemoteCall&) {
      return response;  // NOLINT(performance-no-automatic-move): answered more than once
    });
    // A new service for each row starts with empty replies and failures; connectErrors_ carries
    // over, hence errorsBefore.
    echo_ = app().createProxy<EchoProxy>();
    const int errorsBefore = connectErrors_;
    echo_->send("echo.b", {}, c.withFailure);
    step();
    EXPECT_EQ(static_cast<int>(echo_->replies.size()), c.replies);
    // This has to be an ASSERT, since the next check reads failures[0].
    ASSERT_EQ(echo_->failures.size(), c.failure ? 1u : 0u);
    if (c.failure) {
      EXPECT_EQ(echo_->failures[0].kind, *c.failure);
    }
    EXPECT_EQ(alertText(), c.tip);
    // The tutorial hears of every row without a reply exactly once, whether the caller handled the
    // failure or the player saw a tip.
    EXPECT_EQ(connectErrors_ - errorsBefore, c.replies ? 0 : 1);
    // The alert must be gone before the next row, or alertText() would read the old text for a row
    // that expects none.
    if (ViewBase* tip = screen("AlertView")) tip->close();
    step(2);
  }
}

TEST_F(RemoteClientTest, ALostCallOffersARetryThatResendsTheSameCall) {
  int calls = 0;
  transport_.answerWith("echo.c", [&calls](const RemoteCall&) {
    // The first call is lost with status 0 and the second is answered, so calls also tells how
    // often the link asked.
    return ++calls == 1 ? test::httpStatus(0) : test::answered(test::goodReply({{"ok", 1}}));
  });
  echo_->send("echo.c");
  step();
  EXPECT_EQ(alertText(), "服务器连接失败！");
  EXPECT_EQ(connectErrors_, 1);
  // While the player has yet to choose, the caller hears nothing: the failure is held back as long
  // as a retry may still succeed.
  EXPECT_TRUE(echo_->failures.empty());
  tap("AlertView", "btnOk");
  step();
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(echo_->replies.size(), 1u);
  const auto requests = transport_.requestsFor("echo.c");
  EXPECT_EQ(requests[1].body, requests[0].body);
  EXPECT_TRUE(echo_->failures.empty());
}

TEST_F(RemoteClientTest, DecliningTheRetryReachesTheCallerWithTheStatus) {
  transport_.answerWith("echo.d", [](const RemoteCall&) { return test::httpStatus(503); });
  echo_->send("echo.d");
  step();
  // No step follows the tap, so the failure must reach the caller within the tap itself.
  tap("AlertView", "btnClose");
  ASSERT_EQ(echo_->failures.size(), 1u);
  EXPECT_EQ(echo_->failures[0].kind, FailureKind::Transport);
  EXPECT_EQ(echo_->failures[0].code(), 503);
  EXPECT_EQ(echo_->failures[0].msg(), "服务器连接失败！");
}

TEST_F(RemoteClientTest, ASilentLostCallShowsNothingButTellsTheTutorial) {
  transport_.answerWith("echo.e", [](const RemoteCall&) { return test::httpStatus(0); });
  // No failure handler is passed, so silent alone keeps the alert away. The tutorial's event does
  // not depend on it.
  echo_->send("echo.e", {.silent = true, .loading = false}, false);
  step();
  EXPECT_EQ(screen("AlertView"), nullptr);
  EXPECT_EQ(connectErrors_, 1);
}

TEST_F(RemoteClientTest, TheServiceLivesUntilItsReplyAndTheLoadingLayerGoesWithIt) {
  transport_.answer("echo.f", Value::record());
  // Holding the transport keeps the reply back, which gives the test frames in which the call is
  // still under way.
  transport_.hold();
  std::weak_ptr<EchoProxy> watch = echo_;
  echo_->send("echo.f");
  // The fixture lets go of its pointer here. That watch is still alive after the step shows that
  // the pending call keeps the service, which the handler's captured this relies on.
  echo_.reset();
  step();
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(Director::instance().scene()->childCount(), 2u);  // the first scene and the layer
  transport_.release();
  step(2);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(Director::instance().scene()->childCount(), 1u);
}

TEST_F(RemoteClientTest, AGoodReplyUpdatesTheRoleBeforeTheCaller) {
  context_->role().init({{"guid", 1}, {"gold", 100}});
  // The amounts come once as text and once as a number, and both must be read: 100 + 50 - 0 = 150.
  transport_.answer("echo.g", {{"inc_gold", "50"}, {"dec_gold", 0}});
  int64_t goldSeen = 0;
  auto probe = app().createProxy<EchoProxy>();
  probe->send("echo.g");
  step();
  goldSeen = context_->role().getGold();
  EXPECT_EQ(goldSeen, 150);
  EXPECT_EQ(probe->replies.size(), 1u);
}

TEST_F(RemoteClientTest, ACallWithoutAHandlerLeavesTheLevelUpToTheNextCall) {
  context_->role().init({{"guid", 1}, {"level", 4}});
  const Value upTo5{{"role_exp_ret", {{"add_exp", 30}, {"level", 5}, {"exp", 2}, {"bUp", true}}}};
  // This reply has no bUp, so a level-up screen shown after it can only come from the earlier
  // reply.
  const Value noUp{{"role_exp_ret", {{"add_exp", 1}, {"level", 5}, {"exp", 3}}}};
  transport_.answer("echo.up", upTo5);
  transport_.answer("echo.more", noUp);
  auto& levelUp = app().sharedProxy<TeamLevelUpHelper>();

  echo_->sendWithoutHandler("echo.up");
  // Three frames pass so that a screen opening a little late would be caught too. The role is
  // already at level 5; only the showing waits.
  step(3);
  EXPECT_EQ(context_->role().getLevel(), 5);
  EXPECT_EQ(screen("LevelUpView"), nullptr);
  EXPECT_TRUE(levelUp.pending());

  // The next call whose handler returns nothing shows it, on the frame after its reply.
  echo_->send("echo.more");
  step();
  EXPECT_EQ(echo_->replies.size(), 1u);
  EXPECT_FALSE(levelUp.pending());
  step(2);
  EXPECT_NE(screen("LevelUpView"), nullptr);
}

}  // namespace
}  // namespace hm
