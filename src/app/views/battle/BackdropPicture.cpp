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
  // The software renderer cuts a picture's place down to whole pixels, start and size apart:
  // reaching less than a pixel past the right and bottom edges (less than half one past the
  // left and top) still lands on the screen, and leaves no pixel column or row unpainted.
  const float pixel = 1 / std::max(renderer.pixelsPerPoint(), 1.0f);
  const Rect screen{screen_.x - 0.4f * pixel, screen_.y - 0.99f * pixel,
                    screen_.width + 1.39f * pixel, screen_.height + 1.39f * pixel};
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
    const Rect onScreen = w.applyToRect(dest);
    if (!screen.intersects(onScreen)) continue;
    if (upright) {
      // Only the part on the screen: a scaled picture that crosses the screen's edge is
      // scaled whole into a scratch picture by the software renderer.
      const Rect seen = onScreen.intersection(screen);
      const float x0 = (seen.x - w.tx) / w.a, x1 = (seen.right() - w.tx) / w.a;
      const float y0 = (seen.y - w.ty) / w.d, y1 = (seen.top() - w.ty) / w.d;
      dest = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    const Rect region{frame_.region.x + dest.x * texelsX,
                      frame_.region.y + (height - dest.top()) * texelsY, dest.width * texelsX,
                      dest.height * texelsY};
    renderer.drawTexture(*frame_.texture, region, dest, w, state.color, false, false);
    ++drawn_;
  }
}

}  // namespace hm
