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
#include "app/frame/TextTables.h"
#include "app/frame/ViewBase.h"
#include "app/models/Account.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/core/ConfigProxy.h"
#include "app/proxys/core/InitProxy.h"
#include "app/proxys/hub/MarqueeProxy.h"
#include "app/proxys/login/AccountProxy.h"
#include "app/proxys/login/RealmProxy.h"
#include "app/proxys/login/RoleProxy.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "net/HttpClient.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopPlatform.h"
#include "realm/Realm.h"
#include "realm/RealmSaves.h"
#include "scene/ShotRegistry.h"
#include "scene/TextOverlaps.h"

namespace hm {

namespace {

constexpr int kSettleFrames = 45;   // long enough for a call and a one-second spinner
constexpr int kSplashFrames = 120;  // the splash's logo second and its patch-list call
constexpr int kHubFrames = 10;      // the hub entered and its panels filled

// The sign-in road talks to the login server and stands over the splash; every other
// screen, role creation among them, talks to the realm the veteran entered.
bool onSignInRoad(std::string_view screen) {
  static const std::set<std::string, std::less<>> kSignInRoad = {
      "LoginView",  "RegisterView", "RealmListView", "RealmView",
      "NoticeView", "UpdateView",   "splashScene"};
  return kSignInRoad.contains(screen);
}

// The window shapes a screen must hold: 4:3, 3:2, 16:9 and 21:9, and 21:9 once more at a
// scale just over one pixel a point, where lines break and pictures meet a little otherwise.
const SweepShape kShapes[] = {{"4:3", 960, 720},
                              {"3:2", 960, 640},
                              {"16:9", 1136, 640},
                              {"21:9", 1496, 640},
                              {"21:9 scaled", 1512, 648}};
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

// The screen a node belongs to: its nearest view.
const Node* viewOf(const Node& node) {
  for (const Node* up = &node; up; up = up->parent()) {
    if (dynamic_cast<const ViewBase*>(up)) return up;
  }
  return nullptr;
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

// The text a layout widget shows, whatever its kind; nullptr for one that shows none.
const std::string* shownText(const Node& node) {
  if (const auto* field = dynamic_cast<const TextField*>(&node)) return &field->placeholder();
  if (const auto* label = dynamic_cast<const Text*>(&node)) return &label->text();
  if (const auto* button = dynamic_cast<const Button*>(&node)) return &button->title();
  return nullptr;
}

// Whether a text holds a Chinese character, the part that differs between the languages
// (marks like "★" read the same in both).
bool readsAsWords(const std::string& text) {
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xF0) != 0xE0) continue;  // three-byte sequences hold U+0800 to U+FFFF
    const unsigned code = ((lead & 0x0Fu) << 12) |
                          ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
    if (code >= 0x3400 && code <= 0x9FFF) return true;
  }
  return false;
}

// The words a screen's layout writes that still show on it with no entry in the text tables
// (the `ui` table, under the screen's class name), looked at under zh_TW, where such a text
// shows in simplified characters.
void unlistedLayoutTexts(const ViewBase& view, const Node& layoutNode, const TextTables& texts,
                         std::vector<std::string>& found) {
  for (const auto& child : layoutNode.children()) {
    unlistedLayoutTexts(view, *child, texts, found);
    const std::string* written = shownText(*child);
    if (!written || !readsAsWords(*written)) continue;
    if (child->name().empty()) {
      found.push_back("the layout " + view.layoutFile() + " writes \"" + *written +
                      "\" in a widget without a name");
      continue;
    }
    if (texts.uiText(view.className(), child->name())) continue;
    const Node* live = view.find(child->name());
    const std::string* shown = live ? shownText(*live) : nullptr;
    if (shown && *shown == *written) {
      found.push_back("the layout " + view.layoutFile() + " writes \"" + *written + "\" in " +
                      child->name() + " with no text-table entry");
    }
  }
}

void unlistedLayoutTexts(const Node& node, const TextTables& texts,
                         std::vector<std::string>& found) {
  if (const auto* view = dynamic_cast<const ViewBase*>(&node);
      view && !view->layoutFile().empty()) {
    if (auto layout = LayoutLoader::shared().load(view->layoutFile())) {
      unlistedLayoutTexts(*view, **layout, texts, found);
    }
  }
  for (const auto& child : node.children()) unlistedLayoutTexts(*child, texts, found);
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

// The realm words its configuration (activity titles, the marquee, boss names) in the
// language a request carries, so a switch fetches it again, as the settings' switch does. The
// sign-in screens the sweep shows point the client at the sign-in server; it goes back to the
// realm first.
void SceneLauncher::speak(const std::string& language) {
  host_->app()->switchLanguage(language);
  host_->app()->setRemoteClientConfig(realmHost_, realmLocation_);
  fetchConfig();
}

void SceneLauncher::fetchConfig() {
  Lifetime listening;
  bool fetched = false;
  auto configs = host_->app()->createProxy<ConfigProxy>();
  configs->events().on<ConfigGetSuccess>(listening,
                                         [&](const ConfigGetSuccess&) { fetched = true; });
  configs->init();
  stepUntil([&] { return fetched; }, 120);
}

// The activities the client holds against the realm's own rows in the language spoken.
void SceneLauncher::activitiesSpoken(const std::string& language,
                                     std::vector<std::string>& wrong) const {
  const Config& config = host_->app()->config();
  for (const Value& row : realm_->content().config(language)["system_activity_config"].items()) {
    const ActivityConfig* held = config.getActivityById(row["id"].text());
    if (!held || held->title != row["title"].text() ||
        held->titleDesc != row["title_desc"].text()) {
      wrong.push_back("the activity " + row["id"].text() + " is not worded in " + language);
    }
  }
}

ViewBase* SceneLauncher::show(const std::string& screen, const Backdrop& under) {
  AppBase& app = *host_->app();
  const bool signInRoad = onSignInRoad(screen);
  // An announcement still scrolling over the screen pictured before would go on over this
  // one, as it does from scene to scene in play; it is no part of this screen.
  app.sharedProxy<MarqueeProxy>().clearList();
  app.setRemoteClientConfig(signInRoad ? app.getRemoteServerUrl() : realmHost_,
                            signInRoad ? kLoginServer : realmLocation_);
  if (screen == "splashScene") return app.enterScene(screen);
  if (signInRoad) return overTheSplash(screen);
  if (screen == "AlertView") {
    return app.showAlert({.text = app.texts().msg("HTTP_STATUS_ERROR_0")});
  }
  if (ShotRegistry::Opener opener = ShotRegistry::find(screen)) return opener(app);
  if (screen == "LoadingView") {
    return app.showModal(screen, {{"text", app.texts().tip("LOADING")}},
                         {.opacity = kTransparentBackdrop});
  }
  ViewBase* view = app.showModal(screen, {}, {.opacity = under});
  if (auto* progress = dynamic_cast<ProgressScreen*>(view)) {
    progress->setText(46, app.texts().tip("LOADING") + "6/13    46%");
  }
  return view;
}

// A sign-in screen as a player meets it: over the splash picture, which opens the account
// screen by itself once the patch list is in. The others take the account screen's place,
// as they do in play.
ViewBase* SceneLauncher::overTheSplash(const std::string& screen) {
  AppBase& app = *host_->app();
  (void)context_->platform().credentials().erase(kTokenName);  // no signing in by itself
  ViewBase* splash = app.enterScene("splashScene");
  ViewBase* login = nullptr;
  stepUntil(
      [&] {
        login = openScreen("LoginView");
        return login != nullptr;
      },
      kSplashFrames);
  if (screen == "LoginView") return login;
  if (login) login->close();
  step(1);
  const ModalOptions over{.opacity = kNoBackdrop, .parent = splash};
  if (screen != "UpdateView") return app.showModal(screen, {}, over);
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
      over);
}

// The newest open screen of that name in the running scene.
ViewBase* SceneLauncher::openScreen(std::string_view name) const {
  ViewBase* found = nullptr;
  std::function<void(Node&)> look = [&](Node& node) {
    if (auto* view = dynamic_cast<ViewBase*>(&node);
        view && view->getName() == name && !view->closing()) {
      found = view;
    }
    for (const auto& child : node.children()) look(*child);
  };
  if (Scene* scene = Director::instance().scene()) look(*scene);
  return found;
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
  return show(screen, kNoBackdrop);
}

// The hub a dialog is opened from in play, with no guide and nothing over it. A screen that
// is a scene of its own takes its place.
void SceneLauncher::enterHub() {
  AppBase& app = *host_->app();
  app.setRemoteClientConfig(realmHost_, realmLocation_);
  app.enterScene("mainView", Value{{"showNav", false}});
  step(kHubFrames);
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
  show(screen, kNoBackdrop);
  Director::instance().run();
  return true;
}

int SceneLauncher::shoot(const std::filesystem::path& folder) {
  if (!realm_) return 0;
  std::filesystem::create_directories(folder);
  startGame();
  signInToVeteran();
  if (options_.language != "zh_CN") speak(options_.language);
  int written = 0;
  for (const std::string& screen : ScreenRegistry::names()) {
    const auto& only = options_.only;
    if (!only.empty() && std::find(only.begin(), only.end(), screen) == only.end()) continue;
    Director::instance().replaceScene(std::make_unique<Scene>());
    step(1);
    // Pictured as a player meets it: a dialog over the hub, dimmed under it.
    if (!onSignInRoad(screen)) enterHub();
    if (!show(screen, kDarkBackdrop)) continue;
    step(settleFrames(screen));
    if (Director::instance().screenshot(folder / (screen + ".png"))) ++written;
  }
  return written;
}

}  // namespace hm

namespace hm {

std::vector<SweepShape> SceneLauncher::sweepShapes() {
  return {std::begin(kShapes), std::end(kShapes)};
}

namespace {

// "Screen: what (zh_CN 4:3, zh_TW 21:9)", one line per screen and finding.
using Places = std::map<std::pair<std::string, std::string>, std::set<std::string>>;
std::vector<std::string> byScreen(const Places& found) {
  std::vector<std::string> lines;
  for (const auto& [key, places] : found) {
    std::string line = key.first + ": " + key.second + " (";
    for (const std::string& place : places) line += (line.back() == '(' ? "" : ", ") + place;
    lines.push_back(line + ")");
  }
  return lines;
}

// A finding with its words left out: a timer, a rival's name or a row's item changes from
// one shape to the next, and the same widget in the same fault is one finding.
std::string withoutWords(const std::string& finding) {
  std::string key;
  bool quoted = false;
  for (const char c : finding) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c != '"') key += c;
  }
  return key;
}

// What a player cannot read or reach, each written with the words first seen for it.
struct Spoilt {
  std::map<std::pair<std::string, std::string>, std::string> shown;
  Places places;
  void add(const std::string& screen, const std::string& finding, const std::string& where) {
    const std::pair<std::string, std::string> key{screen, withoutWords(finding)};
    shown.try_emplace(key, finding);
    places[key].insert(where);
  }
  std::vector<std::string> lines() const {
    Places written;
    for (const auto& [key, where] : places) written[{key.first, shown.at(key)}] = where;
    return byScreen(written);
  }
};

}  // namespace

SweepFindings SceneLauncher::sweep(const SweepScope& scope) {
  if (!realm_) return {.missing = {"the realm did not open"}};
  // What each screen logged as an error, with where it was seen.
  Places found;
  Spoilt spoilt;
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
    if (!scope.languages.empty() && std::find(scope.languages.begin(), scope.languages.end(),
                                              language) == scope.languages.end()) {
      continue;
    }
    speak(language);
    std::vector<std::string> unspoken;
    activitiesSpoken(language, unspoken);
    for (const std::string& line : unspoken) found[{"(configuration)", line}].insert(language);
    for (const SweepShape& shape : scope.shapes.empty() ? sweepShapes() : scope.shapes) {
      Director::instance().resizeOffscreen(shape.width, shape.height);
      where = std::string(language) + " " + shape.name;
      for (const std::string& screen : ScreenRegistry::names()) {
        const auto& only = scope.only;
        if (!only.empty() && std::find(only.begin(), only.end(), screen) == only.end()) continue;
        current = screen;
        Director::instance().replaceScene(std::make_unique<Scene>());
        step(1);
        ViewBase* view = show(screen, kNoBackdrop);
        if (!view) {
          found[{screen, "the screen did not open"}].insert(where);
          continue;
        }
        LifetimeWatch viewAlive(view->lifetime());
        step(settleFrames(screen));
        // Looked at as the last frame drew it, from the screen on: what lies under it is what
        // it covers.
        if (viewAlive.alive()) {
          const Size window = Director::instance().visibleSize();
          for (const std::string& text :
               textOverlaps(*Director::instance().scene(), *view, window, [this] { step(1); })) {
            spoilt.add(screen, text, where);
          }
          // The look stepped a frame: the screen may have closed itself in it.
          const std::vector<std::string> covered = viewAlive.alive()
                                                       ? coveredButtons(*view, window, viewOf)
                                                       : std::vector<std::string>{};
          for (const std::string& button : covered) spoilt.add(screen, button, where);
        }
        std::vector<std::string> outside;
        unreachableButtons(*Director::instance().scene(), Director::instance().visibleSize(),
                           outside);
        for (const std::string& button : outside) {
          found[{screen, "the button " + button + " lies outside the window"}].insert(where);
        }
        // Under zh_TW a layout's own words would show in simplified characters; what the
        // code writes there comes from the tables and reads differently.
        if (std::string_view(language) != "zh_TW") continue;
        std::vector<std::string> unlisted;
        unlistedLayoutTexts(*Director::instance().scene(), host_->app()->texts(), unlisted);
        for (const std::string& text : unlisted) found[{screen, text}].insert(where);
      }
    }
  }
  current = "(end)";
  Director::instance().replaceScene(std::make_unique<Scene>());
  step(1);
  setLogSink(std::move(previous));
  return {.missing = byScreen(found), .spoilt = spoilt.lines()};
}

}  // namespace hm
