/*
 * Draws a button from up to three pictures and a title label, choosing the look afresh at each
 * draw from the dimmed, pressed and selected states. Setters only store state and call markDirty;
 * currentPicture then picks the picture and adjusts the tint for draw. The label is not added as a
 * child, so draw places it by hand through titleBounds.
 */
#include "engine/ui/Button.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Tint.h"

namespace hm {
namespace {

constexpr float kPressedScale = 0.96f;              // a pressed button sinks a little
constexpr Color kPressedShade{210, 200, 190, 255};  // when it has no picture of its own
constexpr Color kDimmedTitle{170, 170, 170, 255};
constexpr float kPressedTitleDrop = 2;  // the title goes down with the pressed picture

}  // namespace

// The label is created here and the other methods use it without a null test, so title_ must stay
// set for the button's whole life.
Button::Button() : title_(std::make_unique<Label>()) {
  setAnchor({0.5f, 0.5f});
  setTouchEnabled(true);
  TextStyle style = title_->style();
  style.font = "Bold";
  title_->setStyle(style);
}

Button::Button(std::string_view normal, std::string_view pressed, std::string_view disabled)
    : Button() {
  setPictures(normal, pressed, disabled);
}

Button::~Button() = default;

void Button::setPictures(std::string_view normal, std::string_view pressed,
                         std::string_view disabled) {
  normal_.set(normal);
  pressed_.set(pressed);
  disabled_.set(disabled);
  // The grey copy is made from normal_, so it must be dropped whenever that picture or its insets
  // change.
  greyNormal_ = Picture();
  fitToPicture();
  markDirty();
}

// A stretched button keeps the size it was given, and so does one without a normal picture.
void Button::fitToPicture() {
  if (stretch_ || normal_.empty()) return;
  setContentSize(normal_.size());
  contentResized();
}

void Button::setStretch(bool stretch) {
  stretch_ = stretch;
  fitToPicture();
  markDirty();
}

// Only pictures already set take the insets, so setPictures comes first.
void Button::setInsets(Insets insets) {
  for (Picture* p : {&normal_, &pressed_, &disabled_}) {
    if (!p->empty()) p->setInsets(insets);
  }
  greyNormal_ = Picture();
  stretch_ = true;
  markDirty();
}

void Button::setTitle(std::string title) {
  title_->setText(std::move(title));
  markDirty();
}

void Button::setTitleStyle(const TextStyle& style) {
  title_->setStyle(style);
  markDirty();
}

void Button::setTitleColor(Color color) {
  title_->setTextColor(color);
  markDirty();
}

void Button::setTitleFontSize(float size) {
  title_->setFontSize(size);
  markDirty();
}

void Button::setTitleOffset(Vec2 offset) {
  titleOffset_ = offset;
  markDirty();
}

// Enabling also clears the dimming. For a button that looks disabled yet takes touches, call
// setDimmed(true) after this.
void Button::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  setDimmed(!enabled);
}

void Button::setDimmed(bool dimmed) {
  dimmed_ = dimmed;
  markDirty();
}

void Button::setSelected(bool selected) {
  selected_ = selected;
  markDirty();
}

// Dimmed wins over pressed and selected. The tint comes in as the caller's colour and is darkened
// only when a pressed look has no picture of its own.
const Picture& Button::currentPicture(Color& tint) const {
  if (dimmed_) {
    if (!disabled_.empty()) return disabled_;
    if (greyNormal_.empty() && !normal_.empty()) {
      greyNormal_ = normal_;
      greyNormal_.setGrey(true);
    }
    return greyNormal_;
  }
  if (pressed() || selected_) {
    if (!pressed_.empty()) return pressed_;
    tint = modulate(tint, kPressedShade);
  }
  return normal_;
}

// A 200 by 60 button with an 80 by 20 title and offset (0, -5) gives x 60, y 15.
Rect Button::titleBounds() const {
  if (title_->text().empty()) return {};
  const Size size = contentSize();
  const Size t = title_->contentSize();
  return {(size.width - t.width) / 2 + titleOffset_.x,
          (size.height - t.height) / 2 + titleOffset_.y, t.width, t.height};
}

void Button::draw(Renderer& renderer, const DrawState& state) {
  Color tint = state.color;
  const Picture& picture = currentPicture(tint);
  const Size size = contentSize();
  Affine world = state.world;
  const bool held = (pressed() || selected_) && !dimmed_;
  // A button with a pressed picture shows it; one without sinks a little.
  if (pressed() && !dimmed_ && pressed_.empty()) {
    const Vec2 c{size.width / 2, size.height / 2};
    world = world * Affine::translation(c.x, c.y) * Affine::scaling(kPressedScale, kPressedScale) *
            Affine::translation(-c.x, -c.y);
  }
  picture.draw(renderer, localBounds(), world, tint);
  if (title_->text().empty()) return;
  const Rect place = titleBounds();
  const float sink = held && !pressed_.empty() ? kPressedTitleDrop : 0;
  // Starting from world lets the title shrink with the button. It uses state.color rather than
  // tint, so the pressed shade does not darken it.
  DrawState titleState{world * Affine::translation(place.x, place.y - sink),
                       dimmed_ ? modulate(state.color, kDimmedTitle) : state.color};
  title_->draw(renderer, titleState);
}

std::unique_ptr<Node> Button::cloneSelf() const {
  auto copy = std::make_unique<Button>();
  copyWidgetStateTo(*copy);
  copy->normal_ = normal_;
  copy->pressed_ = pressed_;
  copy->disabled_ = disabled_;
  // The title is cloned on its own because it is not among the children; greyNormal_ is left to be
  // rebuilt on demand.
  std::unique_ptr<Node> title = title_->clone();
  copy->title_.reset(static_cast<Label*>(title.release()));
  copy->titleOffset_ = titleOffset_;
  copy->stretch_ = stretch_;
  copy->dimmed_ = dimmed_;
  copy->selected_ = selected_;
  return copy;
}

}  // namespace hm
