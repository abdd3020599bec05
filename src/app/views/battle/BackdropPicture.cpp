#include "app/views/battle/BackdropPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace hm {

BackdropPicture::BackdropPicture(std::string_view picture, Size screen)
    : frame_(Director::instance().textures().frame(picture)),
      screen_{0, 0, screen.width, screen.height} {
  setContentSize(frame_.size);
}

void BackdropPicture::draw(Renderer& renderer, const DrawState& state) {
  drawn_ = 0;
  if (!frame_ || frame_.size.width <= 0 || frame_.size.height <= 0) return;
  const Affine& w = state.world;
  const bool upright = w.b == 0 && w.c == 0 && w.a != 0 && w.d != 0;
  const Affine toPixels = renderer.view() * w;
  const Size target = renderer.outputSize();
  const float texelsX = frame_.region.width / frame_.size.width;
  const float texelsY = frame_.region.height / frame_.size.height;
  const float height = frame_.size.height;
  const int columns = static_cast<int>(std::ceil(frame_.size.width / kColumnWidth));
  for (int i = 0; i < columns; ++i) {
    const float x = static_cast<float>(i) * kColumnWidth;
    // Each column reaches one texel into the next, so that columns rounded to whole pixels
    // on a scaled screen leave no gap between them.
    const float width = std::min(kColumnWidth + 1 / texelsX, frame_.size.width - x);
    Rect dest{x, 0, width, height};
    if (!screen_.intersects(w.applyToRect(dest))) continue;
    if (upright && !onTarget(dest, toPixels, target)) continue;
    // The hair that whole pixels add may reach past the picture's edge; its texels may not.
    const Rect region =
        Rect{frame_.region.x + dest.x * texelsX, frame_.region.y + (height - dest.top()) * texelsY,
             dest.width * texelsX, dest.height * texelsY}
            .intersection(frame_.region);
    renderer.drawTexture(*frame_.texture, region, dest, w, state.color, false, false);
    ++drawn_;
  }
}

// Cuts `dest` down to the whole pixels of the target that it covers. The software renderer
// cuts a picture's place to whole pixels, start and size apart, and scales whole into a
// scratch picture any scaled copy that reaches past the target's edge (a skill's zoom, a
// window of another size): so the place given is whole pixels inside the target, each
// nudged by a hair so that cutting keeps it.
bool BackdropPicture::onTarget(Rect& dest, const Affine& toPixels, Size target) {
  const Rect pixels = toPixels.applyToRect(dest);
  const float x0 = std::max(0.f, std::round(pixels.x));
  const float y0 = std::max(0.f, std::round(pixels.y));
  const float x1 = std::min(target.width, std::round(pixels.right()));
  const float y1 = std::min(target.height, std::round(pixels.top()));
  if (x1 <= x0 || y1 <= y0) return false;
  dest = toPixels.inverse().applyToRect({x0 + kHair, y0 + kHair, x1 - x0 + kHair, y1 - y0 + kHair});
  return true;
}

}  // namespace hm
