// An outline is the glyphs' coverage grown by a round pen: it reaches as far as the pen, with
// soft edges, covers what stroking the glyph outlines covers, paints like SDL's own blend
// and stays inside its canvas; an outlined label is drawn from its fill face alone.
#include "engine/text/GlyphMask.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm::testing {
namespace {

using GlyphMaskTest = UiFixture;

// A mask of one pixel of that coverage.
GlyphMask dot(uint8_t coverage) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  static_cast<uint8_t*>(surface->pixels)[3] = coverage;
  GlyphMask mask = GlyphMask::ofSurface(*surface);
  SDL_FreeSurface(surface);
  return mask;
}

TEST_F(GlyphMaskTest, AGrownDotIsARoundPenOfThatRadius) {
  for (int radius : {1, 2, 3}) {
    const GlyphMask grown = dot(255).grown(radius);
    ASSERT_EQ(grown.width(), 1 + 2 * radius);
    ASSERT_EQ(grown.height(), 1 + 2 * radius);
    for (int y = 0; y < grown.height(); ++y) {
      for (int x = 0; x < grown.width(); ++x) {
        const double d = std::hypot(x - radius, y - radius);
        const int value = grown.at(x, y);
        if (d <= radius) {
          EXPECT_EQ(value, 255) << radius << " at " << x << "," << y;
        } else if (d >= radius + 1) {
          EXPECT_EQ(value, 0) << radius << " at " << x << "," << y;
        } else {
          EXPECT_NEAR(value, (radius + 1 - d) * 255, 1) << "a soft rim at " << x << "," << y;
        }
        // Round: the same in all eight directions.
        EXPECT_EQ(value, grown.at(y, x));
        EXPECT_EQ(value, grown.at(grown.width() - 1 - x, y));
      }
    }
  }
  // A pixel the glyph half covers holds its edge at its centre: the pen reaches half a pixel
  // less far from it, and an empty pixel grows nothing.
  const GlyphMask half = dot(128).grown(2);
  EXPECT_EQ(half.at(2, 2), 255);
  EXPECT_EQ(half.at(4, 2), 128);
  EXPECT_EQ(half.at(2, 0), 128);
  EXPECT_EQ(dot(0).grown(2).at(2, 2), 0);
  EXPECT_EQ(dot(255).grown(0).at(0, 0), 255);
}

// The pen grown from the drawn glyphs stands where SDL_ttf's stroker puts its outline.
TEST_F(GlyphMaskTest, TheOutlineCoversWhatStrokingTheGlyphOutlinesCovers) {
  FontCache& fonts = Director::instance().fonts();
  const std::string text = "英雄进阶 Lv.12";
  for (FontFace face : {FontFace::Title, FontFace::Sans}) {
    for (int outline : {1, 2, 3}) {
      SDL_Surface* fill = fonts.render({face, 22}, text, Color::white());
      SDL_Surface* stroke = fonts.render({face, 22, outline}, text, Color::white());
      ASSERT_NE(fill, nullptr);
      ASSERT_NE(stroke, nullptr);
      const GlyphMask grown = GlyphMask::ofSurface(*fill).grown(outline);
      const GlyphMask stroked = GlyphMask::ofSurface(*stroke);
      const int width = std::min(grown.width(), stroked.width());
      const int height = std::min(grown.height(), stroked.height());
      EXPECT_NEAR(grown.width(), stroked.width(), 2);
      EXPECT_NEAR(grown.height(), stroked.height(), 2);
      int covered = 0;
      int astray = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int ours = grown.at(x, y);
          const int theirs = stroked.at(x, y);
          covered += theirs > 128;
          astray += (ours > 192 && theirs < 64) || (theirs > 192 && ours < 64);
        }
      }
      EXPECT_GT(covered, 100);
      EXPECT_LT(astray * 25, covered) << "face " << static_cast<int>(face) << ", outline "
                                      << outline << ": " << astray << " of " << covered;
      SDL_FreeSurface(fill);
      SDL_FreeSurface(stroke);
    }
  }
}

SDL_Surface* rgba(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

uint8_t* pixelOf(SDL_Surface* surface, int x, int y) {
  return static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch +
         static_cast<ptrdiff_t>(x) * 4;
}

// Painting a colour through a mask gives what blitting glyphs of that colour and coverage
// gives, over clear, see-through and opaque pixels, and clipped where SDL clips.
TEST_F(GlyphMaskTest, PaintBlendsLikeSdlAndStaysInsideTheCanvas) {
  SDL_Surface* glyphs = rgba(3, 3);
  for (int i = 0; i < 9; ++i) pixelOf(glyphs, i % 3, i / 3)[3] = static_cast<uint8_t>(i * 255 / 8);
  const GlyphMask mask = GlyphMask::ofSurface(*glyphs);
  EXPECT_EQ(mask.at(2, 2), 255);
  EXPECT_EQ(mask.at(1, 1), 127);
  for (const Color color : {Color{200, 100, 0, 255}, Color{0, 40, 250, 128}}) {
    for (const SDL_Point at : {SDL_Point{0, 0}, SDL_Point{2, 1}, SDL_Point{-1, -2}, SDL_Point{3, 2},
                               SDL_Point{40, -40}}) {
      SDL_Surface* painted = rgba(4, 3);
      const uint8_t below[][4] = {{0, 0, 0, 0}, {90, 180, 30, 255}, {250, 10, 70, 100}};
      for (int i = 0; i < 12; ++i) std::memcpy(pixelOf(painted, i % 4, i / 4), below[i % 3], 4);
      SDL_Surface* blitted = SDL_DuplicateSurface(painted);
      SDL_Surface* source = rgba(3, 3);
      for (int i = 0; i < 9; ++i) {
        uint8_t* p = pixelOf(source, i % 3, i / 3);
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = static_cast<uint8_t>((mask.at(i % 3, i / 3) * color.a + 127) / 255);
      }
      SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
      SDL_Rect place{at.x, at.y, 3, 3};
      SDL_BlitSurface(source, nullptr, blitted, &place);
      mask.paint(*painted, color, at.x, at.y);
      for (int i = 0; i < 12; ++i) {
        const int x = i % 4;
        const int y = i / 4;
        for (int channel = 0; channel < 4; ++channel) {
          EXPECT_NEAR(pixelOf(painted, x, y)[channel], pixelOf(blitted, x, y)[channel], 2)
              << "pixel " << i << " channel " << channel << " painted at " << at.x << "," << at.y;
        }
      }
      SDL_FreeSurface(source);
      SDL_FreeSurface(blitted);
      SDL_FreeSurface(painted);
    }
  }
  SDL_FreeSurface(glyphs);
}

TEST_F(GlyphMaskTest, AnOutlinedLabelOpensNoFaceBeyondItsFill) {
  FontCache& fonts = Director::instance().fonts();
  for (const char* font : {"Title", "Arial-BoldMT", "default"}) {
    Label label("英雄羁绊", 24, font);
    label.setOutline(Color::black(), 2);
    label.setShadow({0, 0, 0, 160}, {2, -2});
    ASSERT_TRUE(fonts.available({faceForName(font), 24}));
    const size_t opened = fonts.openedFonts();
    label.draw(Director::instance().renderer(), {Affine(), Color::white()});
    ASSERT_NE(label.texture(), nullptr);
    EXPECT_EQ(label.texture()->pixelWidth(), static_cast<int>(std::ceil(label.measure().width)));
    EXPECT_EQ(fonts.openedFonts(), opened) << font;
  }
}

}  // namespace
}  // namespace hm::testing
