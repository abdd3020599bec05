#pragma once
// Opens the game's fonts at the pixel sizes the window needs. Layouts name fonts freely
// ("Arial-BoldMT"); every name maps to one of our faces: the sans face for body text, its
// bold for names with "Bold" in them, and the brush face for titles.
//
// Each font file is mapped once, and each face opens once per outline width: a new size
// resizes that open font instead of opening the face again, since opening a CJK collection
// costs milliseconds while resizing costs microseconds. Callers therefore name a font by its
// FontKey, and the cache sets the size before it measures or draws. Text widths and line
// heights are remembered per key, since layouts measure the same words many times while
// breaking lines and again when drawing them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/Geometry.h"

typedef struct _TTF_Font TTF_Font;       // NOLINT(bugprone-reserved-identifier): SDL_ttf's name
typedef struct SDL_Surface SDL_Surface;  // NOLINT(bugprone-reserved-identifier): SDL's name

namespace hm {

class FontFile;

enum class FontFace { Sans, SansBold, Title };

FontFace faceForName(std::string_view fontName);

// A face at a pixel size, stroked `outline` pixels wide (0: filled glyphs).
struct FontKey {
  FontFace face = FontFace::Sans;
  int pixelSize = 16;
  int outline = 0;
  bool operator==(const FontKey& other) const {
    return std::tie(face, pixelSize, outline) ==
           std::tie(other.face, other.pixelSize, other.outline);
  }
  bool operator<(const FontKey& other) const {
    return std::tie(face, pixelSize, outline) <
           std::tie(other.face, other.pixelSize, other.outline);
  }
};

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Whether the key's face can be opened; false (and a logged error) when its file is missing.
  bool available(FontKey key);
  // The distance from one line's top to the next, in pixels (0 for no font).
  int lineSkip(FontKey key);
  // The width in pixels of one line of UTF-8 text (0 for no font).
  int textWidth(FontKey key, std::string_view text);
  // One line of UTF-8 text drawn with smooth edges; the caller frees it. nullptr for no font
  // or when SDL_ttf cannot draw it.
  SDL_Surface* render(FontKey key, std::string_view text, Color color);

  // The open SDL font, sized for `key`; valid until the next call that names another size of
  // the same face and outline. nullptr when the face cannot be opened.
  TTF_Font* font(FontKey key);

  // How many fonts have been opened so far (each face and outline is one, whatever its sizes).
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
  // One open face at one outline width, and the pixel size it is set to now.
  struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  const MappedFace* mapped(FontFace face);
  TTF_Font* openAt(FontFace face, int pixelSize);
  static FontKey clamped(FontKey key);

  std::map<FontFace, MappedFace> faces_;                // no entry's file when it cannot be read
  std::map<std::pair<FontFace, int>, OpenFont> fonts_;  // by face and outline
  std::map<FontKey, int> lineSkips_;
  std::map<FontKey, Widths> widths_;
};

}  // namespace hm
