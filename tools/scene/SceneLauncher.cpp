#include "scene/SceneLauncher.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "app/frame/AppHost.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/GameApp.h"
#include "app/frame/ProgressScreen.h"
#include "app/frame/ViewBase.h"
#include "app/models/Account.h"
#include "app/models/Role.h"
#include "app/proxys/core/InitProxy.h"
#include "app/proxys/login/AccountProxy.h"
#include "app/proxys/login/RealmProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "net/HttpClient.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopPlatform.h"
#include "realm/Realm.h"
#include "realm/RealmSaves.h"
#include "scene/ShotRegistry.h"

namespace hm {

namespace {

constexpr int kSettleFrames = 45;  // long enough for a call and a one-second spinner

// The window shapes a screen must hold: 4:3, 3:2 and 21:9.
struct Shape {
  const char* name;
  int width;
  int height;
};
constexpr Shape kShapes[] = {{"4:3", 960, 720}, {"3:2", 960, 640}, {"21:9", 1512, 648}};
constexpr const char* kLanguages[] = {"zh_CN", "zh_TW"};

// The buttons a player cannot reach: shown and enabled, but with their middle outside the
// window, where no touch can land. What a list scrolls away is reachable and not looked at.
void unreachableButtons(const Node& node, Size window, std::vector<std::string>& found) {
  if (!node.visible() || dynamic_cast<const ScrollView*>(&node)) return;
  if (const auto* button = dynamic_cast<const Button*>(&node);
      button && button->enabledInTree() && button->touchEnabled()) {
    const Vec2 middle = button->worldBounds().center();
    if (middle.x < 0 || middle.y < 0 || middle.x > window.width || middle.y > window.height) {
      found.push_back(button->name().empty() ? "(a button without a name)" : button->name());
    }
  }
  for (const auto& child : node.children()) unreachableButtons(*child, window, found);
}

// The frames a screen runs after opening before it is looked at: long enough for its calls
// and their spinner, and for the time its shot opener asks for.
int settleFrames(const std::string& screen) {
  if (screen == "UpdateView") return 0;
  if (screen == "splashScene") return 2;
  constexpr double kFramesPerSecond = 30;
  return kSettleFrames +
         static_cast<int>(std::lround(ShotRegistry::timing(screen).seconds * kFramesPerSecond));
}

}  // namespace

SceneLauncher::SceneLauncher(const LaunchOptions& options)
    : options_(options),
      folder_(std::filesystem::temp_directory_path() / ("hm_scene_" + std::to_string(::getpid()))) {
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  Director::create({.title = "Hearthmarch scenes",
                    .width = options.width,
                    .height = options.height,
                    .offscreen = options.offscreen});
  auto opened = realm::Realm::open({.database = folder_ / "realm.sqlite",
                                    .clock = &clock_,
                                    .hashCost = realm::HashCost::Minimum});
  if (!opened) {
    std::fprintf(stderr, "the realm did not open: %s\n", opened.error().c_str());
    return;
  }
  realm_ = std::move(*opened);
  transport_.setRealm(realm_.get());
  platform_ = DesktopPlatform::open(
      {.paths = PlatformPaths::under(folder_ / "game"), .tryKeyring = false, .clock = &clock_});
  context_ =
      std::make_unique<AppContext>(*platform_, transport_, http_, clock_,
                                   AppFolders{.source = HM_SOURCE_DIR, .baked = HM_BAKED_DIR});
  host_ = std::make_unique<AppHost>(*context_, &GameApp::make);
}

SceneLauncher::~SceneLauncher() {
  host_.reset();
  if (Director::exists()) Director::destroy();
  context_.reset();
  platform_.reset();
  realm_.reset();
  std::filesystem::remove_all(folder_);
}

void SceneLauncher::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    clock_.advanceMilliseconds(33);
    Director::instance().step();
  }
}

bool SceneLauncher::stepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) step(1);
  return done();
}

void SceneLauncher::startGame() {
  host_->start();
  step(2);
}

// Signs in as the veteran through the game's own services, up to the end of the loads.
void SceneLauncher::signInToVeteran() {
  const realm::SavedRole save = realm::RealmSaves::veteran(*realm_);
  AppBase& app = *host_->app();
  Lifetime listening;
  auto accounts = app.createProxy<AccountProxy>();
  accounts->login(nullptr, save.account.username, save.account.password, "");
  stepUntil([&] { return !app.account().getSigUid().empty(); }, 120);

  auto realms = app.createProxy<RealmProxy>();
  realms->events().on<RealmListGetSuccess>(listening, [&](const RealmListGetSuccess& list) {
    for (const RealmRecord& realm : list.list) {
      if (realm.id == save.realm) app.account().setRealm(realm);
    }
  });
  realms->getList();
  stepUntil([&] { return app.account().getRealm().has_value(); }, 120);
  const RealmRecord realm = *app.account().getRealm();
  bool inRealm = false;
  accounts->events().on<AccountLoginToRealmSuccess>(
      listening, [&](const AccountLoginToRealmSuccess&) { inRealm = true; });
  accounts->loginToRealm(realm.id, nullptr);
  stepUntil([&] { return inRealm; }, 120);
  realmHost_ = realm.ip;
  realmLocation_ = kRealmServerPrefix + realm.code;
  app.setRemoteClientConfig(realmHost_, realmLocation_);
  app.createProxy<RoleProxy>()->login();
  stepUntil([&] { return app.role().getGUID() > 0; }, 120);
  auto init = app.createProxy<InitProxy>();
  init->doInit();
  stepUntil([&] { return app.isLogin(); }, 600);
}

ViewBase* SceneLauncher::show(const std::string& screen) {
  AppBase& app = *host_->app();
  // The sign-in road talks to the login server; every other screen, role creation among
  // them, to the realm the veteran entered.
  static const std::set<std::string, std::less<>> kSignInRoad = {
      "LoginView",  "RegisterView", "RealmListView", "RealmView",
      "NoticeView", "UpdateView",   "splashScene"};
  const bool signInRoad = kSignInRoad.contains(screen);
  app.setRemoteClientConfig(signInRoad ? app.getRemoteServerUrl() : realmHost_,
                            signInRoad ? kLoginServer : realmLocation_);
  if (screen == "splashScene") return app.enterScene(screen);
  if (screen == "AlertView") {
    return app.showAlert({.text = app.texts().msg("HTTP_STATUS_ERROR_0")});
  }
  if (ShotRegistry::Opener opener = ShotRegistry::find(screen)) return opener(app);
  if (screen == "LoadingView") {
    return app.showModal(screen, {{"text", app.texts().tip("LOADING")}},
                         {.opacity = kTransparentBackdrop});
  }
  if (screen == "UpdateView") {
    // A patch under way: the first of two archives, resumed from the part fetched before.
    constexpr int64_t kArchive = 2 << 20;
    const Value first{{"filename", "p1.zip"}, {"size", kArchive}, {"cksum", std::string(64, '0')}};
    const Value second{{"filename", "p2.zip"}, {"size", kArchive}, {"cksum", std::string(64, '0')}};
    std::filesystem::create_directories(context_->cachesFolder());
    std::ofstream(context_->cachesFolder() / "p1.zip", std::ios::binary)
        << std::string(static_cast<size_t>(kArchive) * 7 / 10, 'p');
    return app.showModal(
        screen,
        {{"totalSize", 2 * kArchive},
         {"files", Value{{"cdn", "http://192.0.2.1"}, {"list", Value::list({first, second})}}}},
        {.opacity = kNoBackdrop});
  }
  if (screen == "LoginView") {
    (void)context_->platform().credentials().erase(kTokenName);
    return app.showModal(screen, {}, {.opacity = kNoBackdrop});
  }
  ViewBase* view = app.showModal(screen, {}, {.opacity = kNoBackdrop});
  if (auto* progress = dynamic_cast<ProgressScreen*>(view)) {
    progress->setText(46, app.texts().tip("LOADING") + "6/13    46%");
  }
  return view;
}

bool SceneLauncher::signIn() {
  if (!realm_) return false;
  startGame();
  signInToVeteran();
  return host_->app() && host_->app()->isLogin();
}

ViewBase* SceneLauncher::openAlone(const std::string& screen) {
  Director::instance().replaceScene(std::make_unique<Scene>());
  step(1);
  return show(screen);
}

bool SceneLauncher::open(const std::string& screen) {
  if (!realm_ || !ScreenRegistry::find(screen)) {
    std::fprintf(stderr, "no screen named %s\n", screen.c_str());
    return false;
  }
  startGame();
  signInToVeteran();
  Director::instance().replaceScene(std::make_unique<Scene>());
  step(1);
  show(screen);
  Director::instance().run();
  return true;
}

int SceneLauncher::shoot(const std::filesystem::path& folder) {
  if (!realm_) return 0;
  std::filesystem::create_directories(folder);
  startGame();
  signInToVeteran();
  if (options_.language != "zh_CN") host_->app()->switchLanguage(options_.language);
  int written = 0;
  for (const std::string& screen : ScreenRegistry::names()) {
    const auto& only = options_.only;
    if (!only.empty() && std::find(only.begin(), only.end(), screen) == only.end()) continue;
    Director::instance().replaceScene(std::make_unique<Scene>());
    step(1);
    if (!show(screen)) continue;
    step(settleFrames(screen));
    if (Director::instance().screenshot(folder / (screen + ".png"))) ++written;
  }
  return written;
}

}  // namespace hm

namespace hm {

std::vector<std::string> SceneLauncher::sweep() {
  if (!realm_) return {"the realm did not open"};
  // What each screen logged as an error, with where it was seen.
  std::map<std::pair<std::string, std::string>, std::set<std::string>> found;
  std::string current;
  std::string where;
  LogSink previous = setLogSink([&](LogLevel level, std::string_view, std::string_view message) {
    if (level == LogLevel::Error) found[{current, std::string(message)}].insert(where);
  });
  current = "(sign-in)";
  where = "zh_CN";
  startGame();
  signInToVeteran();
  for (const char* language : kLanguages) {
    host_->app()->switchLanguage(language);
    for (const Shape& shape : kShapes) {
      Director::instance().resizeOffscreen(shape.width, shape.height);
      where = std::string(language) + " " + shape.name;
      for (const std::string& screen : ScreenRegistry::names()) {
        current = screen;
        Director::instance().replaceScene(std::make_unique<Scene>());
        step(1);
        if (!show(screen)) {
          found[{screen, "the screen did not open"}].insert(where);
          continue;
        }
        step(settleFrames(screen));
        std::vector<std::string> outside;
        unreachableButtons(*Director::instance().scene(), Director::instance().visibleSize(),
                           outside);
        for (const std::string& button : outside) {
          found[{screen, "the button " + button + " lies outside the window"}].insert(where);
        }
      }
    }
  }
  current = "(end)";
  Director::instance().replaceScene(std::make_unique<Scene>());
  step(1);
  setLogSink(std::move(previous));
  std::vector<std::string> lines;
  for (const auto& [key, places] : found) {
    std::string line = key.first + ": " + key.second + " (";
    for (const std::string& place : places) line += (line.back() == '(' ? "" : ", ") + place;
    lines.push_back(line + ")");
  }
  return lines;
}

}  // namespace hm
