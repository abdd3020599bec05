/*
 * Moves one content widget inside a window; the scroll offset is that widget's position. Touches
 * on the view and those intercepted from children meet in handleTouch(), which drags the content
 * directly and, on release, may start a fling or an eased move. step() carries either on at each
 * update. The view's own moves go through placeContent(), which shows the bar and calls the scroll
 * callbacks, and settle() reports the end of a movement once. Finger, fling and easing share one
 * Motion, so starting one has to stop the others.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Tint.h"

namespace hm {
namespace {

constexpr float kDragThreshold = 8;      // points a finger moves before it drags
constexpr float kDecay = 4;              // a fling loses e^-4 of its speed each second
constexpr float kStopSpeed = 8;          // points per second under which a fling stops
constexpr float kEdgeResistance = 0.4f;  // share of the finger's move past an edge
constexpr double kSpringSeconds = 0.25;
constexpr float kWheelPoints = 48;
constexpr double kBarFadeAfter = 0.6;
constexpr float kBarWidth = 4;
constexpr Color kBarColor{60, 40, 28, 160};

// The widget the scroll view moves; it is the parent of everything scrolled.
class ScrollContent : public Widget {
 protected:
  std::unique_ptr<Node> cloneSelf() const override {
    auto copy = std::make_unique<ScrollContent>();
    copyWidgetStateTo(*copy);
    return copy;
  }
};

// The position indicator, drawn over the content.
class ScrollBar : public Node {
 public:
  Rect vertical;
  Rect horizontal;
  void draw(Renderer& renderer, const DrawState& state) override {
    const Color color = modulate(kBarColor, state.color);
    if (vertical.height > 0) renderer.fillRect(vertical, state.world, color);
    if (horizontal.width > 0) renderer.fillRect(horizontal, state.world, color);
  }

 protected:
  std::unique_ptr<Node> cloneSelf() const override {
    auto copy = std::make_unique<ScrollBar>();
    copyNodeStateTo(*copy);
    return copy;
  }
};

// The view stores no pointers to its content or bar; it looks them up here by type among its
// direct children. The result is null until they are made, and the node keeps ownership.
template <class T>
T* childOfType(const Node& node) {
  for (const auto& c : node.children()) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

double now() {
  return Director::exists() ? Director::instance().scheduler().now() : 0;
}

}  // namespace

struct ScrollView::Motion {
  // The finger.
  bool tracking = false;
  bool dragging = false;
  int finger = 0;
  Vec2 start;
  Vec2 last;
  std::deque<std::pair<double, Vec2>> samples;
  // The child the touch began on, or null for the view itself. It may be destroyed during the
  // touch, so senderAlive is asked before it is used later.
  Widget* sender = nullptr;
  LifetimeWatch senderAlive;
  // A fling.
  Vec2 velocity;
  // An eased move.
  bool tweening = false;
  Vec2 from;
  Vec2 to;
  double elapsed = 0;
  double duration = 0;
  // The bar.
  double restingFor = 0;
  bool moved = false;
};

ScrollView::ScrollView() : motion_(std::make_unique<Motion>()) {
  setTouchEnabled(true);
  touch().wheel = [this](float lines) {
    if (!enabledInTree()) return false;
    Vec2 by{0, 0};
    if (direction_ == ScrollDirection::Horizontal) {
      by.x = lines * kWheelPoints;
    } else {
      by.y = -lines * kWheelPoints;
    }
    // The result says whether the content moved: at an edge the clamped offset stays the same and
    // the handler returns false. One line at offset.y -100 gives -148, towards the top.
    const Vec2 before = offset();
    stopScrolling();
    setOffset(before + by);
    return !(offset() == before);
  };
  onUpdate([this](double dt) { step(dt); });
}

ScrollView::~ScrollView() = default;

void ScrollView::setDirection(ScrollDirection direction) {
  direction_ = direction;
  setOffset(offset());
}

Widget& ScrollView::content() {
  if (auto* existing = childOfType<ScrollContent>(*this)) return *existing;
  auto* created = addChild(std::make_unique<ScrollContent>());
  created->setContentSize(contentSize());
  created->setPosition(0, 0);
  return *created;
}

void ScrollView::setInnerSize(Size size) {
  Widget& inner = content();
  const Size view = contentSize();
  const Size fitted{std::max(size.width, view.width), std::max(size.height, view.height)};
  // With a window of 100 and content growing from 100 to 300, growth is 200 and y goes from 0 to
  // -200, so the top edge stays at 100.
  const float growth = fitted.height - inner.contentSize().height;
  const Vec2 before = inner.position();
  inner.setContentSize(fitted);
  // Keep the top edge where it was, as lists grow downwards.
  placeContent(clampOffset({before.x, before.y - growth}));
  updateBar();
}

Size ScrollView::innerSize() const {
  auto* inner = childOfType<ScrollContent>(*this);
  return inner ? inner->contentSize() : contentSize();
}

void ScrollView::setContentSize(Size size) {
  const Size before = contentSize();
  Widget::setContentSize(size);
  if (size == before) return;
  Widget& inner = content();
  const Size wanted = inner.contentSize();
  const Vec2 at = inner.position();
  // The content grows with the window but does not shrink with it. Its top edge keeps its distance
  // from the window's top: content of 300 at -200 goes to -160 when the window grows from 100 to
  // 140.
  inner.setContentSize({std::max(wanted.width, size.width), std::max(wanted.height, size.height)});
  placeContent(clampOffset({at.x, at.y + (size.height - before.height)}));
  updateBar();
}

Vec2 ScrollView::offset() const {
  auto* inner = childOfType<ScrollContent>(*this);
  return inner ? inner->position() : Vec2{};
}

Vec2 ScrollView::minOffset() const {
  const Size view = contentSize();
  const Size inner = innerSize();
  // Content no larger than the window gives 0, which leaves nothing to scroll. The result is never
  // above 0, as std::clamp in clampOffset() requires.
  return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::axisMask() const {
  switch (direction_) {
    case ScrollDirection::Vertical:
      return {0, 1};
    case ScrollDirection::Horizontal:
      return {1, 0};
    case ScrollDirection::Both:
      break;
  }
  return {1, 1};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
  const Vec2 low = minOffset();
  return {std::clamp(offset.x, low.x, 0.f), std::clamp(offset.y, low.y, 0.f)};
}

void ScrollView::placeContent(Vec2 offset) {
  Widget& inner = content();
  // An unchanged offset stops here, so the callbacks run only on real moves, and a callback that
  // sets the same offset again does not recurse.
  if (inner.position() == offset) return;
  inner.setPosition(offset);
  motion_->moved = true;
  motion_->restingFor = 0;
  showBar();
  offsetChanged();
  if (scrollFn_) scrollFn_(*this);
}

void ScrollView::setOffset(Vec2 target, double seconds) {
  target = clampOffset(target);
  Motion& m = *motion_;
  m.velocity = {};
  if (seconds <= 0) {
    m.tweening = false;
    placeContent(target);
    settle();
    return;
  }
  m.tweening = true;
  // The move starts from the offset as it stands, even past an edge, which is how the content
  // springs back. seconds is above 0 here, so step() can divide by the duration.
  m.from = offset();
  m.to = target;
  m.elapsed = 0;
  m.duration = seconds;
}

void ScrollView::scrollToPercentVertical(float percent, double seconds) {
  const float p = std::clamp(percent, 0.f, 100.f) / 100;
  // The top is at minOffset().y: when that is -200, 0 percent gives -200, 25 gives -150 and 100
  // gives 0.
  setOffset({offset().x, minOffset().y * (1 - p)}, seconds);
}

void ScrollView::scrollToPercentHorizontal(float percent, double seconds) {
  const float p = std::clamp(percent, 0.f, 100.f) / 100;
  setOffset({minOffset().x * p, offset().y}, seconds);
}

// Does not call settle(), so after a stopped move the end callback waits for a later one.
void ScrollView::stopScrolling() {
  motion_->velocity = {};
  motion_->tweening = false;
}

bool ScrollView::scrolling() const {
  const Motion& m = *motion_;
  return m.dragging || m.tweening || m.velocity.length() > 0;
}

void ScrollView::setBarVisible(bool visible) {
  barVisible_ = visible;
  if (auto* bar = childOfType<ScrollBar>(*this)) bar->setVisible(visible);
}

// ---- Touch ----

void ScrollView::touchBegan(const Touch& t) {
  handleTouch(TouchPhase::Began, t, nullptr);
}
void ScrollView::touchMoved(const Touch& t) {
  handleTouch(TouchPhase::Moved, t, nullptr);
}
void ScrollView::touchEnded(const Touch& t) {
  handleTouch(TouchPhase::Ended, t, nullptr);
}
void ScrollView::touchCancelled(const Touch& t) {
  handleTouch(TouchPhase::Cancelled, t, nullptr);
}

void ScrollView::interceptChildTouch(TouchPhase phase, const Touch& touch, Widget& sender) {
  if (!enabledInTree()) return;
  handleTouch(phase, touch, &sender);
}

void ScrollView::handleTouch(TouchPhase phase, const Touch& touch, Widget* sender) {
  Motion& m = *motion_;
  if (phase == TouchPhase::Began) {
    if (m.tracking) return;  // one finger scrolls
    m.tracking = true;
    m.dragging = false;
    m.finger = touch.id;
    m.start = m.last = touch.world;
    m.samples = {{now(), touch.world}};
    m.sender = sender;
    m.senderAlive = sender ? LifetimeWatch(sender->lifetime()) : LifetimeWatch();
    // Read before stopScrolling() clears the motion and after dragging is reset, so it is true
    // only for a fling or an eased move.
    const bool wasMoving = scrolling();
    stopScrolling();
    // A finger that stops a moving list only stops it: the touch is no tap.
    if (wasMoving) {
      m.dragging = true;
      if (sender) sender->cancelTouch();
    }
    if (!sender && !wasMoving) pressStarted(touch.world);
    return;
  }
  if (!m.tracking || touch.id != m.finger) return;
  const Vec2 mask = axisMask();
  if (phase == TouchPhase::Moved) {
    const Vec2 travelled = touch.world - m.start;
    if (!m.dragging && Vec2{travelled.x * mask.x, travelled.y * mask.y}.length() > kDragThreshold) {
      m.dragging = true;
      if (m.sender && m.senderAlive.alive()) m.sender->cancelTouch();
      dragStarted();
    }
    if (m.dragging) {
      // The step is measured from the last position, not from the start, so the content does not
      // jump by the threshold when a drag begins.
      Vec2 delta = touch.world - m.last;
      delta = {delta.x * mask.x, delta.y * mask.y};
      Vec2 next = offset() + delta;
      const Vec2 clamped = clampOffset(next);
      if (bounce_) {
        // Past an edge the content follows the finger only part of the way.
        if (next.x != clamped.x) next.x = offset().x + delta.x * kEdgeResistance;
        if (next.y != clamped.y) next.y = offset().y + delta.y * kEdgeResistance;
      } else {
        next = clamped;
      }
      placeContent(next);
    }
    m.last = touch.world;
    m.samples.emplace_back(now(), touch.world);
    // Keeps about the last tenth of a second, and at least two samples, so the release speed comes
    // from the finger's latest movement and not from the whole drag.
    while (m.samples.size() > 2 && m.samples.back().first - m.samples.front().first > 0.1) {
      m.samples.pop_front();
    }
    return;
  }
  // Ended or cancelled.
  m.tracking = false;
  const bool dragged = m.dragging;
  m.dragging = false;
  if (!dragged && phase == TouchPhase::Ended && !m.sender) tapped(touch.world);
  pressEnded();
  if (!dragged) {
    if (!(clampOffset(offset()) == offset())) setOffset(clampOffset(offset()), kSpringSeconds);
    return;
  }
  Vec2 velocity;
  if (phase == TouchPhase::Ended && m.samples.size() >= 2) {
    const auto& [t0, p0] = m.samples.front();
    // The time runs to the release, not to the last sample, so a finger that rests before lifting
    // slows the fling: 30 points over 0.3 seconds give 100 points per second.
    const double dt = now() - t0;
    if (dt > 0) velocity = (touch.world - p0) * static_cast<float>(1 / dt);
  }
  velocity = {velocity.x * mask.x, velocity.y * mask.y};
  // A speed that decays as e^-4t covers a quarter of its starting value in distance: 400 points
  // per second end about 100 points further on.
  const Vec2 projected = offset() + velocity * (1 / kDecay);
  const Vec2 rest = restingOffset(projected);
  // An override of restingOffset() that picks another place wins over the fling. The default
  // returns the projection itself, so the two are equal and the fling may run.
  if (!(rest == projected)) {
    setOffset(rest, kSpringSeconds + 0.05);
  } else if (velocity.length() > kStopSpeed) {
    m.velocity = velocity;
  } else if (!(clampOffset(offset()) == offset())) {
    setOffset(clampOffset(offset()), kSpringSeconds);
  } else {
    settle();
  }
}

// ---- Motion ----

void ScrollView::step(double dt) {
  Motion& m = *motion_;
  if (m.tweening) {
    m.elapsed += dt;
    const float t = static_cast<float>(std::min(1.0, m.elapsed / m.duration));
    // Cubic ease-out: halfway through the time, 1 - 0.125 = 0.875 of the way is done. t is capped
    // at 1, so a late update cannot overshoot.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    placeContent(m.from + (m.to - m.from) * eased);
    if (t >= 1) {
      m.tweening = false;
      settle();
    }
  } else if (m.velocity.length() > 0) {
    const Vec2 next = offset() + m.velocity * static_cast<float>(dt);
    const Vec2 clamped = clampOffset(next);
    const bool outside = !(next == clamped);
    if (outside && !bounce_) {
      placeContent(clamped);
      m.velocity = {};
    } else {
      placeContent(next);
      // Past an edge the fling is braked hard, then springs back.
      const float decay = outside ? kDecay * 6 : kDecay;
      // The exponential of dt makes the braking the same at any update rate: two steps of 0.01
      // slow the fling as much as one of 0.02.
      m.velocity = m.velocity * std::exp(-decay * static_cast<float>(dt));
      if (m.velocity.length() < kStopSpeed) m.velocity = {};
    }
    if (m.velocity.length() == 0) {
      if (!(clampOffset(offset()) == offset())) {
        setOffset(clampOffset(offset()), kSpringSeconds);
      } else {
        settle();
      }
    }
  } else if (!m.dragging) {
    m.restingFor += dt;
    if (m.restingFor >= kBarFadeAfter) {
      if (auto* bar = childOfType<ScrollBar>(*this); bar && bar->opacity() > 0) {
        // Each update takes 40 off, so 255 is gone after seven. The subtraction is done in int and
        // held at 0, or the last step from 15 would wrap around.
        bar->setOpacity(static_cast<uint8_t>(std::max(0, bar->opacity() - 40)));
      }
    }
  }
}

void ScrollView::settle() {
  if (!motion_->moved) return;
  motion_->moved = false;
  if (scrollEndedFn_) scrollEndedFn_(*this);
}

void ScrollView::showBar() {
  if (!barVisible_) return;
  auto* bar = childOfType<ScrollBar>(*this);
  if (!bar) bar = addChild(std::make_unique<ScrollBar>(), 1000);
  bar->setOpacity(255);
  updateBar();
}

void ScrollView::updateBar() {
  auto* bar = childOfType<ScrollBar>(*this);
  if (!bar) return;
  const Size view = contentSize();
  const Size inner = innerSize();
  const Vec2 at = offset();
  bar->setContentSize(view);
  bar->vertical = bar->horizontal = {};
  if (direction_ != ScrollDirection::Horizontal && inner.height > view.height) {
    // The length shows the visible share of the content, but is at least 20: a window of 100 over
    // content of 400 gives 25, leaving 75 to travel. At the top, offset -300, share is 1 and the
    // bar stands at 75. The clamp on share holds the bar in place while the content is past an
    // edge.
    const float length = std::max(20.f, view.height * view.height / inner.height);
    const float travel = view.height - length;
    const float share = std::clamp(-at.y / (inner.height - view.height), 0.f, 1.f);
    bar->vertical = {view.width - kBarWidth - 2, share * travel, kBarWidth, length};
  }
  if (direction_ != ScrollDirection::Vertical && inner.width > view.width) {
    const float length = std::max(20.f, view.width * view.width / inner.width);
    const float travel = view.width - length;
    const float share = std::clamp(-at.x / (inner.width - view.width), 0.f, 1.f);
    bar->horizontal = {share * travel, 2, length, kBarWidth};
  }
  markDirty();
}

// ---- Copies ----

std::unique_ptr<Node> ScrollView::cloneSelf() const {
  auto copy = std::make_unique<ScrollView>();
  copyScrollStateTo(*copy);
  return copy;
}

// Copies settings only. Finger and motion state are left out, and so are the onScroll and
// onScrollEnded callbacks, which have to be set again on the copy.
void ScrollView::copyScrollStateTo(ScrollView& other) const {
  copyWidgetStateTo(other);
  other.direction_ = direction_;
  other.bounce_ = bounce_;
  other.clipping_ = clipping_;
  other.barVisible_ = barVisible_;
}

}  // namespace hm
