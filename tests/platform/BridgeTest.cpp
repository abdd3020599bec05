#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/SearchPaths.h"
#include "platform/DesktopBridge.h"
#include "platform/DesktopPlatform.h"
#include "platform/ScriptedBridge.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

TEST(DesktopBridge, AnswersEveryMethodWithTheFixedFailureText) {
  DesktopBridge bridge;
  for (const char* method : {"getAppConfig", "checkSdkInited", "getClientPlatform",
                             "getLoginSdkList", "launchAppMarket", "setAccountInfo"}) {
    const BridgeAnswer answer = bridge.callToPlatform(method);
    EXPECT_TRUE(answer.ok) << method;
    EXPECT_EQ(answer.text, "{'code': 'FAILURE'}") << method;
  }
  // What the callers rely on: the text decodes to a record without `inited`, `code` is not
  // "SUCCESS" and `result` is not "success".
  auto decoded = parseJson(bridge.callToPlatform("checkSdkInited").text);
  // The text uses single quotes, which strict JSON does not allow, so this also depends on
  // parseJson accepting them.
  ASSERT_TRUE(decoded);
  EXPECT_FALSE((*decoded)["inited"].present());
  EXPECT_NE((*decoded)["code"].text(), "SUCCESS");

  Lifetime owner;
  int called = 0;
  bridge.callToPlatform("invokePlatformLogin", Value{{"sdk", "x"}}, owner, [&](auto&) {
    ++called;
    return std::string();
  });
  // A call with a handler is kept as pending under its method name, even though nothing on the
  // desktop completes it.
  EXPECT_TRUE(bridge.hasPendingHandler("invokePlatformLogin"));
  EXPECT_EQ(called, 0);  // no native side ever finishes it

  // The text given to the constructor answers getAppConfig only; the other method checked keeps
  // the fixed failure text.
  DesktopBridge configured("{\"SDK_INT\": 30}");
  EXPECT_EQ(configured.callToPlatform("getAppConfig").text, "{\"SDK_INT\": 30}");
  EXPECT_EQ(configured.callToPlatform("checkSdkInited").text, kDesktopBridgeAnswer);
}

TEST(ScriptedBridge, AnswersAsProgrammedAndRecordsEveryCall) {
  ScriptedBridge bridge;
  bridge.setAnswer("checkSdkInited", BridgeAnswer{true, "{\"inited\": false}"});
  // An answer can also be a function of the call's arguments, and it may report a failed call
  // through ok.
  bridge.setAnswer("getClientPlatform", [](const Value&) { return BridgeAnswer{false, ""}; });
  EXPECT_EQ(bridge.callToPlatform("checkSdkInited").text, "{\"inited\": false}");
  EXPECT_FALSE(bridge.callToPlatform("getClientPlatform").ok);
  // A method without a programmed answer falls back to the text of the desktop bridge.
  EXPECT_EQ(bridge.callToPlatform("getAppConfig").text, kDesktopBridgeAnswer);

  bridge.callToPlatform("setAccountInfo", Value{{"guid", 7}, {"type", "enterServer"}});
  const auto calls = bridge.callsTo("setAccountInfo");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args["type"].text(), "enterServer");
  // The four are checkSdkInited, getClientPlatform, getAppConfig and setAccountInfo; programming
  // an answer does not count as a call.
  EXPECT_EQ(bridge.calls().size(), 4u);
}

TEST(ScriptedBridge, NativeEventsReachOnlyTheLatestLiveHandler) {
  ScriptedBridge bridge;
  // Without a handler there is no value at all, which differs from the empty string a handler may
  // return, as below.
  EXPECT_FALSE(bridge.raiseEvent("switchAccount").has_value());

  int first = 0;
  int second = 0;
  auto oldApp = std::make_unique<Lifetime>();
  bridge.registerEventByScriptFunction("switchAccount", *oldApp, [&](auto&) {
    ++first;
    return std::string();
  });
  Lifetime newApp;
  bridge.registerEventByScriptFunction("switchAccount", newApp, [&](auto&) {
    ++second;
    return std::string();
  });
  // oldApp is still alive at this point, so first staying at 0 shows that the later registration
  // replaced the earlier one, not that its owner had ended.
  EXPECT_TRUE(bridge.raiseEvent("switchAccount").has_value());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Registering is itself recorded as a call, including the registration that was replaced.
  EXPECT_EQ(bridge.callsTo("registerEventByScriptFunction").size(), 2u);

  Lifetime role;
  bridge.registerEventByScriptFunction("exit", role, [](const std::vector<Value>&) {
    return std::string("{\"type\": \"exitServer\"}");
  });
  EXPECT_EQ(bridge.raiseEvent("exit"), "{\"type\": \"exitServer\"}");
  // Ending the owner removes its handler, so the event finds nobody, just as if none had been
  // registered.
  role.reset();
  EXPECT_FALSE(bridge.raiseEvent("exit").has_value());
}

TEST(ScriptedBridge, AHandlerOfACallIsFinishedOnceAndNotAfterItsOwnerWent) {
  ScriptedBridge bridge;
  Lifetime shop;
  std::vector<std::string> orders;
  bridge.callToPlatform("invokePlatformPayMethod", Value{{"orderid", "7"}}, shop,
                        [&](const std::vector<Value>& values) {
                          // Collects whatever finishCall passes on, here the result text, and not
                          // the orderid sent with the call.
                          orders.push_back(values.at(0).text());
                          return std::string();
                        });
  EXPECT_TRUE(bridge.calls().back().withHandler);
  // Finishing hands the values to the waiting handler and uses it up, so the same call on the next
  // line returns false and orders keeps one element.
  EXPECT_TRUE(bridge.finishCall("invokePlatformPayMethod", {"{\"errono\": 0}"}));
  EXPECT_FALSE(bridge.finishCall("invokePlatformPayMethod", {"{\"errono\": 0}"}));
  EXPECT_EQ(orders, std::vector<std::string>{"{\"errono\": 0}"});

  auto login = std::make_unique<Lifetime>();
  bridge.callToPlatform("invokePlatformLogin", Value{{"sdk", "x"}}, *login, [&](auto&) {
    ADD_FAILURE() << "called after its screen closed";
    return std::string();
  });
  // The call is still unfinished when its owner is destroyed. Finishing it later must return false
  // and not reach the handler, which would touch a closed screen.
  login.reset();
  EXPECT_FALSE(bridge.finishCall("invokePlatformLogin", {"uid", "apns", "{}"}));
}

TEST(DesktopPlatform, WritesItsConfigurationKeysWithLocalDefaults) {
  test::TempFolder folder("desktop_platform");
  {
    // The inner block closes this platform before its settings file is edited below, so that it
    // holds no changes that could be written over the edit.
    auto platform =
        DesktopPlatform::open({.paths = PlatformPaths::under(folder.path()), .tryKeyring = false});
    EXPECT_EQ(platform->remoteServerHost(), kDefaultServerHost);
    const NativeValues native = platform->native();
    EXPECT_EQ(native.platformName, "local");
    EXPECT_EQ(native.deviceLanguage, "zh_CN");
    EXPECT_GT(native.appVersionCode, 10);
    EXPECT_EQ(native.codeWidth, 64);
    EXPECT_FALSE(native.asksBridgeForPlatform);
    const std::string appId = platform->settings().getString("analyticsAppId");
    // The generated id is 32 upper-case hexadecimal digits, so only its form can be checked and
    // not its value.
    EXPECT_EQ(appId.size(), 32u);
    EXPECT_EQ(appId.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(platform->bridge().callToPlatform("getAppConfig").text, kDesktopBridgeAnswer);
  }
  // One line of the file points the game elsewhere and gives it an app configuration.
  const auto file = PlatformPaths::under(folder.path()).settingsFile();
  auto text = *readFile(file);
  auto settings = *parseJson(text);
  // The file is parsed, changed and written back whole, so the keys written by the first start
  // stay in it.
  settings.set("serverHost", "10.0.0.2:9000");
  settings.set("appConfig", "{\"showHealthWords\": true}");
  ASSERT_TRUE(writeFileAtomically(file, toJson(settings)));
  auto platform =
      DesktopPlatform::open({.paths = PlatformPaths::under(folder.path()), .tryKeyring = false});
  EXPECT_EQ(platform->remoteServerHost(), "10.0.0.2:9000");
  // The appConfig setting becomes the desktop bridge's answer to getAppConfig, passed on as the
  // same text.
  EXPECT_EQ(platform->bridge().callToPlatform("getAppConfig").text, "{\"showHealthWords\": true}");
}

}  // namespace
}  // namespace hm
