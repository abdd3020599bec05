#include "engine/tilemap/DarknessOverlay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace hm {
namespace {

struct Rgba {
  SDL_Surface* surface = nullptr;
  ~Rgba() { SDL_FreeSurface(surface); }
  uint8_t alphaAt(int x, int y) const {
    x = std::clamp(x, 0, surface->w - 1);
    y = std::clamp(y, 0, surface->h - 1);
    return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
  }
  // Bilinear alpha at a point in pixels; nothing outside the picture.
  float alpha(float x, float y) const {
    if (x < -0.5f || y < -0.5f || x > surface->w - 0.5f || y > surface->h - 0.5f) return 0;
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float top = alphaAt(x0, y0) * (1 - tx) + alphaAt(x0 + 1, y0) * tx;
    const float bottom = alphaAt(x0, y0 + 1) * (1 - tx) + alphaAt(x0 + 1, y0 + 1) * tx;
    return (top * (1 - ty) + bottom * ty) / 255.f;
  }
};

}  // namespace

DarknessOverlay::DarknessOverlay(Size visible, std::string_view hole, DarknessStyle style)
    : visible_(visible) {
  paint(visible, hole, style);
}

Rect DarknessOverlay::onScreen(const Affine& world) const {
  const Rect screen = world.inverse().applyToRect({0, 0, visible_.width, visible_.height});
  const Rect shown = localBounds().intersection(screen);
  // Whole points, so neighbouring frames never shimmer at the cut.
  const float left = std::floor(shown.x), bottom = std::floor(shown.y);
  const float right = std::min(localBounds().right(), std::ceil(shown.right()));
  const float top = std::min(localBounds().top(), std::ceil(shown.top()));
  return {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
}

void DarknessOverlay::draw(Renderer& renderer, const DrawState& state) {
  if (!frame()) return;
  const Rect dest = onScreen(state.world);
  const Size size = contentSize();
  if (dest.width <= 0 || dest.height <= 0 || size.width <= 0 || size.height <= 0) return;
  // The same part of the picture; its rows run downwards while points run up.
  const Rect& whole = frame().region;
  const float tw = static_cast<float>(frame().texture->pixelWidth());
  const float th = static_cast<float>(frame().texture->pixelHeight());
  const float sx = whole.width / size.width, sy = whole.height / size.height;
  const float u0 = (whole.x + dest.x * sx) / tw, u1 = (whole.x + dest.right() * sx) / tw;
  const float v0 = (whole.y + (size.height - dest.top()) * sy) / th;
  const float v1 = (whole.y + (size.height - dest.y) * sy) / th;
  const Color c = state.color;
  const std::vector<MeshVertex> corners = {{{dest.x, dest.y}, {u0, v1}, c},
                                           {{dest.right(), dest.y}, {u1, v1}, c},
                                           {{dest.right(), dest.top()}, {u1, v0}, c},
                                           {{dest.x, dest.top()}, {u0, v0}, c}};
  // Split along the other diagonal: the software renderer reads a quad split from its
  // bottom-right to its top-left corner as one exact rectangle copy, while the usual split
  // is drawn as two triangles whose texture coordinates drift across a picture this large.
  static const std::vector<int> kTriangles = {0, 1, 3, 1, 2, 3};
  renderer.drawMesh(frame().texture.get(), corners, kTriangles, state.world);
}

void DarknessOverlay::paint(Size visible, std::string_view hole, DarknessStyle style) {
  const int w = std::max(1, static_cast<int>(std::lround(visible.width * 2)));
  const int h = std::max(1, static_cast<int>(std::lround(visible.height * 2)));
  SDL_Surface* dark = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!dark) return logError("darkness", "no memory for the darkness surface");
  const auto shade = static_cast<uint8_t>(std::lround(std::clamp(style.alpha, 0.f, 1.f) * 255));
  SDL_FillRect(dark, nullptr, SDL_MapRGBA(dark->format, 0, 0, 0, shade));

  Director& director = Director::instance();
  Rgba picture;
  if (const auto path = director.paths().resolve(hole)) {
    if (SDL_Surface* loaded = IMG_Load(path->c_str())) {
      picture.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  if (!picture.surface) {
    logError("darkness", "missing picture \"" + std::string(hole) + "\"");
  } else {
    // The picture's own pixels are its points; scaled, centred on the surface.
    const float pw = picture.surface->w * style.holeScale;
    const float ph = picture.surface->h * style.holeScale;
    const int left = std::max(0, static_cast<int>(std::floor((w - pw) / 2)));
    const int top = std::max(0, static_cast<int>(std::floor((h - ph) / 2)));
    const int right = std::min(w, static_cast<int>(std::ceil((w + pw) / 2)));
    const int bottom = std::min(h, static_cast<int>(std::ceil((h + ph) / 2)));
    auto* pixels = static_cast<uint8_t*>(dark->pixels);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const float sx = (x + 0.5f - (w - pw) / 2) / style.holeScale;
        const float sy = (y + 0.5f - (h - ph) / 2) / style.holeScale;
        const float keep = 1 - picture.alpha(sx, sy);
        uint8_t* p =
            pixels + static_cast<ptrdiff_t>(y) * dark->pitch + static_cast<ptrdiff_t>(x) * 4;
        for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::lround(p[c] * keep));
      }
    }
  }
  TexturePtr texture = director.textures().fromSurface(dark, 1, /*keepAlpha=*/true);
  SDL_FreeSurface(dark);
  if (!texture) return logError("darkness", "cannot make the darkness texture");
  const Rect region{0, 0, static_cast<float>(w), static_cast<float>(h)};
  setFrame({texture, region, {static_cast<float>(w), static_cast<float>(h)}, {}, ""});
}

}  // namespace hm
