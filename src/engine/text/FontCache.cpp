#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/text/FontFile.h"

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

// Widths remembered per font before the table starts over; far more than a screen's words.
constexpr size_t kMaxWidthsPerFont = 8192;

// Opens one face of a mapped file; the file must outlive the font.
TTF_Font* openFrom(const FontFile& file, int pixelSize, long index) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!stream) return nullptr;
  return TTF_OpenFontIndexRW(stream, 1, pixelSize, index);
}

// The index of `family` inside a collection, or 0 when it is not there.
long indexOf(const FontFile& file, const char* family) {
  if (!family) return 0;
  for (long index = 0; index < 16; ++index) {
    TTF_Font* font = openFrom(file, 12, index);
    if (!font) break;
    const char* name = TTF_FontFaceFamilyName(font);
    const bool match = name && std::string(name) == family;
    TTF_CloseFont(font);
    if (match) return index;
  }
  return 0;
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

const FontCache::MappedFace* FontCache::mapped(FontFace face) {
  auto found = faces_.find(face);
  if (found == faces_.end()) {
    const FaceFile file = fileFor(face);
    MappedFace entry{std::make_unique<FontFile>(file.path), 0};
    if (!entry.file->valid()) {
      logError("fonts", std::string("cannot read font ") + file.path);
      entry.file.reset();
    } else {
      entry.index = indexOf(*entry.file, file.family);
    }
    found = faces_.emplace(face, std::move(entry)).first;
  }
  return found->second.file ? &found->second : nullptr;
}

TTF_Font* FontCache::openAt(FontFace face, int pixelSize) {
  const MappedFace* source = mapped(face);
  if (!source) return nullptr;
  TTF_Font* font = openFrom(*source->file, pixelSize, source->index);
  if (!font) {
    logError("fonts",
             std::string("cannot open font ") + fileFor(face).path + ": " + TTF_GetError());
  }
  return font;
}

TTF_Font* FontCache::font(FontFace face, int pixelSize, int outline) {
  pixelSize = std::max(4, std::min(pixelSize, 512));
  const auto key = std::make_tuple(face, pixelSize, outline);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  TTF_Font* font = openAt(face, pixelSize);
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  }
  fonts_[key] = font;
  return font;
}

int FontCache::textWidth(TTF_Font* font, std::string_view text) {
  if (!font || text.empty()) return 0;
  Widths& widths = widths_[font];
  if (auto found = widths.find(text); found != widths.end()) return found->second;
  if (widths.size() >= kMaxWidthsPerFont) widths.clear();
  std::string line(text);
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(font, line.c_str(), &w, &h);
  widths.emplace(std::move(line), w);
  return w;
}

}  // namespace hm
