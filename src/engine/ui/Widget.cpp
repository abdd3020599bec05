/*
 * Turns raw touches into presses, taps and long presses, and keeps widgets placed against their
 * parents. The touch handler's callbacks lead into route(), which updates the touch state, calls
 * the virtual hooks before the user's callbacks, and then passes the phase to an enclosing
 * interceptor. A cancelled touch stays held but ignored until the finger lifts. Layout runs
 * downwards: applyLayout() sets a size, and a changed size lays out the child widgets in turn.
 */
#include "engine/ui/Widget.h"

#include <cxxabi.h>

#include <cstdlib>

#include "base/Log.h"
#include "engine/Director.h"

namespace hm {
namespace {

// "hm::Button" → "Button", for messages a person reads.
std::string readableType(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, hence the free below; on failure the mangled
  // name is used.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  if (name.rfind("hm::", 0) == 0) name = name.substr(4);
  return name;
}

std::function<void(Widget&)>& anyTouchBegan() {
  static std::function<void(Widget&)> observer;
  return observer;
}

}  // namespace

void Widget::onAnyTouchBegan(std::function<void(Widget&)> fn) {
  anyTouchBegan() = std::move(fn);
}

Widget::Widget() = default;

// Listeners die with the widget's lifetime; nothing to undo here.
Widget::~Widget() = default;

// ---- Touch ----

void Widget::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (touchHandler()) touch().enabled = touchEnabled_ && enabled_;
  // Cancels first, so that enabledChanged() runs with the touch already given up.
  if (!enabled_ && touching_) cancelTouch();
  enabledChanged();
  markDirty();
}

// One disabled widget anywhere above is enough to answer false; plain nodes on the way are passed
// over.
bool Widget::enabledInTree() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (const auto* w = dynamic_cast<const Widget*>(n); w && !w->enabled_) return false;
  }
  return true;
}

void Widget::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (enabled) {
    installTouchHandler();
  } else if (touchHandler()) {
    touch().enabled = false;
  }
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (touchHandler()) touch().swallow = swallow;
}

bool Widget::hitTest(Vec2 world) const {
  if (!hitArea_) return Node::hitTest(world);
  return hitArea_->contains(toLocal(world));
}

// An empty function removes the callback but leaves the widget touch-enabled, since it may still
// have to block what lies below.
void Widget::onTouch(std::function<void(Widget&, TouchPhase)> fn) {
  touchFn_ = std::move(fn);
  if (touchFn_ && !touchEnabled_) setTouchEnabled(true);
}

void Widget::onTap(std::function<void()> fn) {
  tapFn_ = std::move(fn);
  if (tapFn_ && !touchEnabled_) setTouchEnabled(true);
}

void Widget::onPress(std::function<void(bool)> fn) {
  pressFn_ = std::move(fn);
  if (pressFn_ && !touchEnabled_) setTouchEnabled(true);
}

void Widget::onLongPress(std::function<void()> fn, double seconds) {
  longPressFn_ = std::move(fn);
  longPressSeconds_ = seconds;
  if (longPressFn_ && !touchEnabled_) setTouchEnabled(true);
}

void Widget::installTouchHandler() {
  TouchHandler& handler = touch();
  handler.enabled = touchEnabled_ && enabled_;
  handler.swallow = swallow_;
  handler.wouldClaim = [this](const Touch& t) { return claims(t); };
  // The claim is checked again here, because wouldClaim only asks and reserves nothing.
  handler.began = [this](const Touch& t) {
    if (!claims(t)) return false;
    route(TouchPhase::Began, t);
    return true;
  };
  handler.moved = [this](const Touch& t) { route(TouchPhase::Moved, t); };
  handler.ended = [this](const Touch& t) { route(TouchPhase::Ended, t); };
  handler.cancelled = [this](const Touch& t) { route(TouchPhase::Cancelled, t); };
}

// A widget follows one finger at a time; a second one passes by.
bool Widget::claims(const Touch& touch) const {
  return !touching_ && enabledInTree() && visibleInTree() && acceptsTouch(touch) &&
         (!filter_ || filter_(touch));
}

bool Widget::acceptsTouch(const Touch&) const {
  return true;
}

void Widget::touchBegan(const Touch&) {
  setPressed(true);
}

void Widget::touchMoved(const Touch& touch) {
  // Sliding off a widget lifts its press; sliding back on restores it.
  setPressed(hitTest(touch.world));
}

void Widget::touchEnded(const Touch&) {
  setPressed(false);
}

void Widget::touchCancelled(const Touch&) {
  setPressed(false);
}

void Widget::route(TouchPhase phase, const Touch& touch) {
  touch_ = touch;
  // Callbacks may destroy the widget, for instance a tap that closes its screen; this watch
  // outlives it on the stack and tells whether members may still be touched.
  const LifetimeWatch alive(lifetime());
  switch (phase) {
    case TouchPhase::Began:
      touching_ = true;
      ignoringTouch_ = false;
      longPressed_ = false;
      if (anyTouchBegan()) anyTouchBegan()(*this);
      if (!alive.alive()) return;
      touchBegan(touch);
      if (touchFn_) touchFn_(*this, phase);
      if (longPressFn_ && alive.alive()) {
        longPressTimer_ = after(longPressSeconds_, [this] {
          longPressTimer_ = 0;
          // Sliding off the widget or losing the touch to a scroll view before the time is up
          // voids the long press.
          if (!touching_ || ignoringTouch_ || !pressed_) return;
          // Set before the callback, so the Ended that follows is not counted as a tap.
          longPressed_ = true;
          longPressFn_();
        });
      }
      break;
    case TouchPhase::Moved:
      // Leaves the switch, not the function: propagate() still runs, so a scroll view that
      // cancelled this press goes on hearing the drag.
      if (ignoringTouch_) break;
      touchMoved(touch);
      if (touchFn_) touchFn_(*this, phase);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      touching_ = false;
      if (longPressTimer_) cancelTimer(longPressTimer_);
      longPressTimer_ = 0;
      if (ignoringTouch_) break;
      // Worked out before touchEnded(), which clears pressed_. A finger that lifts after sliding
      // off has pressed_ false already and makes no tap.
      const bool tapped = phase == TouchPhase::Ended && pressed_ && !longPressed_;
      if (phase == TouchPhase::Ended) {
        touchEnded(touch);
      } else {
        touchCancelled(touch);
      }
      if (touchFn_) touchFn_(*this, phase);
      if (tapped && tapFn_ && alive.alive()) tapFn_();
      break;
    }
  }
  if (alive.alive()) propagate(phase, touch);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) ignoringTouch_ = false;
}

// touching_ stays true, so claims() turns other fingers away until this one lifts. Setting
// ignoringTouch_ first makes a second call, even from inside the callbacks, do nothing.
void Widget::cancelTouch() {
  if (!touching_ || ignoringTouch_) return;
  ignoringTouch_ = true;
  if (longPressTimer_) cancelTimer(longPressTimer_);
  longPressTimer_ = 0;
  Touch cancelled = touch_;
  cancelled.phase = TouchPhase::Cancelled;
  touchCancelled(cancelled);
  if (touchFn_) touchFn_(*this, TouchPhase::Cancelled);
}

// The nearest intercepting ancestor alone is told; those further out hear nothing from here.
void Widget::propagate(TouchPhase phase, const Touch& touch) {
  if (!propagate_) return;
  for (Node* n = parent(); n; n = n->parent()) {
    auto* w = dynamic_cast<Widget*>(n);
    if (w && w->interceptsChildTouches()) {
      w->interceptChildTouch(phase, touch, *this);
      return;
    }
  }
}

void Widget::setPressed(bool pressed) {
  // Moves call this again and again; the check lets pressFn_ hear only real changes, as when the
  // finger crosses the edge.
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  pressedChanged();
  if (pressFn_) pressFn_(pressed);
  markDirty();
}

// ---- Layout ----

void Widget::setLayoutParams(const LayoutParams& params) {
  layout_ = params;
  applyLayout();
}

// A widget parent is the reference even at zero size, while a plain node counts only if it has a
// width. Otherwise the visible area stands in, so a widget under an unsized grouping node is laid
// out against the screen.
void Widget::applyLayout() {
  if (layout_.empty()) return;
  Size reference;
  const Node* p = parent();
  if (p && (dynamic_cast<const Widget*>(p) || p->contentSize().width > 0)) {
    reference = p->contentSize();
  } else if (Director::exists()) {
    reference = Director::instance().visibleSize();
  }
  const Placement placed =
      placeInParent(layout_, reference, position(), contentSize(), anchor(), {scaleX(), scaleY()});
  setPosition(placed.position);
  setContentSize(placed.size);
}

void Widget::contentResized() {
  // Without a parent there is nothing to stand against yet; onEnter() applies the rules later.
  if (!layout_.empty() && parent()) applyLayout();
}

void Widget::layoutChildren() {
  for (const auto& child : children()) {
    if (auto* w = dynamic_cast<Widget*>(child.get())) w->applyLayout();
  }
}

void Widget::setContentSize(Size size) {
  // Stops the cascade: when a layout pass leaves a size as it was, the widgets inside are not laid
  // out again.
  if (size == contentSize()) return;
  Node::setContentSize(size);
  layoutChildren();
}

void Widget::onEnter() {
  Node::onEnter();
  applyLayout();
  // A widget placed straight on a scene or a plain node follows the visible area itself;
  // widgets inside it follow their parents.
  if (!dynamic_cast<const Widget*>(parent()) && !layout_.empty() && !visibleAreaListener_) {
    // A nonzero id marks the listener as installed, so it is not added twice; onExit() removes it
    // and resets the id.
    visibleAreaListener_ = Director::instance().events().on<VisibleAreaChanged>(
        lifetime(), [this](const VisibleAreaChanged&) { applyLayout(); });
  }
}

void Widget::onExit() {
  // The Director may be closing down (its scene exits as it goes).
  if (visibleAreaListener_ && Director::exists()) {
    Director::instance().events().remove(visibleAreaListener_);
  }
  visibleAreaListener_ = 0;
  if (touching_) cancelTouch();
  // The finger's end may not reach a widget that has left the scene; without this reset it would
  // refuse every touch after coming back.
  touching_ = false;
  setPressed(false);
  Node::onExit();
}

// ---- Lookup ----

std::string Widget::layoutName() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (const auto* w = dynamic_cast<const Widget*>(n); w && !w->layoutName_.empty()) {
      return w->layoutName_;
    }
  }
  return "(built in code)";
}

void Widget::reportMissing(std::string_view name, Node* found, const char* wanted,
                           std::unique_ptr<Node> standIn) {
  const std::string type = readableType(wanted);
  std::string message = "layout \"" + layoutName() + "\": ";
  if (found) {
    message += "widget \"" + std::string(name) + "\" is a " + readableType(typeid(*found).name()) +
               ", not a " + type;
  } else {
    message += "no widget \"" + std::string(name) + "\" (" + type + ")";
  }
  logError("layout", message);
  standIn->setName(std::string(name));
  standIns_.push_back(std::move(standIn));
}

// ---- Copies ----

std::unique_ptr<Widget> Widget::cloneWidget() const {
  std::unique_ptr<Node> copy = clone();
  // Holds only while cloneSelf() of every widget class returns a Widget; an override must keep to
  // that.
  return std::unique_ptr<Widget>(static_cast<Widget*>(copy.release()));
}

std::unique_ptr<Node> Widget::cloneSelf() const {
  auto copy = std::make_unique<Widget>();
  copyWidgetStateTo(*copy);
  return copy;
}

void Widget::copyWidgetStateTo(Widget& other) const {
  copyNodeStateTo(other);
  other.enabled_ = enabled_;
  other.swallow_ = swallow_;
  other.propagate_ = propagate_;
  other.hitArea_ = hitArea_;
  other.layout_ = layout_;
  other.layoutName_ = layoutName_;
  // Comes last because it may install the touch handler, which reads the enabled_ and swallow_
  // values copied above.
  other.setTouchEnabled(touchEnabled_);
}

}  // namespace hm
