#pragma once
// The application object: the root through which every feature opens screens by class name
// (as a new scene, or as a modal layer over the running scene), gets its services (the one
// shared instance or a fresh one), reads the language, the platform and the app
// configuration, switches the sounds and shows the common popups. One runs at a time; a
// restart replaces it with a new one and keeps only what `AppContext` holds.
//
//   app().enterScene("mainView");
//   app().showModal<RealmView>({.realm = chosen}, {.opacity = kTransparentBackdrop});
//   auto roles = app().createProxy<RoleProxy>();   // a fresh instance
//   auto& guide = app().sharedProxy<NavHelpProxy>();
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/frame/Alerts.h"
#include "app/frame/AppContext.h"
#include "app/frame/ModalOptions.h"
#include "app/frame/TextTables.h"
#include "app/frame/WeakNode.h"
#include "base/Lifetime.h"
#include "base/Value.h"

namespace hm {

class AppHost;
class GameAnalytics;
class PlatformBridge;
class ProxyBase;
class Random;
class Settings;
class ViewBase;

struct Language {
  std::string code;
  std::string name;
};

// Where screens and services are found and which scene opens first.
struct AppConfigs {
  std::string defaultSceneName = "splashScene";
  std::vector<std::string> viewsRoot = {"app.views", "app.views.activity"};
  std::vector<std::string> proxysRoot = {"app.proxys"};
};

enum class SoundKind { Music, Effects };

struct FlyText {
  std::string text;
  std::optional<Color> color;
};

class AppBase {
 public:
  virtual ~AppBase();
  AppBase(const AppBase&) = delete;
  AppBase& operator=(const AppBase&) = delete;

  // Creates an application of class `App` and runs its construction and `onCreate`.
  template <class App>
  static std::unique_ptr<AppBase> create(AppContext& context, AppHost& host,
                                         AppConfigs configs = {}) {
    std::unique_ptr<AppBase> app(new App());  // NOLINT: the constructor is protected
    app->construct(context, host, std::move(configs));
    return app;
  }

  // Waits for the platform SDK, then enters the scene (the default scene when empty).
  void run(std::string_view sceneName = {});
  // Replaces this application with a new one at the end of the frame.
  void restart();
  // Ends the game.
  void quit();

  // ---- Screens ----
  ViewBase* enterScene(std::string_view name, Value data = {}, SceneOptions options = {});
  ViewBase* showModal(std::string_view name, Value data = {}, ModalOptions options = {});
  template <class V>
  V* showModal(typename V::Params params, ModalOptions options = {}) {
    return static_cast<V*>(showModalWith(
        V::kClass, options,
        [params = std::move(params)](ViewBase& view) { static_cast<V&>(view).update(params); }));
  }
  // A new screen, remembered under its name; its owner adds it to the tree.
  std::unique_ptr<ViewBase> createView(std::string_view name);
  // The screen last created under that name, while it is open.
  ViewBase* storedView(std::string_view name) const;
  // Forgets the stored screen, when it is this one.
  void removeView(const ViewBase& view);

  // ---- Services ----
  std::shared_ptr<ProxyBase> createProxy(std::string_view name, bool shared = false);
  template <class P>
  std::shared_ptr<P> createProxy(bool shared = false) {
    return std::static_pointer_cast<P>(createProxy(P::kClass, shared));
  }
  template <class P>
  P& sharedProxy() {
    return *createProxy<P>(true);
  }
  // Every shared service made so far empties what it holds of the signed-in player.
  void clearSharedProxies();
  // Announces a guide event on the tutorial service, which every screen reports to.
  void announceGuideEvent(std::string_view name, Value payload = {});

  // ---- Server ----
  void setRemoteClientConfig(std::string_view host, std::string_view location);
  // The game server's host as the platform knows it now; empty while it knows none.
  std::string getRemoteServerUrl() const;

  // ---- Popups ----
  // An alert with only its close button, on a transparent background.
  void showTips(std::string text, Backdrop opacity = kTransparentBackdrop);
  // Whether a tip or alert with this text is on screen.
  bool tipShowing(const std::string& text) const;
  ViewBase* showAlert(AlertParams params);
  void showFlyText(const std::vector<FlyText>& texts, Vec2 at);
  void showMarquee(Value entry = {});

  // ---- Language, platform, sound ----
  const std::string& getCurrentLanguage() const { return language_; }
  // Takes the search paths, the text tables and the data tables from another language's
  // folders, and makes it the current language.
  void switchLanguage(const std::string& code);
  void setCurrentLanguage(std::string code) { language_ = std::move(code); }
  const std::vector<Language>& getSupportLanguages() const { return languages_; }
  const std::string& getPlatform();
  const Value& getAppConfig() const { return appConfig_; }
  bool isLogin() const { return isLogin_; }
  void setLogin(bool login) { isLogin_ = login; }
  void initSystemSetupValue();
  void setSystemValue(SoundKind kind, bool on);
  bool soundOn(SoundKind kind) const;

  // ---- Shared state and services of the process ----
  AppContext& context() const { return *context_; }
  Role& role() const { return context_->role(); }
  Config& config() const { return context_->config(); }
  Account& account() const { return context_->account(); }
  TextTables& texts() { return texts_; }
  const TextTables& texts() const { return texts_; }
  Settings& settings() const;
  PlatformBridge& bridge() const;
  GameAnalytics& analytics() const;
  int versionCode() const;
  Random& random() { return *random_; }
  const AppConfigs& configs() const { return configs_; }
  const Lifetime& lifetime() const { return lifetime_; }

 protected:
  AppBase();
  // Runs once, at the end of construction.
  virtual void onCreate() {}
  // Loads the text tables of the current language from the search paths.
  void loadTextTables();
  void loadDataTables();

 private:
  void construct(AppContext& context, AppHost& host, AppConfigs configs);
  void registerAccountSwitch();
  void switchSound(SoundKind kind, bool on);
  ViewBase* showModalWith(std::string_view name, const ModalOptions& options,
                          std::function<void(ViewBase&)> deliver);

  AppContext* context_ = nullptr;
  AppHost* host_ = nullptr;
  AppConfigs configs_;
  std::vector<Language> languages_;
  std::string language_;
  Value appConfig_;
  std::optional<std::string> platform_;
  bool isLogin_ = false;
  bool sdkWaitArmed_ = false;
  uint64_t sdkWait_ = 0;
  bool musicOn_ = true;
  bool effectsOn_ = true;
  TextTables texts_;
  std::unique_ptr<Random> random_;
  std::unordered_map<std::string, WeakNode<ViewBase>> views_;
  std::unordered_map<std::string, std::shared_ptr<ProxyBase>> proxies_;
  Lifetime lifetime_;
};

}  // namespace hm
