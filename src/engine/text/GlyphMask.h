#pragma once
// The coverage of a drawn line of glyphs, one byte a pixel, and the outline grown from it.
// An outlined text is drawn once: its outline is the glyphs' own coverage grown by the pen's
// radius, which is what a round pen run along every edge covers together with the glyphs.
// Stroking the glyph outlines instead would load, stroke and rasterise every glyph a second
// time in a face opened for that width, which costs far more than the text itself.
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

typedef struct SDL_Surface SDL_Surface;  // NOLINT(bugprone-reserved-identifier): SDL's name

namespace hm {

class GlyphMask {
 public:
  GlyphMask() = default;
  GlyphMask(int width, int height);

  // The alpha of an RGBA32 surface, as the font drew it.
  static GlyphMask ofSurface(const SDL_Surface& glyphs);

  // The mask grown by `radius` pixels on every side, with round corners, anti-aliased; the
  // result is larger by `radius` on each side, so the glyphs stand at (radius, radius) in it.
  GlyphMask grown(int radius) const;

  // Lays `color` through the mask onto an RGBA32 canvas with its top left at (x, y), over
  // what the canvas holds; the parts outside the canvas are left out.
  void paint(SDL_Surface& canvas, Color color, int x, int y) const;

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t at(int x, int y) const { return alpha_[index(x, y)]; }

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> alpha_;  // row 0 at the top
};

}  // namespace hm
