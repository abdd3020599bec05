/*
 * Turns a touch's x into a value, and the value back into a picture. Touch begin and move both go
 * through follow, which maps the local x to a share of the width and hands the result to change;
 * ending and cancelling both report the release. draw reads the value back through fraction, so
 * the fill's end and the thumb's centre share one x.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace hm {

Slider::Slider() : RangedWidget(100) {}

void Slider::setPictures(std::string_view track, std::string_view fill, std::string_view thumb) {
  track_.set(track);
  fill_.set(fill);
  thumb_.set(thumb);
  // Only a slider that has no width yet takes the track's size; a size set earlier survives new
  // pictures.
  if (contentSize().width <= 0 && !track_.empty()) setContentSize(track_.size());
  markDirty();
}

float Slider::fit(float value) const {
  const float low = minimum(), high = maximum();
  // NaN is replaced first because clamp would let it through.
  const float v = std::clamp(std::isnan(value) ? low : value, low, high);
  if (step_ <= 0) return v;
  // Steps count from the minimum, not from zero. With a range of 0 to 10 and a step of 4, 10
  // rounds up to 12 and the second clamp brings it back to 10, so the maximum stays reachable off
  // the step grid.
  return std::clamp(low + std::round((v - low) / step_) * step_, low, high);
}

float Slider::fraction() const {
  // An empty range counts as 0 instead of dividing by zero.
  return maximum() > minimum() ? (value() - minimum()) / (maximum() - minimum()) : 0;
}

void Slider::follow(Vec2 world) {
  const float width = contentSize().width;
  if (width <= 0) return;
  const float f = std::clamp(toLocal(world).x / width, 0.f, 1.f);
  change(minimum() + f * (maximum() - minimum()));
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
  tellReleased();
}

void Slider::touchCancelled(const Touch& touch) {
  Widget::touchCancelled(touch);
  tellReleased();
}

void Slider::draw(Renderer& renderer, const DrawState& state) {
  const Rect box = localBounds();
  const float f = fraction();
  if (track_.empty() && fill_.empty()) {
    // Without pictures: a plain groove and fill, so that a slider is never invisible.
    const Rect groove{0, box.height / 2 - 4, box.width, 8};
    // The plain shapes take only the alpha of the state's colour; pictures get the whole colour.
    renderer.fillRect(groove, state.world, {40, 26, 18, state.color.a});
    renderer.fillRect({0, groove.y, box.width * f, 8}, state.world, {234, 182, 74, state.color.a});
  } else {
    track_.draw(renderer, box, state.world, state.color);
    fill_.drawPart(renderer, box, {0, 0}, {f, 1}, state.world, state.color);
  }
  const Size t = thumb_.empty() ? Size{box.height, box.height} : thumb_.size();
  // The thumb is centred on the value, so at either end half of it hangs outside the box.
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
  copyRangeTo(*copy);
  copy->step_ = step_;
  return copy;
}

}  // namespace hm
