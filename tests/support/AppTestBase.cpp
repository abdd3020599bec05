/*
 * Runs the application on an offscreen director, a frame at a time, and touches widgets through
 * the director's own hit test. The constructor opens the game over the fixture's folder, clock,
 * transport and HTTP client, keeps the parts it gets back and wraps them in a host; start() then
 * launches that host. Lookups walk the running scene and do not return a screen that is closing.
 */
#include "support/AppTestBase.h"

#include "app/frame/GameApp.h"
#include "app/frame/ViewBase.h"
#include "engine/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "net/HttpClient.h"
#include "support/OffscreenGame.h"

namespace hm::test {

namespace {

ViewBase* findScreen(Node& node, std::string_view name) {
  for (const auto& child : node.children()) {
    if (auto* view = dynamic_cast<ViewBase*>(child.get());
        view && view->getName() == name && !view->closing()) {
      return view;
    }
    if (ViewBase* found = findScreen(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

AppTestBase::AppTestBase() {
  Director::create({.offscreen = true});
  auto game = OffscreenGame::open(dir_.path(), clock_, transport_, http_);
  bridge_ = game.bridge;
  platform_ = std::move(game.platform);
  context_ = std::move(game.context);
  host_ = std::make_unique<AppHost>(*context_, &GameApp::make);
}

// The host goes while the director still exists. The context and the platform are members, so they
// outlive this body.
AppTestBase::~AppTestBase() {
  host_.reset();
  Director::destroy();
}

// Replaces the host built by the constructor, so it belongs before start(). The lambda holds its
// own copy of the configurations, so the caller's may go out of scope.
void AppTestBase::useConfigs(const AppConfigs& configs) {
  host_ = std::make_unique<AppHost>(*context_, [configs](AppContext& context, AppHost& host) {
    return AppBase::create<GameApp>(context, host, configs);
  });
}

void AppTestBase::start() {
  host_->start();
  step();
}

void AppTestBase::step(int frames) {
  for (int i = 0; i < frames; ++i) Director::instance().step();
}

ViewBase* AppTestBase::screen(std::string_view name) const {
  Scene* scene = Director::instance().scene();
  return scene ? findScreen(*scene, name) : nullptr;
}

int AppTestBase::alertsShowing(const std::string& text) const {
  Scene* scene = Director::instance().scene();
  if (!scene) return 0;
  int count = 0;
  for (const auto& child : scene->children()) {
    auto* view = dynamic_cast<ViewBase*>(child.get());
    if (view && view->getName() == "AlertView" && !view->closing() &&
        view->widget<Text>("lblText")->text() == text) {
      ++count;
    }
  }
  return count;
}

void AppTestBase::tap(Widget* widget) {
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->visibleInTree()) << widget->name() << " is hidden";
  auto& director = Director::instance();
  const Vec2 middle = widget->worldBounds().center();
  // A touch may land on a child of the widget, such as its label; that counts as the widget, while
  // any other target means it is covered.
  Node* target = director.touchTargetAt(middle);
  ASSERT_TRUE(target == widget || (target && widget->isAncestorOf(target)))
      << widget->name() << " is covered by " << (target ? target->name() : "nothing");
  const Vec2 pixels = director.worldToWindow(middle);
  director.injectTouch(TouchPhase::Began, pixels);
  director.injectTouch(TouchPhase::Ended, pixels);
  step();
}

void AppTestBase::tap(std::string_view screenName, std::string_view widgetName) {
  ViewBase* view = screen(screenName);
  ASSERT_NE(view, nullptr) << screenName << " is not open";
  tap(view->optionalWidget<Widget>(widgetName));
}

}  // namespace hm::test
