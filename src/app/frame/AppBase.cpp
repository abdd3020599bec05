/*
 * Ties the application together: it builds screens and services by name, opens popups, and applies
 * the language and sound settings. construct() has to come first, because settings, bridge and
 * analytics are all reached through the context it stores; run() then waits for the platform SDK
 * before entering the first scene. Names are looked up under the configured roots in order, and
 * the first registered factory wins. A screen's data travels in a callback that is handed to the
 * view's own show method, whether the view is new or reused.
 */
#include "app/frame/AppBase.h"

#include "app/frame/AppHost.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ProxyBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/GameData.h"
#include "app/models/Role.h"
#include "app/proxys/core/InitProxy.h"
#include "app/proxys/hub/MarqueeProxy.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Random.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "platform/DesktopPlatform.h"

namespace hm {

namespace {

constexpr int kEventsVersionCode = 10;  // builds above it hear the platform's events
constexpr const char* kGuideService = "NavHelpProxy";
constexpr const char* kMusicKey = "bgm";
constexpr const char* kEffectsKey = "effect";

// "app.views.activity" under the base "app.views" is the folder prefix "activity/".
std::string rootPrefix(std::string_view root, std::string_view base) {
  // The base is cut off by length, without comparing it, so each root is expected to begin with
  // the first one. With the roots "app.views" and "app.views.activity", the name "ShopView" is
  // looked up as "ShopView" and then as "activity/ShopView".
  std::string rest(root.substr(std::min(root.size(), base.size())));
  if (!rest.empty() && rest.front() == '.') rest.erase(0, 1);
  for (char& c : rest) {
    if (c == '.') c = '/';
  }
  return rest.empty() ? rest : rest + "/";
}

std::string joinRoots(const std::vector<std::string>& roots) {
  std::string out;
  for (const auto& root : roots) out += (out.empty() ? "" : ",") + root;
  return out;
}

// Keeps what follows the last slash: "activity/ShopView" gives "ShopView", and a name without a
// slash stays whole.
std::string classNameOf(std::string_view name) {
  const size_t slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace

AppBase::AppBase() : random_(std::make_unique<Random>()) {}
AppBase::~AppBase() = default;

void AppBase::construct(AppContext& context, AppHost& host, AppConfigs configs) {
  // The context is stored before anything else because analytics() and settings() below already go
  // through it.
  context_ = &context;
  host_ = &host;
  analytics().start(
      {.appId = settings().getString(desktop_keys::kAnalyticsAppId), .channel = "local"});
  configs_ = std::move(configs);
  languages_ = {{"zh_CN", "简体中文"}, {"zh_TW", "繁体中文"}};
  // A failed call, unreadable JSON or an answer that is no record leaves `appConfig_` as it was.
  if (const BridgeAnswer answer = bridge().callToPlatform("getAppConfig"); answer.ok) {
    if (Result<Value> decoded = parseJson(answer.text); decoded && decoded->isRecord()) {
      appConfig_ = std::move(*decoded);
    }
  }
  onCreate();
  // The bound is exclusive: build 10 does not register the event, build 11 does.
  if (versionCode() > kEventsVersionCode) registerAccountSwitch();
  // A faulty activity row is tested on every redraw; the player is told once while the tip
  // stands.
  config().events().on<ActivityConfigError>(lifetime_, [this](const ActivityConfigError& e) {
    if (!e.text.empty() && !tipShowing(e.text)) showTips(e.text);
  });
}

bool AppBase::tipShowing(const std::string& text) const {
  Scene* scene = Director::instance().scene();
  if (!scene) return false;
  for (const auto& child : scene->children()) {
    auto* view = dynamic_cast<ViewBase*>(child.get());
    // An alert that is already closing does not count, so the same message can open again.
    if (!view || view->getName() != "AlertView" || view->closing()) continue;
    if (auto* label = view->optionalWidget<Text>("lblText"); label && label->text() == text) {
      return true;
    }
  }
  return false;
}

// The platform's own account switch signs out without a platform logout and starts anew.
void AppBase::registerAccountSwitch() {
  bridge().registerEventByScriptFunction("switchAccount", lifetime_, [this](const auto&) {
    // A token that cannot be erased is only logged; the local data is still cleared and the
    // restart still follows.
    if (Status erased = context_->platform().credentials().erase(kTokenName); !erased) {
      logWarning("AppBase", erased.error());
    }
    createProxy<InitProxy>()->clearData(PlatformLogout::No);
    restart();
    return std::string();
  });
}

void AppBase::run(std::string_view sceneName) {
  // A second call while the wait is running is ignored, even if it names another scene.
  if (sdkWaitArmed_) return;
  sdkWaitArmed_ = true;
  // The name is copied into a string because the scheduled callback outlives the caller's view of
  // it.
  std::string scene(sceneName.empty() ? configs_.defaultSceneName : sceneName);
  sdkWait_ = Director::instance().scheduler().every(lifetime_, 0, [this, scene] {
    const BridgeAnswer answer = bridge().callToPlatform("checkSdkInited");
    if (answer.ok) {
      Result<Value> decoded = parseJson(answer.text);
      // Only an explicit `inited` of false keeps the wait going. A failed call, unreadable text or
      // a missing field lets the application start, so a platform that does not answer this
      // question cannot hold it up.
      if (decoded && decoded->isRecord() && (*decoded)["inited"].isBool() &&
          !(*decoded)["inited"].boolean()) {
        return;  // the platform SDK is still starting
      }
    }
    // The wait is cancelled before the scene is entered, so a later tick cannot enter it twice.
    // Clearing the flag allows run() to be used again.
    Director::instance().scheduler().cancel(sdkWait_);
    sdkWaitArmed_ = false;
    enterScene(scene);
  });
}

void AppBase::restart() {
  host_->restart();
}

void AppBase::quit() {
  host_->quit();
}

// ---- Screens ----

std::unique_ptr<ViewBase> AppBase::createView(std::string_view name) {
  for (const std::string& root : configs_.viewsRoot) {
    const std::string key = rootPrefix(root, configs_.viewsRoot.front()) + std::string(name);
    if (auto factory = ScreenRegistry::find(key)) {
      std::unique_ptr<ViewBase> view = factory();
      // The view gets its application and names before onCreate(), so that the hook can use them.
      view->attach(*this, std::string(name), classNameOf(key));
      // The map only observes the view, whose ownership goes to the caller. A second view of the
      // same name takes over the entry.
      views_[std::string(name)] = view.get();
      view->onCreate();
      return view;
    }
  }
  logError("AppBase", "createView() - not found view \"" + std::string(name) +
                          "\" in search paths \"" + joinRoots(configs_.viewsRoot) + "\"");
  return nullptr;
}

ViewBase* AppBase::storedView(std::string_view name) const {
  auto found = views_.find(std::string(name));
  if (found == views_.end()) return nullptr;
  ViewBase* view = found->second.get();
  // A closing view counts as absent, which makes showModalWith() build a new one instead of
  // reviving it.
  return view && !view->closing() ? view : nullptr;
}

void AppBase::removeView(const ViewBase& view) {
  auto found = views_.find(view.getName());
  // The pointer is compared as well as the name: when a newer view has taken over the entry,
  // removing the older one must leave it in place.
  if (found != views_.end() && found->second.get() == &view) views_.erase(found);
}

ViewBase* AppBase::enterScene(std::string_view name, Value data, SceneOptions options) {
  std::unique_ptr<ViewBase> view = createView(name);
  if (!view) return nullptr;
  // The plain pointer is taken before ownership moves into showWithScene(), because the callback
  // still needs to reach the view.
  ViewBase* raw = view.get();
  return ViewBase::showWithScene(std::move(view), options,
                                 [raw, data = std::move(data)] { raw->update(data); });
}

ViewBase* AppBase::showModal(std::string_view name, Value data, ModalOptions options) {
  return showModalWith(name, options,
                       [data = std::move(data)](ViewBase& view) { view.update(data); });
}

ViewBase* AppBase::showModalWith(std::string_view name, const ModalOptions& options,
                                 std::function<void(ViewBase&)> deliver) {
  // With `cache` set, an open view of that name is reused and `fresh` stays null; the new data
  // still reaches it through `deliver`. Otherwise a new view is built and its ownership is passed
  // along.
  ViewBase* view = options.cache ? storedView(name) : nullptr;
  std::unique_ptr<ViewBase> fresh;
  if (!view) {
    fresh = createView(name);
    if (!fresh) return nullptr;
    view = fresh.get();
  }
  return view->showWithModal(
      options, [view, deliver = std::move(deliver)] { deliver(*view); }, std::move(fresh));
}

// ---- Services ----

std::shared_ptr<ProxyBase> AppBase::createProxy(std::string_view name, bool shared) {
  if (shared) {
    if (auto found = proxies_.find(std::string(name)); found != proxies_.end()) {
      return found->second;
    }
  }
  for (const std::string& root : configs_.proxysRoot) {
    const std::string key = rootPrefix(root, configs_.proxysRoot.front()) + std::string(name);
    if (auto factory = ServiceRegistry::find(key)) {
      std::shared_ptr<ProxyBase> proxy = factory();
      proxy->app_ = this;
      proxy->name_ = std::string(name);
      // A shared service is stored before its onCreate() runs, so a request for the same name from
      // within that hook finds this instance instead of creating another without end.
      if (shared) proxies_[std::string(name)] = proxy;
      proxy->onCreate();
      return proxy;
    }
  }
  logError("AppBase", "createProxy() - not found proxy \"" + std::string(name) +
                          "\" in search paths \"" + joinRoots(configs_.proxysRoot) + "\"");
  return nullptr;
}

void AppBase::clearSharedProxies() {
  // A copy: a service that clears itself may ask for another one.
  const auto services = proxies_;
  for (const auto& [name, service] : services) service->clearData();
}

void AppBase::announceGuideEvent(std::string_view name, Value payload) {
  // The shared instance is asked for because listeners on one instance would not hear an event
  // sent from another.
  if (auto guide = createProxy(kGuideService, true)) {
    guide->events().dispatchNamed(name, std::move(payload));
  }
}

// ---- Server ----

void AppBase::setRemoteClientConfig(std::string_view host, std::string_view location) {
  context_->endpoint().set(host, location);
}

std::string AppBase::getRemoteServerUrl() const {
  return context_->platform().remoteServerHost();
}

// ---- Popups ----

void AppBase::showTips(std::string text, Backdrop opacity) {
  // Only the OK button is hidden, so the tip can still be dismissed with the close button.
  showAlert({.text = std::move(text), .btnOk = {.hidden = true}, .opacity = opacity});
}

ViewBase* AppBase::showAlert(AlertParams params) {
  // The options are copied out first, since `params` is moved into the callback on the next
  // statement.
  ModalOptions options{.opacity = params.opacity, .zorder = params.zorder};
  return showModalWith("AlertView", options, [params = std::move(params)](ViewBase& view) {
    // The alert screen is recognised by its interface, so this code does not depend on the
    // concrete view class.
    if (auto* alert = dynamic_cast<AlertScreen*>(&view)) {
      alert->fill(params);
    } else {
      logError("AppBase", "AlertView does not take alert parameters");
    }
  });
}

void AppBase::showFlyText(const std::vector<FlyText>& texts, Vec2 at) {
  Scene* scene = Director::instance().scene();
  if (!scene) return;
  constexpr double kStagger = 0.4;
  for (size_t k = 0; k < texts.size(); ++k) {
    auto* label = scene->add<Label>(texts[k].text, 16.f, "Arial-BoldMT");
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(at);
    if (texts[k].color) label->setTextColor(*texts[k].color);
    label->setShadow(Color::black(), {0, -1});
    label->setOpacity(0);
    // Label k waits 0.4 k seconds, so the third starts at 0.8. Each fades in and grows for 0.4
    // seconds and only then rises, which clears the shared position just as the next label
    // appears. After 0.85 seconds of its own animation it removes itself.
    label->runAction(sequence(delay(kStagger * static_cast<double>(k)), fadeIn(0.1),
                              easeInOut(scaleTo(0.3, 1.2f), 2), easeInOut(moveBy(0.3, {0, 50}), 2),
                              fadeOut(0.15), removeSelf()));
  }
}

void AppBase::showMarquee(Value entry) {
  // Without an entry the marquee opens only if the service already has some in its list, and the
  // view then receives an empty record in place of an absent value.
  if (entry.isAbsent()) {
    if (sharedProxy<MarqueeProxy>().getList().empty()) return;
    entry = Value::record();
  }
  showModal("MarqueeView", std::move(entry), {.opacity = kTransparentBackdrop, .cache = true});
}

// ---- Language, platform, sound ----

const std::string& AppBase::getPlatform() {
  // The platform is asked once; the result is kept for later calls, including the fallback name.
  if (!platform_) {
    // The desktop bridge answers its fixed "no platform" text; the channel name stands then.
    const BridgeAnswer answer = bridge().callToPlatform("getClientPlatform");
    Result<Value> decoded = parseJson(answer.text);
    // Text that is not JSON is accepted as the platform's name. Only a failed call, an empty
    // answer or a record with the code FAILURE selects the fallback.
    const bool noPlatform =
        !answer.ok || answer.text.empty() || (decoded && (*decoded)["code"].text() == "FAILURE");
    platform_ = noPlatform ? context_->platform().native().platformName : answer.text;
  }
  return *platform_;
}

void AppBase::initSystemSetupValue() {
  for (const auto& [key, kind] :
       {std::pair{kMusicKey, SoundKind::Music}, std::pair{kEffectsKey, SoundKind::Effects}}) {
    const std::string stored = settings().getString(key);
    // A setting never stored counts as on and is written back as "on". Any other text than "on"
    // switches the sound off and is left as it stands.
    const bool on = stored.empty() || stored == "on";
    if (on) settings().setString(key, "on");
    switchSound(kind, on);
  }
  if (Status flushed = settings().flush(); !flushed) logWarning("AppBase", flushed.error());
}

// Takes effect at once and stores the same words that initSystemSetupValue() reads at the next
// start.
void AppBase::setSystemValue(SoundKind kind, bool on) {
  switchSound(kind, on);
  settings().setString(kind == SoundKind::Music ? kMusicKey : kEffectsKey, on ? "on" : "off");
}

void AppBase::switchSound(SoundKind kind, bool on) {
  (kind == SoundKind::Music ? musicOn_ : effectsOn_) = on;
  // The flag above is set even without an audio engine, so soundOn() still reports the player's
  // choice.
  if (!AudioEngine::exists()) return;
  if (kind == SoundKind::Music) {
    AudioEngine::instance().setMusicEnabled(on);
  } else {
    AudioEngine::instance().setEffectsEnabled(on);
  }
}

bool AppBase::soundOn(SoundKind kind) const {
  return kind == SoundKind::Music ? musicOn_ : effectsOn_;
}

void AppBase::switchLanguage(const std::string& code) {
  // Downloaded files of either kind first, then the shipped ones.
  const auto resources = context_->resourceRoots();
  const auto language = context_->languageRoots(code);
  // Both lists need at least one entry. Resources a, b and language roots c, d give the search
  // order a, c, b, d.
  std::vector<std::filesystem::path> roots = {resources[0], language[0]};
  roots.insert(roots.end(), resources.begin() + 1, resources.end());
  roots.insert(roots.end(), language.begin() + 1, language.end());
  // The new roots must be in place before the layouts and texts are loaded again, as the texts are
  // read through these paths.
  Director::instance().paths().setRoots(std::move(roots));
  Director::instance().textures().purgeUnused();
  LayoutLoader::shared().reload();
  loadTextTables();
  setCurrentLanguage(code);
}

void AppBase::loadTextTables() {
  if (Status loaded = texts_.load(Director::instance().paths()); !loaded) {
    logError("AppBase", loaded.error());
  }
  // The data loader is replaced even when the texts fail to load, so it follows the new roots in
  // either case.
  loadDataTables();
}

// The shared state reads the data tables of the same roots as the texts, once it first needs
// them: the splash screen and the sign-in show without waiting for them.
void AppBase::loadDataTables() {
  // The loader holds copies of the roots and texts, so it can run later without depending on their
  // current state. The configuration is held by pointer and has to outlive it.
  GameDataLoader loader = [roots = Director::instance().paths().roots(),
                           texts = std::make_shared<const TextTables>(texts_),
                           config = &config()]() -> std::shared_ptr<const GameData> {
    auto data = GameData::load(roots, texts, *config);
    // A failed load is logged and handed on as null, which whoever calls the loader has to expect.
    if (!data) {
      logError("AppBase", data.error());
      return nullptr;
    }
    return *data;
  };
  // The role takes a copy and the configuration takes the original afterwards; in the reverse
  // order the role would be given a moved-from function.
  role().useDataLoader(loader);
  role().setAnalytics(&analytics());
  config().useDataLoader(std::move(loader));
}

// ---- Shared state and services of the process ----

Settings& AppBase::settings() const {
  return context_->platform().settings();
}
PlatformBridge& AppBase::bridge() const {
  return context_->platform().bridge();
}
GameAnalytics& AppBase::analytics() const {
  return context_->platform().analytics();
}
int AppBase::versionCode() const {
  return context_->platform().native().appVersionCode;
}

}  // namespace hm
