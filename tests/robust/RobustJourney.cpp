#include "robust/RobustJourney.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/Realm.h"
#include "realm/RealmSaves.h"
#include "realm/Roles.h"

namespace hm::test {

namespace {

constexpr double kOnAControl = 0.8;
constexpr int kFramesBetweenTouches = 2;
constexpr int kMostTapsHome = 80;
constexpr int64_t kLongRun = 2000;         // touches
constexpr int64_t kLongRunReport = 10000;  // a long run says how far it is every so many
constexpr int kMostSignedOutTouches = 100;
// Retrying comes before leaving.
constexpr std::array kWaysOut = {"btnOk", "btnClose", "btnBack", "btnCancel", "btnReturn"};

// A player touches only what lies inside the window: a control whose middle is outside it (a
// bar that never slid in) is no way out.
bool inTheWindow(const Widget& widget) {
  const auto& director = Director::instance();
  const Vec2 at = director.worldToWindow(widget.worldBounds().center());
  const Size window = director.windowPixels();
  return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(window.width) &&
         at.y < static_cast<float>(window.height);
}

void collectControls(Node& node, std::vector<Widget*>& out) {
  for (const auto& child : node.children()) {
    if (!child->visible() || child->removalPending()) continue;
    if (auto* view = dynamic_cast<ViewBase*>(child.get()); view && view->closing()) continue;
    if (auto* widget = dynamic_cast<Widget*>(child.get());
        widget && (dynamic_cast<Button*>(widget) || dynamic_cast<TableCell*>(widget)) &&
        inTheWindow(*widget)) {
      out.push_back(widget);
    }
    collectControls(*child, out);
  }
}

// The screens on the scene, topmost last. A panel that a screen embeds (the activity panels)
// is part of that screen, whose own way out closes it too.
void collectViews(Node& node, std::vector<ViewBase*>& out) {
  for (const auto& child : node.children()) {
    if (!child->visible() || child->removalPending()) continue;
    if (auto* view = dynamic_cast<ViewBase*>(child.get())) {
      if (!view->closing()) out.push_back(view);
      continue;
    }
    collectViews(*child, out);
  }
}

Widget* visibleIn(Node& node, std::string_view name) {
  for (const auto& child : node.children()) {
    if (!child->visible() || child->removalPending()) continue;
    if (auto* widget = dynamic_cast<Widget*>(child.get());
        widget && child->name() == name && inTheWindow(*widget)) {
      return widget;
    }
    if (Widget* found = visibleIn(*child, name)) return found;
  }
  return nullptr;
}

// What a stuck screen shows: its words and its controls, for the failure to name.
void describeInto(Node& node, std::string& out) {
  for (const auto& child : node.children()) {
    if (!child->visible() || child->removalPending()) continue;
    if (auto* text = dynamic_cast<Text*>(child.get()); text && !text->text().empty()) {
      out += " \"" + text->text() + "\"";
    } else if (auto* button = dynamic_cast<Button*>(child.get())) {
      out += " [" + button->name() + (inTheWindow(*button) ? "" : " outside the window") + "]";
    }
    describeInto(*child, out);
  }
}

int64_t fromEnvironment(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return std::strtoll(text, nullptr, 10);
}

}  // namespace

int64_t RobustJourney::touchesFromEnvironment(int64_t fallback) {
  return fromEnvironment("HM_ROBUST_TOUCHES", fallback);
}

uint64_t RobustJourney::seedFromEnvironment(uint64_t fallback) {
  return static_cast<uint64_t>(fromEnvironment("HM_ROBUST_SEED", static_cast<int64_t>(fallback)));
}

RobustJourney::RobustJourney() {
  // Errors the careless player meets are listed, not failed on: the run goes on to find more.
  previous_ = setLogSink([this](LogLevel level, std::string_view where, std::string_view text) {
    if (level == LogLevel::Error) errors_.insert(std::string(where) + ": " + std::string(text));
  });
}

RobustJourney::~RobustJourney() {
  setLogSink(previous_);
  for (const std::string& error : errors_) std::printf("logged: %s\n", error.c_str());
}

void RobustJourney::startWithAVeteran() {
  realm::RealmSaves::veteran(realm(), "veteran", "secret");
  start();
}

void RobustJourney::signInToTheHub() {
  signIn(Save::veteran());
  stepUntil([this] { return app().isLogin(); }, 600, "the loads");
  stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  settle();
}

std::vector<Widget*> RobustJourney::controls() const {
  std::vector<Widget*> out;
  Scene* scene = Director::instance().scene();
  if (!scene) return out;
  // The topmost screen's own controls: those beneath it are covered, and a touch meant for
  // them lands on its panel.
  std::vector<ViewBase*> views;
  collectViews(*scene, views);
  if (!views.empty()) collectControls(*views.back(), out);
  if (out.empty()) collectControls(*scene, out);
  return out;
}

void RobustJourney::monkey(Random& random, int64_t touches) {
  auto& director = Director::instance();
  // A long run draws once every two game seconds: drawing every frame in software under the
  // sanitizers would take the run from minutes to hours, and the state is what it tests.
  director.setDrawEvery(
      static_cast<uint64_t>(fromEnvironment("HM_ROBUST_DRAW_EVERY", touches > kLongRun ? 60 : 1)));
  struct DrawAgain {
    ~DrawAgain() { Director::instance().setDrawEvery(1); }
  } drawAgain;
  int signedOutTouches = 0;
  for (int64_t i = 0; i < touches; ++i) {
    const Size window = director.windowPixels();
    Vec2 at{static_cast<float>(random.unit() * window.width),
            static_cast<float>(random.unit() * window.height)};
    if (random.chance(kOnAControl)) {
      const auto found = controls();
      if (!found.empty()) {
        Widget* target =
            found[static_cast<size_t>(random.between(0, static_cast<int64_t>(found.size()) - 1))];
        at = director.worldToWindow(target->worldBounds().center());
      }
    }
    if (std::getenv("HM_ROBUST_TRACE")) {
      const Node* target = director.touchTargetAt(director.windowToWorld(at));
      std::printf("touch %lld at %.0f,%.0f on %s\n", static_cast<long long>(i), at.x, at.y,
                  target ? target->name().c_str() : "nothing");
    }
    director.injectTouch(TouchPhase::Began, at);
    step();
    director.injectTouch(TouchPhase::Ended, at);
    step(kFramesBetweenTouches + static_cast<int>(random.between(0, 6)));
    if (HasFatalFailure()) return;
    if (touches > kLongRun && (i + 1) % kLongRunReport == 0) {
      std::printf("%lld touches, %zu calls\n", static_cast<long long>(i) + 1, link().sentCount());
      std::fflush(stdout);
    }
    if (quitRequests() > 0) restartGameAndRealm();  // the player left, and comes back
    // A player who signed out, and then only taps the sign-in screen's empty fields, signs in
    // again: the rest of the run plays the game, not the sign-in screen.
    signedOutTouches = app().isLogin() ? 0 : signedOutTouches + 1;
    if (signedOutTouches > kMostSignedOutTouches) {
      findTheWayHome(false);
      signedOutTouches = 0;
    }
  }
}

bool RobustJourney::findTheWayHome(bool mustArrive) {
  std::string stuckOn = "the scene with no screen", shown;
  for (int attempt = 0; attempt < kMostTapsHome; ++attempt) {
    step(30);  // lets alerts, actions and fights move on
    if (mustArrive) {
      settle();
    } else {
      // Answers held back by a bad network may keep a loading layer up a while longer.
      for (int frame = 0; frame < 600 && link().waiting() > 0; ++frame) step();
    }
    if (quitRequests() > 0) restartGameAndRealm();
    std::vector<ViewBase*> views;
    if (Scene* scene = Director::instance().scene()) collectViews(*scene, views);
    if (views.empty()) continue;
    ViewBase& top = *views.back();
    stuckOn = top.getName();
    shown.clear();
    describeInto(top, shown);
    if (std::getenv("HM_ROBUST_TRACE")) {
      std::string names;
      for (ViewBase* view : views) names += view->getName() + " ";
      std::printf("way home %d: %s sent %zu\n", attempt, names.c_str(), link().sentCount());
    }
    if (top.getName() == "mainView") return true;
    auto visible = [&top](std::string_view name) { return visibleIn(top, name); };
    // The monkey may have signed out or switched accounts: the way home is signing in again.
    if (top.getName() == "LoginView" && visible("tfPassword")) {
      // The name of the last account stays in its field.
      if (textOf("tfName").empty()) type("tfName", "veteran");
      type("tfPassword", "secret");
      tap("btnLogin");
      continue;
    }
    Widget* wayOut = top.getName() == "RealmView" ? visible("btnEnter") : nullptr;
    for (const char* name : kWaysOut) {
      if (!wayOut) wayOut = visible(name);
    }
    // A popup with no button closes when its board is touched.
    Widget* board = top.activePanel();
    if (!wayOut && board && board->touchEnabled() && inTheWindow(*board)) wayOut = board;
    if (wayOut) tap(wayOut);
  }
  // Ways out that lead nowhere are as stuck as none.
  if (mustArrive) ADD_FAILURE() << "no way home from " << stuckOn << ":" << shown;
  return false;
}

void RobustJourney::expectBalancesMatchTheRealm() {
  settle();
  const int64_t guid = role().getGUID();
  ASSERT_GT(guid, 0);
  struct Balance {
    const char* field;
    int64_t client;
  };
  const Balance balances[] = {{"gold", role().getGold()},
                              {"stone", role().getStone()},
                              {"honor", role().getHonor()},
                              {"vip_exp", role().getVipExp()}};
  realm().transact([&](realm::CommandContext& context) {
    realm::Roles roles(context.store);
    for (const Balance& balance : balances) {
      EXPECT_EQ(balance.client, roles.number(guid, balance.field)) << balance.field;
    }
  });
}

}  // namespace hm::test
