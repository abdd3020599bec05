/*
 * Fills the panel's bounds with a colour and draws the background picture over it. Setters store
 * their value and mark the panel dirty, and cloning goes through copyPanelStateTo, which copies
 * the widget's state before the panel's own.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Tint.h"

namespace hm {

Panel::Panel() = default;

Panel::Panel(Size size) {
  setContentSize(size);
}

void Panel::setBackgroundColor(Color color) {
  backgroundColor_ = color;
  markDirty();
}

void Panel::clearBackgroundColor() {
  backgroundColor_.reset();
  markDirty();
}

void Panel::setBackgroundPicture(std::string_view picture, std::optional<Insets> insets) {
  background_.set(picture);
  // Leaving the insets out keeps any given earlier.
  if (insets) background_.setInsets(insets);
  // A panel given no size of its own takes its picture's.
  if (contentSize().width <= 0 && contentSize().height <= 0) setContentSize(background_.size());
  markDirty();
}

void Panel::setClipping(bool clip) {
  clipping_ = clip;
  markDirty();
}

void Panel::draw(Renderer& renderer, const DrawState& state) {
  const Rect box = localBounds();
  // A fully transparent colour is skipped, though it still counts as set.
  if (backgroundColor_ && backgroundColor_->a > 0) {
    renderer.fillRect(box, state.world, modulate(*backgroundColor_, state.color));
  }
  background_.draw(renderer, box, state.world, state.color);
}

std::unique_ptr<Node> Panel::cloneSelf() const {
  auto copy = std::make_unique<Panel>();
  copyPanelStateTo(*copy);
  return copy;
}

void Panel::copyPanelStateTo(Panel& other) const {
  copyWidgetStateTo(other);
  other.backgroundColor_ = backgroundColor_;
  other.background_ = background_;
  other.clipping_ = clipping_;
}

}  // namespace hm
