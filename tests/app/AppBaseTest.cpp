// The application object: screens and services by name, modal layers, the start-up
// (language, stale caches, the platform SDK wait) and the restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/frame/BreathingAction.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/DialogTitles.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "engine/Director.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "support/AppTestBase.h"

namespace hm {
namespace {

// A screen without a layout that remembers what it was given.
class ProbeView : public ViewBase {
 public:
  static constexpr const char* kClass = "ProbeView";
  void update(const Value& data) override {
    ++updates;
    last = data;
  }
  void onModalClose() override { ++modalCloses; }
  int updates = 0;
  int modalCloses = 0;
  Value last;
};
HM_REGISTER_SCREEN(ProbeView);

// The first scene of these tests.
class ProbeScene : public ViewBase {
 public:
  static constexpr const char* kClass = "ProbeScene";
};
HM_REGISTER_SCREEN(ProbeScene);

class ProbeProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ProbeProxy";
};
HM_REGISTER_SERVICE(ProbeProxy);

class AppBaseTest : public test::AppTestBase {
 protected:
  AppBaseTest() { useConfigs({.defaultSceneName = "ProbeScene"}); }

  // Names announced on the tutorial service, in order.
  std::vector<std::string> watchGuide() {
    auto& guide = app().sharedProxy<NavHelpProxy>();
    for (const char* name : {"VIEW_OPEN", "VIEW_CLOSE"}) {
      guide.events().onNamed(watcher_, name, [this](const NamedEvent& e) {
        announced_.push_back(e.name + ":" + e.payload["viewName"].text());
      });
    }
    return {};
  }

  Lifetime watcher_;
  std::vector<std::string> announced_;
};

TEST_F(AppBaseTest, ServicesAreSharedOnlyWhenAsked) {
  start();
  auto shared = app().createProxy<ProbeProxy>(true);
  EXPECT_EQ(app().createProxy<ProbeProxy>(true), shared);
  auto fresh = app().createProxy<ProbeProxy>();
  EXPECT_NE(fresh, shared);
  EXPECT_NE(app().createProxy<ProbeProxy>(), fresh);
  EXPECT_EQ(app().createProxy<ProbeProxy>(true), shared);
}

TEST_F(AppBaseTest, AnUnknownScreenOrServiceIsAnErrorNamingItsSearchRoots) {
  start();
  log_.expect("not found view \"NoSuchView\" in search paths \"app.views,app.views.activity\"");
  EXPECT_EQ(app().showModal("NoSuchView"), nullptr);
  log_.expect("not found proxy \"NoSuchProxy\" in search paths \"app.proxys\"");
  EXPECT_EQ(app().createProxy("NoSuchProxy"), nullptr);
}

TEST_F(AppBaseTest, TheFirstSceneOpensOnceThePlatformSdkIsReady) {
  int asked = 0;
  bridge_->setAnswer("checkSdkInited", [&asked](const Value&) {
    return BridgeAnswer{true, ++asked < 4 ? "{\"inited\": false}" : "{\"inited\": true}"};
  });
  start();
  EXPECT_EQ(screen("ProbeScene"), nullptr);
  step(3);
  EXPECT_NE(screen("ProbeScene"), nullptr);
  EXPECT_EQ(asked, 4);
  step(3);
  EXPECT_EQ(asked, 4);  // the wait has ended
}

TEST_F(AppBaseTest, TheLanguageIsTheStoredOneElseTheDevicesWhenSupported) {
  struct Case {
    const char* stored;
    const char* device;
    const char* chosen;
  };
  const Case cases[] = {{"zh_TW", "zh_CN", "zh_TW"},
                        {"", "zh_TW", "zh_TW"},
                        {"", "en_US", "zh_CN"},
                        {"fr", "zh_TW", "zh_CN"}};
  for (const Case& c : cases) {
    platform_->settings().setString("language", c.stored);
    platform_->settings().setString("deviceLanguage", c.device);
    useConfigs({.defaultSceneName = "ProbeScene"});
    start();
    EXPECT_EQ(app().getCurrentLanguage(), c.chosen) << c.stored << " / " << c.device;
  }
}

TEST_F(AppBaseTest, ANewVersionDropsTheDownloadedPatchesOnce) {
  const auto patched = context_->cachesFolder() / "files/res/x.txt";
  std::filesystem::create_directories(patched.parent_path());
  std::ofstream(patched) << "old";
  start();
  EXPECT_FALSE(std::filesystem::exists(patched));
  EXPECT_EQ(platform_->settings().getInteger("versionCode"), platform_->native().appVersionCode);

  std::filesystem::create_directories(patched.parent_path());
  std::ofstream(patched) << "new";
  app().restart();
  step(3);
  EXPECT_TRUE(std::filesystem::exists(patched));  // the same version keeps its patches
}

TEST_F(AppBaseTest, ARestartKeepsThePlayerStateButNotTheServicesOrScreens) {
  start();
  context_->role().init({{"guid", 7}, {"gold", 500}});
  context_->endpoint().set("127.0.0.1:9000", "project3");
  auto before = app().createProxy<ProbeProxy>(true);
  AppBase* old = &app();
  app().restart();
  step(3);
  EXPECT_NE(&app(), old);
  EXPECT_NE(app().createProxy<ProbeProxy>(true), before);
  EXPECT_EQ(context_->role().getGold(), 500);
  EXPECT_EQ(context_->endpoint().location, "project3");
  EXPECT_NE(screen("ProbeScene"), nullptr);  // the first scene again
}

TEST_F(AppBaseTest, ACachedModalShownAgainIsUpdatedAndAnnouncedButNotAddedTwice) {
  start();
  watchGuide();
  auto* first = static_cast<ProbeView*>(app().showModal("ProbeView", {{"n", 1}}, {.cache = true}));
  auto* again = static_cast<ProbeView*>(app().showModal("ProbeView", {{"n", 2}}, {.cache = true}));
  ASSERT_EQ(first, again);
  EXPECT_EQ(again->updates, 2);
  EXPECT_EQ(again->last["n"].integer(), 2);
  const Node* scene = Director::instance().scene();
  EXPECT_EQ(std::count_if(scene->children().begin(), scene->children().end(),
                          [&](const auto& child) { return child.get() == first; }),
            1);
  EXPECT_EQ(announced_, (std::vector<std::string>{"VIEW_OPEN:ProbeView", "VIEW_OPEN:ProbeView"}));
}

TEST_F(AppBaseTest, ClosingTwiceRemovesOnceButTellsEachTime) {
  start();
  watchGuide();
  auto* view = static_cast<ProbeView*>(app().showModal("ProbeView"));
  view->close();
  view->close();
  EXPECT_EQ(view->modalCloses, 2);
  EXPECT_EQ(announced_, (std::vector<std::string>{"VIEW_OPEN:ProbeView", "VIEW_CLOSE:ProbeView",
                                                  "VIEW_CLOSE:ProbeView"}));
  const Node* scene = Director::instance().scene();
  const size_t before = scene->childCount();
  step(2);
  EXPECT_EQ(scene->childCount(), before - 1);
}

// A screen closed between frames stays in the tree, marked closing, until the next frame;
// one frame later it is gone, as when its own button closes it.
TEST_F(AppBaseTest, ATipClosedFromCodeRightAfterItAppearsLeavesTheTreeOnTheNextFrame) {
  start();
  app().showTips("提示");
  ViewBase* tip = screen("AlertView");
  ASSERT_NE(tip, nullptr);
  const LifetimeWatch alive(tip->lifetime());
  tip->close();
  EXPECT_TRUE(alive.alive());
  step();
  EXPECT_FALSE(alive.alive());
}

// A tip shown over a dialog leaves that dialog bright, so its title would read beside the
// tip's: the title under it fades while the tip is open and comes back when it closes. A
// dialog over a darkened background needs no such help.
TEST_F(AppBaseTest, OnlyTheTopDialogsTitleReads) {
  start();
  ViewBase* below = app().showAlert({.text = "下面的对话框"});
  ASSERT_NE(below, nullptr);
  const std::vector<Widget*> titles = DialogTitles::of(*below);
  ASSERT_EQ(titles.size(), 2u) << "the ribbon and the words on it";
  const auto opacities = [&titles] {
    std::vector<int> seen;
    seen.reserve(titles.size());
    for (const Widget* title : titles) seen.push_back(title->opacity());
    return seen;
  };
  const std::vector<int> bright{255, 255};

  app().showTips("提示");
  ViewBase* tip = nullptr;
  for (const auto& child : Director::instance().scene()->children()) {
    if (auto* view = dynamic_cast<ViewBase*>(child.get()); view && view != below) tip = view;
  }
  ASSERT_NE(tip, nullptr);
  for (const int opacity : opacities()) EXPECT_LT(opacity, 64) << "the title under the tip";
  for (const Widget* own : DialogTitles::of(*tip)) EXPECT_EQ(own->opacity(), 255);
  tip->close();
  EXPECT_EQ(opacities(), bright);

  ViewBase* over = app().showAlert({.text = "上面的对话框"});
  EXPECT_EQ(opacities(), bright) << "a darkened background hides the title by itself";
  over->close();
}

TEST_F(AppBaseTest, ClosingOneScreenDoesNotForgetAnotherOfTheSameClass) {
  start();
  auto* first = app().showModal("ProbeView", {}, {.cache = true});
  first->close();
  auto* second = app().showModal("ProbeView", {}, {.cache = true});
  EXPECT_NE(second, first);
  first->close();  // a late close of the first one
  EXPECT_EQ(app().showModal("ProbeView", {}, {.cache = true}), second);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// An activity row without a daily window runs all day; the player hears of the fault once
// while the tip stands, however often the row is tested, and again after it has gone.
TEST_F(AppBaseTest, AFaultyActivityRowIsToldOnceWhileTheTipStands) {
  start();
  step();
  app().config().init(
      Value{{"system_activity_config", Value::list({Value{{"id", "bare"}, {"startTime", ""}}})}});
  const std::string text = "错误的活动配置！";
  const auto showing = [this, &text] { return alertsShowing(text); };
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(app().config().checkActivityOpened(app().config().getActivityById("bare")));
    step();
  }
  ASSERT_EQ(showing(), 1);
  screen("AlertView")->close();
  step();
  EXPECT_EQ(showing(), 0);
  app().config().checkActivityOpened(app().config().getActivityById("bare"));
  step();
  EXPECT_EQ(showing(), 1);
}

TEST(BreathingAction, AnArrowSwaysTowardTheMiddleOnceHoweverOftenItIsAsked) {
  Director::create({.offscreen = true});
  {
    auto scene = std::make_unique<Scene>();
    Node* arrow = scene->add<Node>();
    Director::instance().replaceScene(std::move(scene));
    Director::instance().step();
    BreathingAction::make(arrow, ArrowSide::Left);
    BreathingAction::make(arrow, ArrowSide::Left);
    EXPECT_EQ(arrow->runningActions(), 1u);
    for (int i = 0; i < 15; ++i) Director::instance().step();  // half a breath
    EXPECT_NEAR(arrow->position().x, 10, 0.5);
    EXPECT_NEAR(arrow->opacity(), 125, 2);
    BreathingAction::make(nullptr, ArrowSide::Right);  // nothing to sway
  }
  Director::destroy();
}

}  // namespace
}  // namespace hm
