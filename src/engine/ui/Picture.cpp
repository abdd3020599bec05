/*
 * Keeps a name, a grey flag and optional insets, and derives the frame to draw from them. Each
 * setter ends in reload, which fetches the frame from the texture cache, and both draw methods do
 * nothing without a frame.
 */
#include "engine/ui/Picture.h"

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace hm {

void Picture::set(std::string_view name) {
  // An unchanged name is skipped only if its frame was found, so setting a missing picture again
  // retries it.
  if (name == name_ && (name.empty() || frame_)) return;
  name_ = std::string(name);
  reload();
}

void Picture::setGrey(bool grey) {
  if (grey_ == grey) return;
  grey_ = grey;
  reload();
}

void Picture::setInsets(std::optional<Insets> insets) {
  insets_ = insets;
  reload();
}

void Picture::reload() {
  if (name_.empty()) {
    frame_ = {};
    return;
  }
  TextureCache& cache = Director::instance().textures();
  frame_ = grey_ ? cache.greyFrame(name_) : cache.frame(name_);
  // Laid over a freshly fetched frame, which is why clearing the insets brings the sheet's own
  // back.
  if (insets_) frame_.slice = *insets_;
}

void Picture::draw(Renderer& renderer, const Rect& dest, const Affine& world, Color tint) const {
  if (!frame_ || tint.a == 0) return;
  if (renderer.clippedOut(world.applyToRect(dest))) return;
  if (sliced()) {
    renderer.drawNineSlice(frame_, dest, world, tint);
  } else {
    renderer.drawTexture(*frame_.texture, frame_.region, dest, world, tint);
  }
}

void Picture::drawPart(Renderer& renderer, const Rect& dest, Vec2 from, Vec2 to,
                       const Affine& world, Color tint) const {
  if (!frame_ || tint.a == 0 || to.x <= from.x || to.y <= from.y) return;
  const Rect part{dest.x + dest.width * from.x, dest.y + dest.height * from.y,
                  dest.width * (to.x - from.x), dest.height * (to.y - from.y)};
  if (renderer.clippedOut(world.applyToRect(part))) return;
  if (sliced()) {
    // A sliced bar keeps its rounded caps at any length.
    renderer.drawNineSlice(frame_, part, world, tint);
    return;
  }
  // For a region 100 high starting at y = 0, the bottom quarter (0 to 0.25) is read from rows 75
  // to 100.
  const Rect& r = frame_.region;
  // Texture rows run downwards: the bottom of the part is further down the picture.
  const Rect region{r.x + r.width * from.x, r.y + r.height * (1 - to.y), r.width * (to.x - from.x),
                    r.height * (to.y - from.y)};
  renderer.drawTexture(*frame_.texture, region, part, world, tint);
}

}  // namespace hm
