#pragma once
// Opens screens of the game on a prepared save: the real application with the real realm in
// this process, signed in to a veteran. `open` shows one screen in a window; `shoot` writes
// a picture of every registered screen, each filled with real data; `sweep` opens every
// screen in both languages at five window shapes and lists what a screen asked for and did
// not find (a picture, a widget, a text), the buttons it shows outside the window, the words
// its layout writes that the text tables do not give, the texts a player cannot read whole
// (covered, cut, or over other words) and the buttons another widget of their screen keeps
// from a touch.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/ModalOptions.h"
#include "base/Clock.h"
#include "net/HttpClient.h"
#include "scene/RealmTransport.h"

namespace hm {

namespace realm {
class Realm;
}  // namespace realm

class AppBase;
class AppContext;
class AppHost;
class DesktopPlatform;
class ViewBase;

// The window a launcher opens in, and the language its screens speak.
struct LaunchOptions {
  bool offscreen = false;
  int width = 960;  // window pixels
  int height = 640;
  std::string language = "zh_CN";
  std::vector<std::string> only;  // the screens `shoot` writes; empty: every one
};

// A window shape the sweep opens every screen in.
struct SweepShape {
  std::string name;  // "4:3"
  int width = 0;     // window pixels
  int height = 0;
};

// What the sweep looks at: every language, shape and screen, or only those named.
struct SweepScope {
  std::vector<std::string> languages;
  std::vector<SweepShape> shapes;
  std::vector<std::string> only;
};

// One line per screen and finding, with the languages and shapes it was seen in.
struct SweepFindings {
  std::vector<std::string> missing;  // what a screen asked for and did not find, and more
  // Texts a player cannot read whole (covered, cut, over other words, past their box) and
  // buttons a touch cannot reach (another widget of their screen takes it).
  std::vector<std::string> spoilt;
};

class SceneLauncher {
 public:
  explicit SceneLauncher(const LaunchOptions& options);
  ~SceneLauncher();

  // Runs the window with the screen until it closes; false when the screen is unknown.
  bool open(const std::string& screen);
  // DIR/<ScreenClass>.png for every screen; the number of pictures written.
  int shoot(const std::filesystem::path& folder);
  SweepFindings sweep(const SweepScope& scope = {});
  // 4:3, 3:2, 16:9 and 21:9 (twice: at one pixel a point and a little over).
  static std::vector<SweepShape> sweepShapes();

  // For the bench's long runs: the game started and signed in to the veteran; then screens
  // opened one at a time, each on a scene of its own, and frames stepped at 1/30 s.
  bool signIn();
  ViewBase* openAlone(const std::string& screen);
  void step(int frames);

 private:
  void startGame();
  void signInToVeteran();
  void speak(const std::string& language);
  void fetchConfig();
  void activitiesSpoken(const std::string& language, std::vector<std::string>& wrong) const;
  // A screen with no opener of its own shows over `under` (nothing, for the sweep and the
  // bench; the dimming of a dialog, for the pictures).
  ViewBase* show(const std::string& screen, const Backdrop& under);
  ViewBase* overTheSplash(const std::string& screen);
  void enterHub();
  ViewBase* openScreen(std::string_view name) const;
  bool stepUntil(const std::function<bool()>& done, int maxFrames);

  LaunchOptions options_;
  std::filesystem::path folder_;
  std::string realmHost_;
  std::string realmLocation_;
  ManualClock clock_;
  HttpClient http_;
  RealmTransport transport_;
  std::unique_ptr<realm::Realm> realm_;
  std::unique_ptr<DesktopPlatform> platform_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<AppHost> host_;
};

}  // namespace hm
