#pragma once
// Opens the game's fonts at the pixel sizes the window needs. Layouts name fonts freely
// ("Arial-BoldMT"); every name maps to one of our faces: the sans face for body text, its
// bold for names with "Bold" in them, and the brush face for titles.
//
// Each font file is mapped once and every size opens from that memory; the face inside a
// collection is looked up once, not again for every size. Text widths are remembered per font,
// since layouts measure the same words many times while breaking lines and again when drawing them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

namespace hm {

class FontFile;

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

  // The width in pixels of one line of UTF-8 text drawn with `font` (0 for no font).
  int textWidth(TTF_Font* font, std::string_view text);

  // How many fonts have been opened so far (each size and outline is one).
  size_t openedFonts() const { return fonts_.size(); }

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Widths = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

  // A face's file, mapped once for all its sizes, and our face's place inside it.
  struct MappedFace {
    std::unique_ptr<FontFile> file;
    long index = 0;
  };
  const MappedFace* mapped(FontFace face);
  TTF_Font* openAt(FontFace face, int pixelSize);

  std::map<FontFace, MappedFace> faces_;  // no entry's file when it cannot be read
  std::map<std::tuple<FontFace, int, int>, TTF_Font*> fonts_;
  std::unordered_map<TTF_Font*, Widths> widths_;
};

}  // namespace hm
