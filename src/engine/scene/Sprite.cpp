/*
 * Draws a texture frame or a plain colour as a scene node. A sprite fetches its frame from the
 * Director's TextureCache by name, keeps the name for later grey switches and hit tests, and hands
 * the frame to the renderer in draw.
 */
#include "engine/scene/Sprite.h"

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace hm {

Sprite::Sprite() {
  setAnchor({0.5f, 0.5f});
}

Sprite::Sprite(std::string_view picture) : Sprite() {
  setPicture(picture);
}

void Sprite::setPicture(std::string_view picture) {
  picture_ = std::string(picture);
  TextureCache& cache = Director::instance().textures();
  SpriteFrame frame = grey_ ? cache.greyFrame(picture) : cache.frame(picture);
  // A stretched sprite keeps its size across pictures, but one with no width yet takes the first
  // picture's size.
  const bool keepSize = stretch_ && contentSize().width > 0;
  frame_ = std::move(frame);
  if (!keepSize) setContentSize(frame_.size);
  markDirty();
}

void Sprite::setFrame(SpriteFrame frame) {
  frame_ = std::move(frame);
  picture_ = frame_.name;
  if (!stretch_) setContentSize(frame_.size);
  markDirty();
}

void Sprite::setGrey(bool grey) {
  if (grey_ == grey) return;
  grey_ = grey;
  // Without a name there is nothing to look up; the flag alone is kept and setPicture obeys it
  // later. The content size stays as it is.
  if (!picture_.empty()) {
    TextureCache& cache = Director::instance().textures();
    frame_ = grey_ ? cache.greyFrame(picture_) : cache.frame(picture_);
  }
  markDirty();
}

void Sprite::setFlip(bool x, bool y) {
  flipX_ = x;
  flipY_ = y;
  markDirty();
}

bool Sprite::opaqueAt(Vec2 world) const {
  if (picture_.empty() || !hitTest(world)) return false;
  Vec2 local = toLocal(world);
  const Size size = contentSize();
  if (size.width <= 0 || size.height <= 0) return false;
  // Map from the drawn size back to the picture's own points.
  local.x *= frame_.size.width / size.width;
  local.y *= frame_.size.height / size.height;
  // Mirroring comes after scaling, in picture points: a 100-point picture drawn 200 wide and hit
  // at 150 gives 75, or 25 when flipped.
  if (flipX_) local.x = frame_.size.width - local.x;
  if (flipY_) local.y = frame_.size.height - local.y;
  return Director::instance().textures().opaqueAt(picture_, local);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!frame_) return;
  const Rect dest = localBounds();
  if (renderer.clippedOut(state.world.applyToRect(dest))) return;
  // A mirrored sprite is drawn as one piece, even when its frame has slices.
  if (!frame_.slice.empty() && !flipX_ && !flipY_) {
    renderer.drawNineSlice(frame_, dest, state.world, state.color);
  } else {
    renderer.drawTexture(*frame_.texture, frame_.region, dest, state.world, state.color, flipX_,
                         flipY_);
  }
}

std::unique_ptr<Node> Sprite::cloneSelf() const {
  auto copy = std::make_unique<Sprite>();
  copyNodeStateTo(*copy);
  copy->picture_ = picture_;
  copy->frame_ = frame_;
  copy->grey_ = grey_;
  copy->flipX_ = flipX_;
  copy->flipY_ = flipY_;
  copy->stretch_ = stretch_;
  return copy;
}

ColorLayer::ColorLayer(Color color, Size size) {
  // Alpha moves into the node's opacity, the value visit cascades: {0, 0, 0, 128} becomes opaque
  // black at opacity 128.
  setColor({color.r, color.g, color.b, 255});
  setOpacity(color.a);
  setContentSize(size);
}

void ColorLayer::draw(Renderer& renderer, const DrawState& state) {
  renderer.fillRect(localBounds(), state.world, state.color);
}

std::unique_ptr<Node> ColorLayer::cloneSelf() const {
  auto copy = std::make_unique<ColorLayer>();
  copyNodeStateTo(*copy);
  return copy;
}

}  // namespace hm
