// The font cache opens each face and size once, finds our face inside the collections, and
// remembers text widths without letting them drift from what SDL_ttf measures.
#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include <string>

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

TEST_F(FontCacheTest, EachFaceSizeAndOutlineIsOneFontOfOurFamily) {
  FontCache& fonts = Director::instance().fonts();
  TTF_Font* sans = fonts.font(FontFace::Sans, 24);
  ASSERT_NE(sans, nullptr);
  EXPECT_EQ(fonts.font(FontFace::Sans, 24), sans);
  TTF_Font* outlined = fonts.font(FontFace::Sans, 24, 2);
  EXPECT_NE(outlined, sans);
  EXPECT_EQ(TTF_GetFontOutline(outlined), 2);
  EXPECT_EQ(TTF_GetFontOutline(sans), 0);
  EXPECT_NE(fonts.font(FontFace::Sans, 30), sans);
  // Out-of-range sizes are clamped, so they share the clamped font.
  EXPECT_EQ(fonts.font(FontFace::Sans, 1), fonts.font(FontFace::Sans, 4));
  for (FontFace face : {FontFace::Sans, FontFace::SansBold}) {
    TTF_Font* font = fonts.font(face, 20);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Noto Sans CJK SC");
  }
  EXPECT_NE(fonts.font(FontFace::Title, 20), nullptr);
  EXPECT_GT(TTF_FontHeight(fonts.font(FontFace::Sans, 40)),
            TTF_FontHeight(fonts.font(FontFace::Sans, 20)));
}

TEST_F(FontCacheTest, RememberedWidthsMatchWhatIsDrawn) {
  FontCache& fonts = Director::instance().fonts();
  const std::string texts[] = {"英雄",     "Level 12", "攻击力 +350",
                               "「强化」", "a",        "mixed 中文 text"};
  for (FontFace face : {FontFace::Sans, FontFace::SansBold, FontFace::Title}) {
    for (int outline : {0, 3}) {
      TTF_Font* font = fonts.font(face, 22, outline);
      ASSERT_NE(font, nullptr);
      for (const std::string& text : texts) {
        const int expected = measuredBySdl(font, text);
        EXPECT_GT(expected, 0) << text;
        EXPECT_EQ(fonts.textWidth(font, text), expected) << text;
        EXPECT_EQ(fonts.textWidth(font, text), expected) << text << " (remembered)";
      }
    }
  }
  // The same text at another size or outline is measured on its own.
  TTF_Font* small = fonts.font(FontFace::Sans, 12);
  TTF_Font* large = fonts.font(FontFace::Sans, 48);
  EXPECT_LT(fonts.textWidth(small, "英雄"), fonts.textWidth(large, "英雄"));
  EXPECT_EQ(fonts.textWidth(small, ""), 0);
  EXPECT_EQ(fonts.textWidth(nullptr, "英雄"), 0);
}

}  // namespace
}  // namespace hm::testing
