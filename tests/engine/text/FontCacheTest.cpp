// The font cache opens each face once per outline and resizes it for every size, finds our
// face inside the collections, draws each size exactly as a font opened at that size would,
// and remembers widths and line heights without letting them drift from what SDL_ttf says.
#include "engine/text/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "engine/text/FontFile.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm::testing {
namespace {

using FontCacheTest = UiFixture;

int measuredBySdl(TTF_Font* font, const std::string& text) {
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return w;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) {
    return false;
  }
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA =
        static_cast<const uint8_t*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch;
    const auto* rowB =
        static_cast<const uint8_t*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch;
    if (std::memcmp(rowA, rowB, static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0) {
      return false;
    }
  }
  return true;
}

TEST_F(FontCacheTest, EachFaceAndOutlineIsOneFontOfOurFamilyResizedForEverySize) {
  FontCache& fonts = Director::instance().fonts();
  const size_t before = fonts.openedFonts();
  TTF_Font* sans = fonts.font({FontFace::Sans, 24});
  ASSERT_NE(sans, nullptr);
  EXPECT_EQ(TTF_FontHeight(sans), TTF_FontHeight(fonts.font({FontFace::Sans, 24})));
  const int height24 = TTF_FontHeight(sans);
  EXPECT_EQ(fonts.font({FontFace::Sans, 40}), sans) << "another size resizes the same font";
  EXPECT_GT(TTF_FontHeight(sans), height24);
  TTF_Font* outlined = fonts.font({FontFace::Sans, 24, 2});
  EXPECT_NE(outlined, sans);
  EXPECT_EQ(TTF_GetFontOutline(outlined), 2);
  EXPECT_EQ(TTF_GetFontOutline(fonts.font({FontFace::Sans, 30})), 0);
  EXPECT_EQ(fonts.openedFonts(), before + 2);
  // Out-of-range sizes are clamped.
  EXPECT_EQ(fonts.lineSkip({FontFace::Sans, 1}), fonts.lineSkip({FontFace::Sans, 4}));
  for (FontFace face : {FontFace::Sans, FontFace::SansBold}) {
    TTF_Font* font = fonts.font({face, 20});
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Noto Sans CJK SC");
  }
  EXPECT_TRUE(fonts.available({FontFace::Title, 20}));
  EXPECT_GT(fonts.lineSkip({FontFace::Sans, 40}), fonts.lineSkip({FontFace::Sans, 20}));
}

// Resizing must not change the look: every size, stroked or not, draws the very pixels of a
// font opened afresh at that size.
TEST_F(FontCacheTest, AResizedFontDrawsWhatAFreshlyOpenedOneDraws) {
  FontCache& fonts = Director::instance().fonts();
  FontFile file("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf");
  ASSERT_TRUE(file.valid());
  const std::string text = "英雄 Lv.12 +350";
  const Color gold{224, 172, 34, 255};
  for (int outline : {0, 2}) {
    for (int size : {18, 31, 22, 48, 18}) {
      SDL_Surface* cached = fonts.render({FontFace::Title, size, outline}, text, gold);
      TTF_Font* fresh = TTF_OpenFontIndexRW(
          SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, size, 0);
      ASSERT_NE(fresh, nullptr);
      TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
      if (outline > 0) TTF_SetFontOutline(fresh, outline);
      SDL_Surface* expected = TTF_RenderUTF8_Blended(fresh, text.c_str(), {224, 172, 34, 255});
      EXPECT_TRUE(samePixels(cached, expected)) << "size " << size << ", outline " << outline;
      EXPECT_EQ(fonts.lineSkip({FontFace::Title, size, outline}), TTF_FontLineSkip(fresh));
      SDL_FreeSurface(expected);
      SDL_FreeSurface(cached);
      TTF_CloseFont(fresh);
    }
  }
}

TEST_F(FontCacheTest, RememberedWidthsMatchWhatIsDrawn) {
  FontCache& fonts = Director::instance().fonts();
  const std::string texts[] = {"英雄",     "Level 12", "攻击力 +350",
                               "「强化」", "a",        "mixed 中文 text"};
  for (FontFace face : {FontFace::Sans, FontFace::SansBold, FontFace::Title}) {
    for (int outline : {0, 3}) {
      for (int size : {22, 17}) {
        const FontKey key{face, size, outline};
        for (const std::string& text : texts) {
          const int expected = measuredBySdl(fonts.font(key), text);
          EXPECT_GT(expected, 0) << text;
          EXPECT_EQ(fonts.textWidth(key, text), expected) << text;
          fonts.font({face, size + 9, outline});  // the shared font now stands at another size
          EXPECT_EQ(fonts.textWidth(key, text), expected) << text << " (remembered)";
        }
      }
    }
  }
  // The same text at another size is measured on its own.
  EXPECT_LT(fonts.textWidth({FontFace::Sans, 12}, "英雄"),
            fonts.textWidth({FontFace::Sans, 48}, "英雄"));
  EXPECT_EQ(fonts.textWidth({FontFace::Sans, 12}, ""), 0);
}

}  // namespace
}  // namespace hm::testing
