/*
 * Keeps a ticked state that a completed tap flips, and draws the box with the tick over it. Both
 * touches and setSelected write selected_, which draw reads, but only touchEnded calls the change
 * handler.
 */
#include "engine/ui/CheckBox.h"

#include "engine/render/Renderer.h"

namespace hm {

CheckBox::CheckBox() {
  setAnchor({0.5f, 0.5f});
  setTouchEnabled(true);
}

CheckBox::CheckBox(std::string_view box, std::string_view tick) : CheckBox() {
  setPictures(box, tick);
}

void CheckBox::setPictures(std::string_view box, std::string_view tick,
                           std::string_view disabledBox) {
  box_.set(box);
  tick_.set(tick);
  disabledBox_.set(disabledBox);
  if (!box_.empty()) setContentSize(box_.size());
  markDirty();
}

void CheckBox::setSelected(bool selected) {
  selected_ = selected;
  markDirty();
}

void CheckBox::touchEnded(const Touch& touch) {
  // Read before the base class handles the end of the touch, so the decision rests on the state
  // the touch ended in.
  const bool inside = pressed();
  Widget::touchEnded(touch);
  if (!inside) return;
  selected_ = !selected_;
  markDirty();
  // Called last, so the handler already sees the new state through selected().
  if (changedFn_) changedFn_(selected_);
}

void CheckBox::draw(Renderer& renderer, const DrawState& state) {
  const Rect box = localBounds();
  // Without a disabled picture the normal box is drawn even when disabled.
  const bool off = !enabledInTree() && !disabledBox_.empty();
  (off ? disabledBox_ : box_).draw(renderer, box, state.world, state.color);
  if (!selected_ || tick_.empty()) return;
  // The tick keeps its own size, centred on the box.
  const Size t = tick_.size();
  // A 48 by 30 tick on a 40 by 40 box lands at (-4, 5), so a larger tick hangs over the edges.
  const Rect at{(box.width - t.width) / 2, (box.height - t.height) / 2, t.width, t.height};
  tick_.draw(renderer, at, state.world, state.color);
}

// changedFn_ is not copied, so a clone has no handler until onChanged is called on it.
std::unique_ptr<Node> CheckBox::cloneSelf() const {
  auto copy = std::make_unique<CheckBox>();
  copyWidgetStateTo(*copy);
  copy->box_ = box_;
  copy->tick_ = tick_;
  copy->disabledBox_ = disabledBox_;
  copy->selected_ = selected_;
  return copy;
}

}  // namespace hm
