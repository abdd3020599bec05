#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "base/Log.h"

namespace hm {
namespace {

struct FaceFile {
  const char* path;
  const char* family;  // the face to pick inside a collection
};

// Debian's font packages; the sans collection holds several languages' faces.
FaceFile fileFor(FontFace face) {
  switch (face) {
    case FontFace::SansBold:
      return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "Noto Sans CJK SC"};
    case FontFace::Title:
      return {"/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf", nullptr};
    case FontFace::Sans:
    default:
      return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"};
  }
}

TTF_Font* openFace(const FaceFile& file, int pixelSize) {
  if (!file.family) return TTF_OpenFont(file.path, pixelSize);
  for (long index = 0; index < 16; ++index) {
    TTF_Font* font = TTF_OpenFontIndex(file.path, pixelSize, index);
    if (!font) break;
    const char* family = TTF_FontFaceFamilyName(font);
    if (family && std::string(family) == file.family) return font;
    TTF_CloseFont(font);
  }
  return TTF_OpenFont(file.path, pixelSize);
}

}  // namespace

FontFace faceForName(std::string_view fontName) {
  if (fontName.find("Title") != std::string_view::npos ||
      fontName.find("title") != std::string_view::npos) {
    return FontFace::Title;
  }
  if (fontName.find("Bold") != std::string_view::npos ||
      fontName.find("bold") != std::string_view::npos) {
    return FontFace::SansBold;
  }
  return FontFace::Sans;
}

FontCache::FontCache() = default;

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* FontCache::font(FontFace face, int pixelSize, int outline) {
  pixelSize = std::max(4, std::min(pixelSize, 512));
  const auto key = std::make_tuple(face, pixelSize, outline);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  const FaceFile file = fileFor(face);
  TTF_Font* font = openFace(file, pixelSize);
  if (!font) {
    logError("fonts", std::string("cannot open font ") + file.path + ": " + TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  }
  fonts_[key] = font;
  return font;
}

}  // namespace hm
