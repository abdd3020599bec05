#include "engine/text/GlyphMask.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace hm {
namespace {

// A step of the pen from a covered pixel, and what it adds to that pixel's coverage there:
// the radius less the step's length, in 1/255 of a pixel (below 0 for the rim's far side).
struct Reach {
  int dx;
  int dy;
  int slack;
};

// Every step a pen of `radius` pixels can colour from a covered pixel. A pixel of coverage c
// holds the glyph's edge about c - 1/2 past its centre; the pen reaches `radius` past the
// edge, so a pixel at distance d gets min(1, radius + c - d), and nothing once that is not
// above 0.
std::vector<Reach> reachOf(int radius) {
  std::vector<Reach> steps;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const double d = std::hypot(dx, dy);
      if (d >= radius + 1) continue;
      steps.push_back({dx, dy, static_cast<int>(std::lround((radius - d) * 255))});
    }
  }
  return steps;
}

uint8_t over(uint8_t below, uint8_t above, int alpha) {
  return static_cast<uint8_t>(below +
                              ((above - below) * alpha + (above >= below ? 127 : -127)) / 255);
}

}  // namespace

GlyphMask::GlyphMask(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      alpha_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

GlyphMask GlyphMask::ofSurface(const SDL_Surface& glyphs) {
  GlyphMask mask(glyphs.w, glyphs.h);
  if (glyphs.format->BytesPerPixel != 4 || glyphs.format->Amask == 0) return mask;
  const uint32_t alphaMask = glyphs.format->Amask;
  const int alphaShift = glyphs.format->Ashift;
  for (int y = 0; y < mask.height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs.pixels) +
                                                        static_cast<ptrdiff_t>(y) * glyphs.pitch);
    for (int x = 0; x < mask.width_; ++x) {
      mask.alpha_[mask.index(x, y)] = static_cast<uint8_t>((row[x] & alphaMask) >> alphaShift);
    }
  }
  return mask;
}

GlyphMask GlyphMask::grown(int radius) const {
  radius = std::max(0, radius);
  GlyphMask out(width_ + 2 * radius, height_ + 2 * radius);
  const std::vector<Reach> steps = reachOf(radius);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const int coverage = at(x, y);
      if (coverage == 0) continue;
      for (const Reach& step : steps) {
        const int value = std::min(255, step.slack + coverage);
        if (value <= 0) continue;
        uint8_t& kept = out.alpha_[out.index(x + radius + step.dx, y + radius + step.dy)];
        kept = std::max(kept, static_cast<uint8_t>(value));
      }
    }
  }
  return out;
}

void GlyphMask::paint(SDL_Surface& canvas, Color color, int x, int y) const {
  if (canvas.format->format != SDL_PIXELFORMAT_RGBA32) return;
  const int fromX = std::max(0, -x);
  const int toX = std::min(width_, canvas.w - x);
  const int fromY = std::max(0, -y);
  const int toY = std::min(height_, canvas.h - y);
  for (int row = fromY; row < toY; ++row) {
    auto* pixel = static_cast<uint8_t*>(canvas.pixels) +
                  static_cast<ptrdiff_t>(row + y) * canvas.pitch +
                  static_cast<ptrdiff_t>(fromX + x) * 4;
    for (int column = fromX; column < toX; ++column, pixel += 4) {
      const int alpha = (at(column, row) * color.a + 127) / 255;
      if (alpha == 0) continue;
      // The blend SDL's own blits use, so that painted and blitted layers look alike.
      pixel[0] = over(pixel[0], color.r, alpha);
      pixel[1] = over(pixel[1], color.g, alpha);
      pixel[2] = over(pixel[2], color.b, alpha);
      pixel[3] = static_cast<uint8_t>(alpha + (pixel[3] * (255 - alpha) + 127) / 255);
    }
  }
}

}  // namespace hm
