#pragma once
// The test driver: the real application offscreen with the real local realm in this
// process, stepped frame by frame as fast as the machine allows (it never sleeps), driven by
// real touches on widgets found by name. A touch on a hidden or covered widget, or on one
// whose middle lies outside the window, fails, and so does any logged error (a missing picture,
// widget or text among them).
//
//   TEST_F(Journey, RegisteringCreatesARole) {
//     start();
//     tap("btnRegister");
//     type("tfName", "amy");
//     …
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/models/Account.h"
#include "base/Clock.h"
#include "base/Lifetime.h"
#include "engine/Geometry.h"
#include "net/HttpClient.h"
#include "realm/RealmSaves.h"
#include "scene/RealmTransport.h"
#include "support/LogCheck.h"
#include "support/TempDir.h"

namespace hm {
class AppBase;
class AppContext;
class AppHost;
class DesktopPlatform;
class Node;
namespace realm {
class Gateway;
class Realm;
}  // namespace realm
class Role;
class ScriptedBridge;
class ViewBase;
class Widget;
}  // namespace hm

namespace hm {
// A window shape as a test's parameter reads, "960x720".
inline void PrintTo(Size shape, std::ostream* out) {
  *out << static_cast<int>(shape.width) << "x" << static_cast<int>(shape.height);
}
}  // namespace hm

namespace hm::test {

// The window shapes a player may have: 3:2, 4:3, 16:9 and 21:9.
inline constexpr Size kWindowShapes[] = {{960, 640}, {960, 720}, {1136, 640}, {1496, 640}};

// A window shape as its tests and pictures are named: "960x640".
std::string shapeName(Size shape);

// Names each run of a journey by its window shape, "960x720":
//   INSTANTIATE_TEST_SUITE_P(Shapes, HubPlatesJourney, ::testing::ValuesIn(kWindowShapes),
//                            ShapeName{});
struct ShapeName {
  std::string operator()(const ::testing::TestParamInfo<Size>& info) const;
  std::string operator()(const ::testing::TestParamInfo<std::pair<int, int>>& info) const;
};

// What the realm holds before a journey signs in.
struct Save {
  enum class Kind { NewAccount, Veteran } kind = Kind::NewAccount;
  std::string username = "newcomer";
  std::string password = "secret";
  static Save newAccount(std::string name = "newcomer") {
    return {Kind::NewAccount, std::move(name), "secret"};
  }
  static Save veteran(std::string name = "veteran") {
    return {Kind::Veteran, std::move(name), "secret"};
  }
};

class Journey : public ::testing::Test {
 protected:
  Journey();
  ~Journey() override;

  // ---- The game and the realm ----
  void start();
  // Steps frames until `done` holds; fails after `maxFrames`.
  void stepUntil(const std::function<bool()>& done, int maxFrames = 300,
                 std::string_view what = "the condition");
  void step(int frames = 1);
  // Steps until no call is under way and no loading layer covers the screen.
  void settle();
  // Ends the game and the realm and starts both again on the same files.
  void restartGameAndRealm();
  // From now on the realm offers the patch archives of `folder` (laid out as its patch
  // folder) and serves them over its HTTP front on loopback, as the installed realm does; the
  // realm is opened again on the same files to read them.
  void servePatches(const std::filesystem::path& folder);
  realm::Gateway& gateway() const { return *gateway_; }
  // Where the game keeps downloaded patch archives, and under "files/" what they unpack to.
  std::filesystem::path cachesFolder() const;
  // How often the player chose to leave the game since it last started.
  int quitRequests() const;
  // Writes a save into the realm and signs in to it through the screens, up to the end of
  // the initial loads.
  void signIn(const Save& save);
  // From the sign-in screen, registers an account of that name by touches, up to the notice
  // board.
  void registerAccount(const std::string& name, const std::string& password = "hearth-and-home");
  // From the notice board after a sign-in or a registration, through the realm screen into
  // the game.
  void enterThroughNotice();
  // A new player's opening, skipped the way a player skips it (each movie's and the fight's
  // skip button, the conversation read), up to the role creation screen.
  void skipOpening();
  // Taps on the line of a tutorial dialogue when one is shown (a story stage's heroes speak
  // between its waves); true when it did.
  bool readGuideLine();
  // Follows a tutorial hint the way a player does, until it closes: its lines read, and its
  // lit spot touched when it has no line to read. Fails when it is still shown after
  // `maxFrames`.
  void followHint(int maxFrames = 600);
  // A shown hint's bubble leaves readable what the player needs: it covers neither the ring
  // of its lit spot nor the control under the spot, no button's words and none of the words
  // of the screens under it that its own text names. Fails naming `where` and what it covers.
  void expectHintLeavesClear(const std::string& where);
  // Names the role and reads the closing conversation; the loads follow.
  void createRole(const std::string& name);
  // Signs in to the save and waits in the hub until its calls are answered.
  void signInToHub(const Save& save = Save::veteran());
  // Ends the game and the realm, starts both again and takes the stored sign-in through the
  // notice board and the realm screen back to the hub, its calls answered.
  void signInAgain(int maxFrames = 600);
  // Steps until the hub is the running screen and its calls are answered.
  void waitForHub(int maxFrames = 600);
  // Closes the monthly sign-in calendar, which the hub opens on the day's first visit.
  void closeCalendar();
  // Reads the reward popup and closes it, after the reveal of any new hero it brings.
  void closeRewardPopup();

  // ---- Touches and what is on screen ----
  // The visible widget of that name on the topmost screen that has one.
  Widget* find(std::string_view name) const;
  bool showing(std::string_view name) const;
  // Shown, with its middle inside the window, where a finger can reach it.
  bool reachable(std::string_view name) const;
  static bool inTheWindow(const Widget& widget);
  ViewBase* screen(std::string_view name) const;
  void tap(std::string_view name);
  void tap(Widget* widget);
  // A tap on the widget of that name inside row `row` of the list that has one.
  void tapInRow(size_t row, std::string_view name);
  void drag(std::string_view name, float dx, float dy);
  void type(std::string_view field, const std::string& text);
  std::string textOf(std::string_view name) const;
  void screenshot(const std::filesystem::path& file);
  // The colours of the frame drawn now within a rectangle of world points, row by row.
  std::vector<Color> drawnIn(const Rect& world);

  AppBase& app() const;
  Role& role() const;
  Account& account() const;
  realm::Realm& realm() const { return *realm_; }
  // A number the realm keeps for the signed-in role: the first column of the first row that
  // `sql` finds, its one "?" bound to the role's GUID; 0 when it finds none.
  int64_t stored(std::string_view sql);
  // One number, or one text, of the role's saved row.
  int64_t savedRole(std::string_view column);
  std::string savedRoleText(std::string_view column);
  // The saved amount of an item; 0 when none is held.
  int64_t savedItem(int itemId);
  // Sets the saved amount of an item, then has the client load the items again.
  void giveItem(int itemId, int64_t amount);
  void reloadItems();
  // Has a new service load its list again, as at sign-in, and steps until its `Loaded` event
  // says so; the client's models then hold what the realm saved.
  template <class Service, class Loaded>
  void reload(std::string_view what, bool shared = false) {
    bool loaded = false;
    Lifetime listening;
    auto service = app().createProxy<Service>(shared);
    service->events().template on<Loaded>(listening, [&loaded](const Loaded&) { loaded = true; });
    service->init();
    stepUntil([&loaded] { return loaded; }, 300, what);
  }
  ManualClock& clock() { return clock_; }
  RealmTransport& link() { return transport_; }
  ScriptedBridge& bridge() const { return *bridge_; }
  LogCheck& log() { return log_; }

 private:
  void openRealm();
  void openGame();
  void closeGame();

  LogCheck log_;
  TempDir dir_{"journey"};
  ManualClock clock_;
  HttpClient http_;
  RealmTransport transport_;
  std::unique_ptr<realm::Realm> realm_;
  std::filesystem::path patchFolder_;
  std::unique_ptr<realm::Gateway> gateway_;
  int gatewayPort_ = 0;
  ScriptedBridge* bridge_ = nullptr;
  std::unique_ptr<DesktopPlatform> platform_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<AppHost> host_;
};

}  // namespace hm::test
