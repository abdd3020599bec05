/*
 * Shows one picture in the widget's box, with the size flowing from picture to widget, or the
 * other way once stretch_ is set. Grey and insets are passed on to the picture, while flips are
 * kept here and applied in draw.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/Renderer.h"

namespace hm {

ImageView::ImageView() {
  setAnchor({0.5f, 0.5f});
}

ImageView::ImageView(std::string_view picture) : ImageView() {
  setPicture(picture);
}

void ImageView::setPicture(std::string_view picture) {
  picture_.set(picture);
  // A stretched view keeps its size when the picture changes.
  if (!stretch_) {
    setContentSize(picture_.size());
    contentResized();
  }
  markDirty();
}

void ImageView::setStretch(bool stretch) {
  stretch_ = stretch;
  // Turning stretching off returns the widget to the picture's own size.
  if (!stretch_) setContentSize(picture_.size());
  markDirty();
}

void ImageView::setInsets(Insets insets) {
  picture_.setInsets(insets);
  stretch_ = true;
  markDirty();
}

void ImageView::setGrey(bool grey) {
  picture_.setGrey(grey);
  markDirty();
}

void ImageView::setFlip(bool x, bool y) {
  flipX_ = x;
  flipY_ = y;
  markDirty();
}

void ImageView::draw(Renderer& renderer, const DrawState& state) {
  if (picture_.empty()) return;
  if (!flipX_ && !flipY_) return picture_.draw(renderer, localBounds(), state.world, state.color);
  if (picture_.sliced()) {
    // A sliced picture mirrors whole about the box's middle, so that its corners keep their
    // size on the other side.
    const Size size = contentSize();
    // Moves the middle to the origin, mirrors, and moves back: with width 100 and a flip in x, the
    // point at 10 goes to -40, then 40, then 90.
    const Affine mirror = Affine::translation(size.width / 2, size.height / 2) *
                          Affine::scaling(flipX_ ? -1.f : 1.f, flipY_ ? -1.f : 1.f) *
                          Affine::translation(-size.width / 2, -size.height / 2);
    return picture_.draw(renderer, localBounds(), state.world * mirror, state.color);
  }
  // An unsliced picture is one quad, so the renderer's flip flags are enough. The frame is used
  // only here, after the empty test above.
  const SpriteFrame& f = picture_.frame();
  renderer.drawTexture(*f.texture, f.region, localBounds(), state.world, state.color, flipX_,
                       flipY_);
}

std::unique_ptr<Node> ImageView::cloneSelf() const {
  auto copy = std::make_unique<ImageView>();
  copyWidgetStateTo(*copy);
  // Copying the fields directly, not through the setters, keeps stretch_ from resizing the copy.
  copy->picture_ = picture_;
  copy->stretch_ = stretch_;
  copy->flipX_ = flipX_;
  copy->flipY_ = flipY_;
  return copy;
}

}  // namespace hm
