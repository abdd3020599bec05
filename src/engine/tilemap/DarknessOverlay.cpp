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
  const uint8_t* row(int y) const {
    return static_cast<const uint8_t*>(surface->pixels) +
           static_cast<ptrdiff_t>(y) * surface->pitch;
  }
};

// Where one column (or row) of the surface samples the picture along that axis, bilinearly:
// the two pixels it blends, clamped to the picture, and the weight of the second. A column
// off the picture samples nothing. The same for every pixel of a column, so it is worked out
// once per column rather than once per pixel.
struct Tap {
  int first = 0;
  int second = 0;
  float weight = 0;
  bool inside = false;
};

std::vector<Tap> tapsAlong(int from, int to, float start, float scale, int size) {
  std::vector<Tap> taps(static_cast<size_t>(std::max(0, to - from)));
  for (int i = from; i < to; ++i) {
    const float at = (i + 0.5f - start) / scale;  // in the picture's pixels
    if (at < -0.5f || at > size - 0.5f) continue;
    const float f = at - 0.5f;
    const int low = static_cast<int>(std::floor(f));
    taps[static_cast<size_t>(i - from)] = {std::clamp(low, 0, size - 1),
                                           std::clamp(low + 1, 0, size - 1), f - low, true};
  }
  return taps;
}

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
    const std::vector<Tap> columns =
        tapsAlong(left, right, (w - pw) / 2, style.holeScale, picture.surface->w);
    const std::vector<Tap> rows =
        tapsAlong(top, bottom, (h - ph) / 2, style.holeScale, picture.surface->h);
    auto* pixels = static_cast<uint8_t*>(dark->pixels);
    for (int y = top; y < bottom; ++y) {
      const Tap& r = rows[static_cast<size_t>(y - top)];
      if (!r.inside) continue;
      const uint8_t* upper = picture.row(r.first);
      const uint8_t* lower = picture.row(r.second);
      uint8_t* line = pixels + static_cast<ptrdiff_t>(y) * dark->pitch;
      for (int x = left; x < right; ++x) {
        const Tap& c = columns[static_cast<size_t>(x - left)];
        if (!c.inside) continue;
        const size_t a = static_cast<size_t>(c.first) * 4 + 3;
        const size_t b = static_cast<size_t>(c.second) * 4 + 3;
        const float above = upper[a] * (1 - c.weight) + upper[b] * c.weight;
        const float below = lower[a] * (1 - c.weight) + lower[b] * c.weight;
        const float alpha = (above * (1 - r.weight) + below * r.weight) / 255.f;
        if (alpha <= 0) continue;
        // destination × (1 − source alpha), on colour and alpha alike
        const int keep = 255 - static_cast<int>(std::lround(alpha * 255));
        uint8_t* p = line + static_cast<ptrdiff_t>(x) * 4;
        for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>((p[k] * keep + 127) / 255);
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
