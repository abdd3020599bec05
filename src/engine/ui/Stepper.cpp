/*
 * Steps a whole number from two touchable sides and repeats while one is held. touchBegan stores
 * the side in holding_, steps at once and starts a timer; touchMoved only updates the pressed
 * state, which the repeat checks on each tick, so sliding off pauses the stepping and sliding back
 * resumes it. Ending and cancelling both go through finish, which stops the timer and forgets the
 * side.
 */
#include "engine/ui/Stepper.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace hm {
namespace {
constexpr float kSideWithoutPicture = 40;
}

Stepper::Stepper() : RangedWidget(0) {}

Stepper::Stepper(std::string_view minus, std::string_view plus, float width) : Stepper() {
  setPictures(minus, plus);
  // Comes after setPictures, which has already taken the height from the pictures.
  setContentSize({width, contentSize().height});
}

void Stepper::setPictures(std::string_view minus, std::string_view plus) {
  minus_.set(minus);
  plus_.set(plus);
  // The grey pictures are copies, so they have to be renewed whenever the pictures change.
  minusGrey_ = minus_;
  minusGrey_.setGrey(true);
  plusGrey_ = plus_;
  plusGrey_.setGrey(true);
  const float height = std::max(minus_.size().height, plus_.size().height);
  // The width is the caller's, as it sets how far apart the sides stand. Without pictures the
  // height stays as it was.
  if (height > 0) setContentSize({contentSize().width, height});
  markDirty();
}

Rect Stepper::minusBox() const {
  const Size s = minus_.empty() ? Size{kSideWithoutPicture, contentSize().height} : minus_.size();
  return {0, (contentSize().height - s.height) / 2, s.width, s.height};
}

Rect Stepper::plusBox() const {
  const Size s = plus_.empty() ? Size{kSideWithoutPicture, contentSize().height} : plus_.size();
  return {contentSize().width - s.width, (contentSize().height - s.height) / 2, s.width, s.height};
}

// The gap between the two sides is not part of the stepper for touches.
bool Stepper::hitTest(Vec2 world) const {
  const Vec2 local = toLocal(world);
  return minusBox().contains(local) || plusBox().contains(local);
}

void Stepper::stepBy(int direction) {
  change(value() + direction * step_);
}

void Stepper::touchBegan(const Touch& touch) {
  Widget::touchBegan(touch);
  // hitTest accepts only the two sides, so a touch that is not on minus is on plus. Where the
  // boxes overlap, minus wins.
  holding_ = minusBox().contains(toLocal(touch.world)) ? -1 : 1;
  stepBy(holding_);
  // repeat_ first holds the id of the initial delay and then that of the repeating timer, so
  // stopRepeat cancels whichever is pending.
  repeat_ = after(kRepeatAfter, [this] {
    repeat_ = every(kRepeatEvery, [this] {
      if (pressed()) stepBy(holding_);
    });
  });
}

void Stepper::touchMoved(const Touch& touch) {
  const Vec2 local = toLocal(touch.world);
  // Only the side where the touch began counts: sliding from minus onto plus pauses the stepping
  // and does not reverse it.
  setPressed((holding_ < 0 ? minusBox() : plusBox()).contains(local));
}

void Stepper::touchEnded(const Touch& touch) {
  Widget::touchEnded(touch);
  finish();
}

void Stepper::touchCancelled(const Touch& touch) {
  Widget::touchCancelled(touch);
  finish();
}

void Stepper::stopRepeat() {
  if (repeat_) cancelTimer(repeat_);
  repeat_ = 0;
}

void Stepper::finish() {
  stopRepeat();
  holding_ = 0;
  tellReleased();
}

void Stepper::draw(Renderer& renderer, const DrawState& state) {
  const bool atMin = value() <= minimum();
  const bool atMax = value() >= maximum();
  auto side = [&](const Picture& picture, const Picture& grey, bool stuck, Rect box, bool held) {
    if (held) {
      // A held side shrinks to 92% around its centre: a box 40 wide becomes 36.8, inset by 1.6 at
      // each edge.
      const Vec2 c = box.center();
      box = {c.x - box.width * 0.46f, c.y - box.height * 0.46f, box.width * 0.92f,
             box.height * 0.92f};
    }
    if (picture.empty()) {
      // Without pictures: a framed square with a drawn sign.
      const uint8_t a = state.color.a;
      const Color face = stuck ? Color{163, 154, 139, a} : Color{234, 182, 74, a};
      const Color ink{58, 36, 24, a};
      renderer.fillRect(box, state.world, ink);
      renderer.fillRect({box.x + 2, box.y + 2, box.width - 4, box.height - 4}, state.world, face);
      const Vec2 c = box.center();
      const float arm = std::min(box.width, box.height) * 0.28f;
      renderer.fillRect({c.x - arm, c.y - 2, arm * 2, 4}, state.world, ink);
      // The plus sign is chosen by the picture's address, so the members themselves must be passed
      // in, not copies.
      if (&picture == &plus_) renderer.fillRect({c.x - 2, c.y - arm, 4, arm * 2}, state.world, ink);
    } else {
      (stuck ? grey : picture).draw(renderer, box, state.world, state.color);
    }
  };
  side(minus_, minusGrey_, atMin, minusBox(), pressed() && holding_ < 0);
  side(plus_, plusGrey_, atMax, plusBox(), pressed() && holding_ > 0);
}

std::unique_ptr<Node> Stepper::cloneSelf() const {
  auto copy = std::make_unique<Stepper>();
  copyWidgetStateTo(*copy);
  // holding_ and repeat_ are left at their defaults: a copy made during a press is not held and
  // owns no timer.
  copy->minus_ = minus_;
  copy->plus_ = plus_;
  copy->minusGrey_ = minusGrey_;
  copy->plusGrey_ = plusGrey_;
  copyRangeTo(*copy);
  copy->step_ = step_;
  return copy;
}

}  // namespace hm
