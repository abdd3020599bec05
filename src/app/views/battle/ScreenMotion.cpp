#include "app/views/battle/ScreenMotion.h"

#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutParams.h"
#include "engine/ui/Widget.h"

namespace hm {

namespace {

constexpr float kShakeEase = 0.2f;
constexpr float kZoomEase = 0.8f;

}  // namespace

bool ScreenMotion::idle() const {
  return !shaking_ && !zooming_ && sway_ == Vec2{};
}

Vec2 ScreenMotion::rest() const {
  return restPlace().position;
}

Placement ScreenMotion::restPlace() const {
  const auto* widget = dynamic_cast<const Widget*>(&field_);
  if (!widget || widget->layoutParams().empty()) {
    return {restOfPlainNode_.value_or(field_.position()), field_.contentSize()};
  }
  // As the widget lays itself out, but at scale 1: at another scale the layout keeps its
  // edges (and shrinks a stretched widget), which a zoom about a point must not.
  Size reference;
  const Node* parent = field_.parent();
  if (parent && (dynamic_cast<const Widget*>(parent) || parent->contentSize().width > 0)) {
    reference = parent->contentSize();
  } else if (Director::exists()) {
    reference = Director::instance().visibleSize();
  }
  return placeInParent(widget->layoutParams(), reference, field_.position(), field_.contentSize(),
                       field_.anchor(), {1, 1});
}

void ScreenMotion::begin() {
  if (idle()) restOfPlainNode_ = field_.position();
}

// A point q of the field at rest is drawn at rest + offsets + scale × (q − rest) once
// placed here; the focus stays where it is while the scale changes.
void ScreenMotion::place() {
  const Placement placed = restPlace();
  const Vec2 at = placed.position;
  field_.setScale(scale_);
  field_.setContentSize(placed.size);
  field_.setPosition(at + shake_ + sway_ + (focus_ - at) * (1 - scale_));
}

bool ScreenMotion::shake(const std::vector<Vec2>& offsets) {
  if (shaking_) return false;
  begin();
  shaking_ = true;
  std::vector<IntervalPtr> moves;
  Vec2 from;
  std::vector<Vec2> path = offsets;
  path.emplace_back();  // and back to where it was
  for (const Vec2 to : path) {
    moves.push_back(easeIn(tween(kShakeMove,
                                 [this, from, to](Node&, float t) {
                                   shake_ = from + (to - from) * t;
                                   place();
                                 }),
                           kShakeEase));
    from = to;
  }
  moves.push_back(call([this] {
    shaking_ = false;
    shake_ = {};
    place();
  }));
  field_.runAction(sequenceOf(std::move(moves)));
  return true;
}

bool ScreenMotion::zoom(Vec2 focus, const ZoomSpec& zoom) {
  if (zooming_) return false;
  begin();
  zooming_ = true;
  focus_ = focus;
  const auto scaleFrom = [this](float from, float to) {
    return [this, from, to](Node&, float t) {
      scale_ = from + (to - from) * t;
      place();
    };
  };
  field_.runAction(sequence(
      easeOut(tween(zoom.in / 30.0, scaleFrom(1, kZoomScale)), kZoomEase), delay(zoom.hold / 30.0),
      easeOut(tween(zoom.out / 30.0, scaleFrom(kZoomScale, 1)), kZoomEase), call([this] {
        zooming_ = false;
        scale_ = 1;
        place();
      })));
  return true;
}

void ScreenMotion::setSway(Vec2 offset) {
  begin();
  sway_ = offset;
  place();
}

}  // namespace hm
