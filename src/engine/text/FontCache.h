#pragma once
// Opens the game's fonts at the pixel sizes the window needs. Layouts name fonts freely
// ("Arial-BoldMT"); every name maps to one of our faces: the sans face for body text, its
// bold for names with "Bold" in them, and the brush face for titles.
#include <map>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

namespace hm {

enum class FontFace { Sans, SansBold, Title };

FontFace faceForName(std::string_view fontName);

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The face at a pixel size with an outline of `outline` pixels; nullptr (and a logged
  // error) when the font files are missing.
  TTF_Font* font(FontFace face, int pixelSize, int outline = 0);

 private:
  std::map<std::tuple<FontFace, int, int>, TTF_Font*> fonts_;
};

}  // namespace hm
