#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace hm {

Slider::Slider() {
  setAnchor({0.5f, 0.5f});
  setTouchEnabled(true);
}

void Slider::setPictures(std::string_view track, std::string_view fill, std::string_view thumb) {
  track_.set(track);
  fill_.set(fill);
  thumb_.set(thumb);
  if (contentSize().width <= 0 && !track_.empty()) setContentSize(track_.size());
  markDirty();
}

void Slider::setRange(float minimum, float maximum) {
  minimum_ = std::min(minimum, maximum);
  maximum_ = std::max(minimum, maximum);
  setValue(value_);
}

void Slider::setValue(float value) {
  float v = std::clamp(std::isnan(value) ? minimum_ : value, minimum_, maximum_);
  if (step_ > 0)
    v = std::clamp(minimum_ + std::round((v - minimum_) / step_) * step_, minimum_, maximum_);
  if (v == value_) return;
  value_ = v;
  markDirty();
}

float Slider::fraction() const {
  return maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
}

void Slider::follow(Vec2 world) {
  const float width = contentSize().width;
  if (width <= 0) return;
  const float f = std::clamp(toLocal(world).x / width, 0.f, 1.f);
  const float before = value_;
  setValue(minimum_ + f * (maximum_ - minimum_));
  if (value_ != before && changedFn_) changedFn_(value_);
}

void Slider::touchBegan(const Touch& touch) {
  Widget::touchBegan(touch);
  follow(touch.world);
}

// The thumb follows the finger even when it strays off the track.
void Slider::touchMoved(const Touch& touch) {
  follow(touch.world);
}

void Slider::touchEnded(const Touch& touch) {
  Widget::touchEnded(touch);
  if (releasedFn_) releasedFn_(value_);
}

void Slider::touchCancelled(const Touch& touch) {
  Widget::touchCancelled(touch);
  if (releasedFn_) releasedFn_(value_);
}

void Slider::draw(Renderer& renderer, const DrawState& state) {
  const Rect box = localBounds();
  const float f = fraction();
  if (track_.empty() && fill_.empty()) {
    // Without pictures: a plain groove and fill, so that a slider is never invisible.
    const Rect groove{0, box.height / 2 - 4, box.width, 8};
    renderer.fillRect(groove, state.world, {40, 26, 18, state.color.a});
    renderer.fillRect({0, groove.y, box.width * f, 8}, state.world, {234, 182, 74, state.color.a});
  } else {
    track_.draw(renderer, box, state.world, state.color);
    fill_.drawPart(renderer, box, {0, 0}, {f, 1}, state.world, state.color);
  }
  const Size t = thumb_.empty() ? Size{box.height, box.height} : thumb_.size();
  const Rect thumb{box.width * f - t.width / 2, (box.height - t.height) / 2, t.width, t.height};
  if (thumb_.empty()) {
    renderer.fillRect(thumb, state.world, {255, 240, 176, state.color.a});
  } else {
    thumb_.draw(renderer, thumb, state.world, state.color);
  }
}

std::unique_ptr<Node> Slider::cloneSelf() const {
  auto copy = std::make_unique<Slider>();
  copyWidgetStateTo(*copy);
  copy->track_ = track_;
  copy->fill_ = fill_;
  copy->thumb_ = thumb_;
  copy->minimum_ = minimum_;
  copy->maximum_ = maximum_;
  copy->value_ = value_;
  copy->step_ = step_;
  return copy;
}

}  // namespace hm
