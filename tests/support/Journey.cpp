/*
 * Plays the game as a player would, against a realm that runs in the same process. Lookups search
 * the running scene for visible widgets, taps check what the touch would hit before sending it,
 * and stepUntil() moves the clock and the frames on until a condition holds. Signing in, creating
 * a role, closing popups and following hints are built from these. The transport and the gateway
 * both reach into the realm, so the order in which realm and game are opened and closed matters.
 * The database readers at the end look at the realm's side directly, past the game, for
 * comparison.
 */
#include "support/Journey.h"

#include <algorithm>
#include <functional>

#include "app/frame/AppBase.h"
#include "app/frame/AppContext.h"
#include "app/frame/AppHost.h"
#include "app/frame/GameApp.h"
#include "app/frame/ViewBase.h"
#include "app/models/Account.h"
#include "app/models/Role.h"
#include "app/proxys/inventory/ItemProxy.h"
#include "app/views/guide/NavHelpView.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "net/HttpClient.h"
#include "platform/DesktopPlatform.h"
#include "platform/ScriptedBridge.h"
#include "realm/CommandContext.h"
#include "realm/Gateway.h"
#include "realm/Realm.h"
#include "support/DrawnFrame.h"
#include "support/OffscreenGame.h"

namespace hm::test {

std::string shapeName(Size shape) {
  return std::to_string(static_cast<int>(shape.width)) + "x" +
         std::to_string(static_cast<int>(shape.height));
}

namespace {

// Depth first, topmost (last drawn) first.
Widget* findVisible(Node& node, std::string_view name) {
  const auto& children = node.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Node& child = **it;
    // A hidden child, one about to be removed or a closing screen is skipped with everything below
    // it, so a name on a leaving screen cannot hide the same name on the one that stays.
    if (!child.visible() || child.removalPending()) continue;
    if (auto* view = dynamic_cast<ViewBase*>(&child); view && view->closing()) continue;
    // The child's own subtree is asked before the child, so when a widget and one inside it share
    // a name, the inner one is returned.
    if (Widget* found = findVisible(child, name)) return found;
    if (auto* widget = dynamic_cast<Widget*>(&child); widget && child.name() == name) {
      return widget;
    }
  }
  return nullptr;
}

// Parents come before their children and lower siblings before higher ones, so the topmost match
// is the last in the list. screen() relies on this when it searches from the back.
template <class T>
void collect(Node& node, std::vector<T*>& out) {
  for (const auto& child : node.children()) {
    if (!child->visibleInTree()) continue;
    if (auto* typed = dynamic_cast<T*>(child.get())) out.push_back(typed);
    collect(*child, out);
  }
}

Scene& runningScene() {
  Scene* scene = Director::instance().scene();
  EXPECT_NE(scene, nullptr) << "no scene runs";
  // EXPECT_NE records the failure but lets the caller go on, so a reference must still be
  // returned. Lookups on this empty scene find nothing.
  static Scene empty;
  return scene ? *scene : empty;
}

}  // namespace

std::string ShapeName::operator()(const ::testing::TestParamInfo<Size>& info) const {
  return shapeName(info.param);
}

std::string ShapeName::operator()(const ::testing::TestParamInfo<std::pair<int, int>>& info) const {
  return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

Journey::Journey() {
  Director::create({.offscreen = true});
  openRealm();
  openGame();
}

// The game closes while its realm still answers, then the gateway, whose handler calls the realm,
// then the realm itself. The director goes last because closeGame() steps it.
Journey::~Journey() {
  closeGame();
  gateway_.reset();
  realm_.reset();
  Director::destroy();
}

// Opens the realm on a database file in the fixture's folder, so a realm opened again there finds
// what the one before it stored. The fixed seed gives repeated runs the same start. Without a
// patch folder there is no gateway and the transport alone leads to the realm.
void Journey::openRealm() {
  auto opened = realm::Realm::open({.database = dir_.path() / "realm.sqlite",
                                    .patchFolder = patchFolder_,
                                    .clock = &clock_,
                                    .seed = 7,
                                    .hashCost = realm::HashCost::Minimum});
  ASSERT_TRUE(opened) << opened.error();
  realm_ = std::move(*opened);
  transport_.setRealm(realm_.get());
  if (patchFolder_.empty()) return;
  // Commands still go through the in-process link; only the archives travel over HTTP.
  gateway_ = std::make_unique<realm::Gateway>(
      [this](std::string_view packet, realm::Caller& caller) {
        // The handler reads realm_ at the time of the call, so the gateway has to be gone before
        // realm_ is reset.
        return realm_->handle(packet, caller);
      },
      realm_->patches());
  ASSERT_TRUE(gateway_->bind(gatewayPort_)) << "the gateway cannot listen";
  // The port that was bound is remembered, so the next openRealm() asks for the same one again.
  gatewayPort_ = gateway_->port();
  gateway_->start();
  realm_->setPublicHost(std::string(realm::kLoopbackHost) + ":" + std::to_string(gatewayPort_));
}

// Swaps the realm for one that serves this folder. The transport lets go of its pointer first,
// then the gateway goes, then the realm they both used. The database file stays, so accounts made
// earlier are still there.
void Journey::servePatches(const std::filesystem::path& folder) {
  transport_.setRealm(nullptr);
  gateway_.reset();
  realm_.reset();
  patchFolder_ = folder;
  openRealm();
}

// The game's folder lies beside the database in the same temporary folder and is reused after a
// restart, so what the game wrote there carries over.
void Journey::openGame() {
  auto game = OffscreenGame::open(dir_.path() / "game", clock_, transport_, http_);
  bridge_ = game.bridge;
  platform_ = std::move(game.platform);
  context_ = std::move(game.context);
  host_ = std::make_unique<AppHost>(*context_, &GameApp::make);
}

void Journey::closeGame() {
  // The screens leave while the game they belong to is still there: their last timers and
  // exit hooks may ask it for something.
  Director::instance().replaceScene(std::make_unique<Scene>());
  // One frame runs after the change of scene and another after the host is gone, both while the
  // context and the platform are still alive.
  Director::instance().step();
  host_.reset();
  Director::instance().step();
  context_.reset();
  platform_.reset();
}

void Journey::start() {
  host_->start();
  step(2);
}

void Journey::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The clock moves before the frame, so timers in that frame see the new time. 30 frames make
    // 990 ms of game time, and 300 make 9.9 seconds, however fast the test runs.
    clock_.advanceMilliseconds(33);
    Director::instance().step();
  }
}

// The condition is asked before each frame, so one that already holds costs no frame. It may also
// act, as skipOpening() and createRole() do by tapping inside it; the frames such a tap steps are
// not counted against maxFrames.
void Journey::stepUntil(const std::function<bool()>& done, int maxFrames, std::string_view what) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return;
    step();
  }
  ADD_FAILURE() << "waited " << maxFrames << " frames for " << what;
}

// Keeps the files of both sides and renews everything in memory: the game closes while the realm
// is up, and the new realm is open before the new game starts.
void Journey::restartGameAndRealm() {
  closeGame();
  transport_.setRealm(nullptr);
  gateway_.reset();
  realm_.reset();
  openRealm();
  openGame();
  start();
}

void Journey::signIn(const Save& save) {
  if (save.kind == Save::Kind::Veteran) {
    // The account is written to the realm before the game starts, so it exists when the name and
    // password are sent.
    realm::RealmSaves::veteran(*realm_, save.username, save.password);
  } else {
    realm::RealmSaves::newAccount(*realm_, save.username, save.password);
  }
  start();
  stepUntil([this] { return showing("btnLogin"); }, 300, "the sign-in screen");
  type("tfName", save.username);
  type("tfPassword", save.password);
  tap("btnLogin");
  enterThroughNotice();
}

// Expects a game that was already started. The same name is tapped twice: first on the sign-in
// screen to open the form, then on the form to send it, since find() takes the topmost match.
void Journey::registerAccount(const std::string& name, const std::string& password) {
  stepUntil([this] { return showing("btnLogin"); }, 300, "the sign-in screen");
  tap("btnRegister");
  type("tfName", name);
  type("tfPassword1", password);
  type("tfPassword2", password);
  tap("btnRegister");
  stepUntil([this] { return screen("NoticeView") != nullptr; }, 300, "the notice board");
}

void Journey::enterThroughNotice() {
  stepUntil([this] { return showing("svText"); }, 300, "the notice board");
  tap("btnClose");
  stepUntil([this] { return showing("btnEnter"); }, 300, "the realm screen");
  tap("btnEnter");
}

void Journey::signInToHub(const Save& save) {
  signIn(save);
  waitForHub();
}

// Types no name or password: after the restart it waits for the notice board straight away, so the
// game has to get there from what its folder kept.
void Journey::signInAgain(int maxFrames) {
  restartGameAndRealm();
  enterThroughNotice();
  waitForHub(maxFrames);
}

void Journey::waitForHub(int maxFrames) {
  stepUntil([this] { return screen("mainView") != nullptr; }, maxFrames, "the hub");
  settle();
}

void Journey::closeCalendar() {
  if (ViewBase* calendar = screen("MonthSignedView")) {
    tap(calendar->widget("btnClose"));
    settle();
  }
}

void Journey::closeRewardPopup() {
  stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 120, "the reward popup");
  step(30);  // the gains fade in
  // Hero screens may lie over the popup, one after another, and are confirmed before the popup is
  // closed. The limit counts rounds: a round with a tap steps several frames, a round without one
  // steps a single frame.
  for (int frames = 0; frames < 600 && screen("GetHeroView"); ++frames) {
    if (showing("btnOk")) {
      tap("btnOk");
    } else {
      step();
    }
  }
  tap("btnClose");
  stepUntil([this] { return screen("GetItemsListView") == nullptr; }, 60, "the popup to close");
  settle();
}

void Journey::skipOpening() {
  // The condition does the work: it is asked again after each frame and taps whatever can be
  // passed at that moment, a line of conversation or the skip button. It ends once the role
  // creation screen shows its button.
  stepUntil(
      [this] {
        if (showing("btnCreate")) return true;
        if (showing("pnlDialgoue")) {
          tap("pnlDialgoue");
        } else if (reachable("btnSkip")) {  // the fight's bar slides in first
          tap("btnSkip");
        }
        return false;
      },
      3000, "the role creation screen");
}

// Returns whether a line was tapped, which tells followHint() that this round's touch is already
// spent.
bool Journey::readGuideLine() {
  if (!showing("pnlDialgoue")) return false;
  tap("pnlDialgoue");
  return true;
}

void Journey::createRole(const std::string& name) {
  type("tfName", name);
  tap("btnCreate");
  stepUntil(
      [this] {
        if (app().isLogin()) return true;
        readGuideLine();
        return false;
      },
      900, "the closing conversation and the loads");
}

// ---- Touches and what is on screen ----

Widget* Journey::find(std::string_view name) const {
  return findVisible(runningScene(), name);
}

bool Journey::showing(std::string_view name) const {
  return find(name) != nullptr;
}

ViewBase* Journey::screen(std::string_view name) const {
  std::vector<ViewBase*> views;
  collect(runningScene(), views);
  auto found = std::find_if(views.rbegin(), views.rend(), [&](ViewBase* view) {
    return view->getName() == name && !view->closing();
  });
  return found == views.rend() ? nullptr : *found;
}

// A player waits for the answer of a call before the next tap, and looks at the screen only
// once a frame has drawn what the last touch or reply did; so does the driver. A call that
// failed on the way keeps its loading layer up behind the alert that asks whether to try
// again: that alert is the player's to answer.
void Journey::settle() {
  // A frame runs before the first question, so that a call started by the last touch has a chance
  // to go out before the transport is asked whether anything is waiting.
  step();
  stepUntil(
      [this] {
        return transport_.waiting() == 0 && (!screen("LoadingView") || screen("AlertView"));
      },
      300, "the calls under way");
}

void Journey::followHint(int maxFrames) {
  const auto hint = [this] { return dynamic_cast<NavHelpView*>(screen("NavHelpView")); };
  // Counts five frames a round whatever the round really took, so a limit of 100 allows 20 rounds.
  // The hint is looked up anew in each, because a touch may have closed or replaced it.
  for (int frames = 0; frames < maxFrames; frames += 5) {
    NavHelpView* shown = hint();
    if (shown == nullptr) return settle();
    // The order matters: a tapped line steps frames, after which the hint found above may no
    // longer exist. The test stops there, so the hint is read only when no frame has run since it
    // was found.
    if (!readGuideLine() && shown->spotlit() && transport_.waiting() == 0) {
      expectHintLeavesClear("step " + std::to_string(shown->nextStep() - 1));
      // The one place a lit hint leaves open is its spot; a player touches it.
      auto& director = Director::instance();
      // The place is worked out once, before the touch begins. The frame between press and release
      // may remove the hint, so the release uses the saved position.
      const Vec2 at = director.worldToWindow(shown->spotOnScreen());
      director.injectTouch(TouchPhase::Began, at);
      step();
      director.injectTouch(TouchPhase::Ended, at);
    }
    step(5);
  }
  ADD_FAILURE() << "the hint was still shown after " << maxFrames << " frames";
}

// Checks the hint's bubble and ring against the screen below them. The first walk reports buttons
// and named words under the bubble and finds the control the spot lights; the second looks for
// words under the ring; the last check compares the bubble with that control. Without a visible
// hint there is nothing to check.
void Journey::expectHintLeavesClear(const std::string& where) {
  auto* hint = dynamic_cast<NavHelpView*>(screen("NavHelpView"));
  if (hint == nullptr || !hint->visibleInTree()) return;
  const Widget* bubble = hint->widget("pnlNpc");
  // Without a bubble nothing lies over the screen's words but the ring.
  const Rect over = bubble->visibleInTree() ? bubble->worldBounds() : Rect{-1e6f, -1e6f, 0, 0};
  const std::string said = hint->widget<Text>("lblDesc")->text();
  // The screen just under the overlay, as a player sees it through it (what lies further
  // down, that screen dims); the marquee and the loading layer come and go by themselves.
  std::vector<const Node*> under;
  // Siblings are visited from the bottom up and each one that counts replaces the one before it,
  // so the list ends with at most one screen, the nearest below the hint.
  if (const Node* layer = hint->parent()) {
    for (const auto& sibling : layer->children()) {
      if (sibling.get() == hint) break;
      const auto* view = dynamic_cast<const ViewBase*>(sibling.get());
      if (view == nullptr || !view->visible() || view->closing()) continue;
      if (view->getName() != "MarqueeView" && view->getName() != "LoadingView") {
        under = {view};
      }
    }
  }
  const Widget* target = nullptr;
  const Vec2 spot = hint->spotOnScreen();
  std::function<void(const Node&)> look = [&](const Node& node) {
    if (!node.visible() || node.opacity() == 0) return;
    if (const auto* button = dynamic_cast<const Button*>(&node)) {
      const Rect title = button->worldTransform().applyToRect(button->titleBounds());
      if (!button->title().empty() && title.intersects(over)) {
        ADD_FAILURE() << where << ": the hint \"" << said << "\" covers the button \""
                      << button->title() << "\" (" << button->name() << ")";
      }
    }
    if (const auto* text = dynamic_cast<const Text*>(&node)) {
      // Words of two characters or more that the hint speaks of.
      const std::string& words = text->text();
      // The size is in bytes. Two characters of three bytes each in UTF-8 make 6 and are checked,
      // a single one makes 3 and is passed over; a word in plain Latin letters needs six of them.
      if (words.size() >= 6 && said.find(words) != std::string::npos &&
          text->worldBounds().intersects(over)) {
        ADD_FAILURE() << where << ": the hint \"" << said << "\" covers the words \"" << words
                      << "\" it names (" << text->name() << ")";
      }
    }
    // What the spot lights: the smallest control under it, or the row of a list under it.
    const bool row = node.parent() && node.parent()->parent() &&
                     dynamic_cast<const ScrollView*>(node.parent()->parent());
    // The smallest area wins: with a panel of 400 x 300 (120000) around a button of 100 x 40
    // (4000), the button becomes the target. Between equal areas the first one met stays, which is
    // the parent rather than its child.
    if (const auto* widget = dynamic_cast<const Widget*>(&node);
        widget && hint->spotlit() && (widget->touchEnabled() || row) &&
        widget->worldBounds().contains(spot) &&
        (target == nullptr || widget->worldBounds().width * widget->worldBounds().height <
                                  target->worldBounds().width * target->worldBounds().height)) {
      target = widget;
    }
    for (const auto& child : node.children()) look(*child);
  };
  // This walk has to finish before the next one starts, since the target it settles on decides
  // which words may lie under the ring.
  for (const Node* screenBelow : under) look(*screenBelow);
  if (!hint->spotlit()) return;
  constexpr float kRingHalf = 56;  // half the ring picture around the spot
  // With the spot at (300, 200) the picture spans 244 to 356 across and 144 to 256 up, a square of
  // 112.
  const Rect ring{spot.x - kRingHalf, spot.y - kRingHalf, 2 * kRingHalf, 2 * kRingHalf};
  if (bubble->visibleInTree()) {
    EXPECT_FALSE(ring.intersects(over)) << where << ": the hint \"" << said << "\" covers its ring";
  }
  // The ring lights its control alone: no line of the screen's words runs under it.
  constexpr float kRingInk = 44;  // the ring's own stroke, inside its picture
  const Rect stroke{spot.x - kRingInk, spot.y - kRingInk, 2 * kRingInk, 2 * kRingInk};
  std::function<void(const Node&)> wordsUnderRing = [&](const Node& node) {
    if (!node.visible() || node.opacity() == 0) return;
    // The lit control may carry words of its own under the ring, so it is skipped with all it
    // contains. With no target nothing is skipped.
    if (target != nullptr && (&node == target || target->isAncestorOf(&node))) return;
    // A label of one line, whose box is its line (a block of lines has a box of its own).
    if (const auto* text = dynamic_cast<const Text*>(&node);
        text && !text->text().empty() && text->lineCount() <= 1 &&
        text->worldBounds().intersects(stroke)) {
      ADD_FAILURE() << where << ": the ring over " << (target ? target->name() : "its spot")
                    << " covers the words \"" << text->text() << "\" (" << text->name() << ")";
    }
    for (const auto& child : node.children()) wordsUnderRing(*child);
  };
  for (const Node* screenBelow : under) wordsUnderRing(*screenBelow);
  // The control the spot lights, unless it fills most of the screen (a map, a panorama).
  const Size window = Director::instance().visibleSize();
  // In a window of 960 x 640 the limit is 153600: a control of 400 x 300 (120000) must stay clear
  // of the bubble, one of 500 x 320 (160000) is let off.
  if (target != nullptr && target->worldBounds().width * target->worldBounds().height <
                               window.width * window.height / 4) {
    EXPECT_FALSE(target->worldBounds().intersects(over))
        << where << ": the hint \"" << said << "\" covers what it points at (" << target->name()
        << ")";
  }
}

void Journey::tap(std::string_view name) {
  // Settling comes before the lookup, because the frames it steps may replace the screen and the
  // widget with it. The overload that takes a widget does not settle, so its caller has to pass
  // one that is still alive.
  settle();
  Widget* widget = find(name);
  ASSERT_NE(widget, nullptr) << "no visible widget \"" << name << "\"";
  tap(widget);
}

bool Journey::inTheWindow(const Widget& widget) {
  auto& director = Director::instance();
  const Vec2 pixels = director.worldToWindow(widget.worldBounds().center());
  const Size window = director.windowPixels();
  // The right and bottom limits are outside: in a window 960 pixels wide, 959 is the last whole
  // column that counts.
  return pixels.x >= 0 && pixels.y >= 0 && pixels.x < static_cast<float>(window.width) &&
         pixels.y < static_cast<float>(window.height);
}

bool Journey::reachable(std::string_view name) const {
  const Widget* widget = find(name);
  return widget && inTheWindow(*widget);
}

void Journey::tap(Widget* widget) {
  auto& director = Director::instance();
  const Vec2 middle = widget->worldBounds().center();
  // A player touches only what the window shows.
  const Vec2 pixels = director.worldToWindow(middle);
  ASSERT_TRUE(inTheWindow(*widget))
      << "\"" << widget->name() << "\" lies outside the window, its middle at (" << pixels.x << ", "
      << pixels.y << ") of " << director.windowPixels().width << " x "
      << director.windowPixels().height;
  // The target is checked before anything is sent, so a covered widget fails here and the touch
  // does not reach whatever covers it.
  Node* target = director.touchTargetAt(middle);
  // A list takes the touches of its cells and tells which cell was touched.
  const bool cellOfTarget = dynamic_cast<TableCell*>(widget) && dynamic_cast<TableView*>(target) &&
                            target->isAncestorOf(widget);
  ASSERT_TRUE(target == widget || cellOfTarget || (target && widget->isAncestorOf(target)))
      << "\"" << widget->name() << "\" is covered by \"" << (target ? target->name() : "nothing")
      << "\"";
  // Press and release are a frame apart, so the game handles them at different times, 33 ms from
  // one another.
  director.injectTouch(TouchPhase::Began, pixels);
  step();
  director.injectTouch(TouchPhase::Ended, pixels);
  step();
}

// Goes through the visible lists from the bottom up and takes the first whose cell for this row
// fits. A visible widget of that name inside the cell comes first, then the cell itself if it
// bears the name or the name is empty.
void Journey::tapInRow(size_t row, std::string_view name) {
  std::vector<TableView*> tables;
  collect(runningScene(), tables);
  for (TableView* table : tables) {
    if (TableCell* cell = table->cellAt(row)) {
      if (auto* widget = cell->findOptional<Widget>(name); widget && widget->visibleInTree()) {
        return tap(widget);
      }
      if (cell->name() == name || name.empty()) return tap(cell);
    }
  }
  ADD_FAILURE() << "no list shows \"" << name << "\" in row " << row;
}

// The distance is in world units and is covered in eight equal moves, one a frame: for dx = 80
// they lie 10, 20 and so on up to 80 from the start. It does not settle first or check what lies
// under the touch.
void Journey::drag(std::string_view name, float dx, float dy) {
  Widget* widget = find(name);
  ASSERT_NE(widget, nullptr) << "no visible widget \"" << name << "\"";
  auto& director = Director::instance();
  const Vec2 from = widget->worldBounds().center();
  constexpr int kSteps = 8;
  director.injectTouch(TouchPhase::Began, director.worldToWindow(from));
  for (int i = 1; i <= kSteps; ++i) {
    const Vec2 at{from.x + dx * static_cast<float>(i) / kSteps,
                  from.y + dy * static_cast<float>(i) / kSteps};
    director.injectTouch(TouchPhase::Moved, director.worldToWindow(at));
    step();
  }
  director.injectTouch(TouchPhase::Ended, director.worldToWindow({from.x + dx, from.y + dy}));
  step();
}

void Journey::type(std::string_view field, const std::string& text) {
  settle();
  auto* input = dynamic_cast<TextField*>(find(field));
  ASSERT_NE(input, nullptr) << "no visible text field \"" << field << "\"";
  tap(input);
  // The injected text names no field, so the field must hold the focus first, or the text would
  // not go where the test means it to.
  ASSERT_TRUE(input->focused()) << "\"" << field << "\" did not take the keyboard";
  Director::instance().injectText(text);
  step();
}

std::string Journey::textOf(std::string_view name) const {
  // A missing widget gives null, which fails all three casts, so it ends in the same failure as a
  // widget without text.
  Widget* widget = find(name);
  if (auto* text = dynamic_cast<Text*>(widget)) return text->text();
  if (auto* button = dynamic_cast<Button*>(widget)) return button->title();
  if (auto* field = dynamic_cast<TextField*>(widget)) return field->text();
  ADD_FAILURE() << "no visible text \"" << name << "\"";
  return {};
}

void Journey::screenshot(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  EXPECT_TRUE(Director::instance().screenshot(file)) << file;
}

std::vector<Color> Journey::drawnIn(const Rect& world) {
  const DrawnFrame drawn = drawNextFrame();
  const int width = drawn.width;
  const int height = drawn.height;
  const std::vector<uint32_t>& frame = drawn.argb;
  Director& director = Director::instance();
  const Vec2 a = director.worldToWindow({world.left(), world.top()});
  const Vec2 b = director.worldToWindow({world.right(), world.bottom()});
  // Positions are cut to whole pixels and held inside the frame, so the index below stays in range
  // even when the rectangle reaches past the edge.
  const auto column = [width](float x) { return std::clamp(static_cast<int>(x), 0, width - 1); };
  const auto row = [height](float y) { return std::clamp(static_cast<int>(y), 0, height - 1); };
  std::vector<Color> colours;
  // World and window may count height in opposite directions, so the smaller and larger ends are
  // sorted out here. Both ends are included: from 10.2 to 12.7 gives columns 10, 11 and 12.
  for (int y = row(std::min(a.y, b.y)); y <= row(std::max(a.y, b.y)); ++y) {
    for (int x = column(std::min(a.x, b.x)); x <= column(std::max(a.x, b.x)); ++x) {
      const uint32_t argb =
          frame[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      // The casts keep the low byte of each shift: 0xFF336699 gives red 0x33, green 0x66 and blue
      // 0x99. The alpha is set to 255 whatever was read.
      colours.push_back({static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                         static_cast<uint8_t>(argb), 255});
    }
  }
  return colours;
}

AppBase& Journey::app() const {
  return *host_->app();
}

int Journey::quitRequests() const {
  return host_->quitRequests();
}

std::filesystem::path Journey::cachesFolder() const {
  return context_->cachesFolder();
}

Account& Journey::account() const {
  return context_->account();
}

// Runs the query on the realm's own store and returns the first column of the first row. The query
// must take the player's guid as its one parameter. Without a row the result is 0, the same as a
// stored 0.
int64_t Journey::stored(std::string_view sql) {
  int64_t value = 0;
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare(sql);
    st.with(guid);
    if (st.step()) value = st.integer(0);
  });
  return value;
}

int64_t Journey::savedRole(std::string_view column) {
  // SQL cannot bind a column name as a parameter, so it is joined into the text, while the guid
  // stays bound.
  return stored("SELECT " + std::string(column) + " FROM roles WHERE guid = ?");
}

// Gives an empty string when the role has no row.
std::string Journey::savedRoleText(std::string_view column) {
  std::string value;
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT " + std::string(column) + " FROM roles WHERE guid = ?");
    st.with(guid);
    if (st.step()) value = st.text(0);
  });
  return value;
}

int64_t Journey::savedItem(int itemId) {
  int64_t amount = 0;
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT amount FROM items WHERE guid = ? AND item_id = ?");
    st.with(guid, int64_t{itemId});
    if (st.step()) amount = st.integer(0);
  });
  return amount;
}

// Sets the amount rather than adding to it: with 5 held, giving 3 leaves 3. The old row is deleted
// and the new one inserted in the same transact() call. The game knows nothing of this change, so
// its items are loaded again afterwards.
void Journey::giveItem(int itemId, int64_t amount) {
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("DELETE FROM items WHERE guid = ? AND item_id = ?")
        .with(guid, int64_t{itemId})
        .run();
    context.store.prepare("INSERT INTO items (guid, item_id, amount) VALUES (?, ?, ?)")
        .with(guid, int64_t{itemId}, amount)
        .run();
  });
  reloadItems();
}

void Journey::reloadItems() {
  reload<ItemProxy, ItemGetListSuccess>("the items loaded");
}

Role& Journey::role() const {
  return context_->role();
}

}  // namespace hm::test
