/*
 * Turns a FontKey into a sized SDL_ttf font and answers widths, line heights and drawn lines from
 * it. Measuring looks for a remembered answer first and goes to font() on a miss; font() opens the
 * face through openAt() and mapped() on first use and later resizes that same font. Keys that
 * differ in pixel size alone share one TTF_Font, so a font must be fetched through font() again
 * before it is used at another size. A face that failed to open is stored as null and not tried
 * again.
 */
#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/text/FontFile.h"

namespace hm {
namespace {

// A null family means there is nothing to search for, and indexOf then answers 0 without opening
// the file.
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
constexpr int kSmallestPixels = 4;
constexpr int kLargestPixels = 512;

// Opens one face of a mapped file; the file must outlive the font.
TTF_Font* openFrom(const FontFile& file, int pixelSize, long index) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!stream) return nullptr;
  // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails. The
  // mapped bytes are not copied.
  return TTF_OpenFontIndexRW(stream, 1, pixelSize, index);
}

// The index of `family` inside a collection, or 0 when it is not there.
long indexOf(const FontFile& file, const char* family) {
  if (!family) return 0;
  for (long index = 0; index < 16; ++index) {
    // The size 12 only serves to open the face, whose name does not depend on it. The first index
    // that fails to open ends the search.
    TTF_Font* font = openFrom(file, 12, index);
    if (!font) break;
    const char* name = TTF_FontFaceFamilyName(font);
    // The name belongs to the font, so it is compared before the font is closed.
    const bool match = name && std::string(name) == family;
    TTF_CloseFont(font);
    if (match) return index;
  }
  return 0;
}

}  // namespace

FontFace faceForName(std::string_view fontName) {
  // Title is tested before Bold, so "Title-Bold" gives the title face, while "Arial-BoldMT" goes
  // on to the bold sans.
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
  // This body runs before faces_ is destroyed, so the fonts close while the files they read from
  // are still mapped.
  for (auto& [key, open] : fonts_) {
    if (open.font) TTF_CloseFont(open.font);
  }
}

const FontCache::MappedFace* FontCache::mapped(FontFace face) {
  auto found = faces_.find(face);
  if (found == faces_.end()) {
    const FaceFile file = fileFor(face);
    MappedFace entry{std::make_unique<FontFile>(file.path), 0};
    if (!entry.file->valid()) {
      logError("fonts", std::string("cannot read font ") + file.path);
      // The entry stays in faces_ without a file, so later calls return nullptr without reading or
      // logging again.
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

FontKey FontCache::clamped(FontKey key) {
  key.pixelSize = std::clamp(key.pixelSize, kSmallestPixels, kLargestPixels);
  key.outline = std::max(0, key.outline);
  return key;
}

TTF_Font* FontCache::font(FontKey key) {
  key = clamped(key);
  auto found = fonts_.find({key.face, key.outline});
  if (found == fonts_.end()) {
    // Sans at 16 and then at 32 pixels share this entry, while Sans with an outline of 2 gets its
    // own, because the outline is set once here.
    OpenFont open{openAt(key.face, key.pixelSize), key.pixelSize};
    if (open.font) {
      TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
      if (key.outline > 0) TTF_SetFontOutline(open.font, key.outline);
    }
    found = fonts_.emplace(std::make_pair(key.face, key.outline), open).first;
  }
  OpenFont& open = found->second;
  // Resizing drops SDL_ttf's glyph cache, so it is done only when the size changes.
  if (open.font && open.pixelSize != key.pixelSize) {
    if (TTF_SetFontSize(open.font, key.pixelSize) != 0) {
      logError("fonts", std::string("cannot resize font: ") + TTF_GetError());
      return nullptr;
    }
    open.pixelSize = key.pixelSize;
  }
  return open.font;
}

bool FontCache::available(FontKey key) {
  return font(key) != nullptr;
}

int FontCache::lineSkip(FontKey key) {
  key = clamped(key);
  if (auto found = lineSkips_.find(key); found != lineSkips_.end()) return found->second;
  TTF_Font* sized = font(key);
  const int skip = sized ? TTF_FontLineSkip(sized) : 0;
  lineSkips_.emplace(key, skip);
  return skip;
}

int FontCache::textWidth(FontKey key, std::string_view text) {
  if (text.empty()) return 0;
  key = clamped(key);
  Widths& widths = widths_[key];
  if (auto found = widths.find(text); found != widths.end()) return found->second;
  TTF_Font* sized = font(key);
  if (!sized) return 0;
  // Only this key's table starts over; other sizes and faces keep theirs.
  if (widths.size() >= kMaxWidthsPerFont) widths.clear();
  // SDL_ttf wants a terminated string, which a string_view does not promise.
  std::string line(text);
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(sized, line.c_str(), &w, &h);
  widths.emplace(std::move(line), w);
  return w;
}

SDL_Surface* FontCache::render(FontKey key, std::string_view text, Color color) {
  if (text.empty()) return nullptr;
  TTF_Font* sized = font(key);
  if (!sized) return nullptr;
  const std::string line(text);
  return TTF_RenderUTF8_Blended(sized, line.c_str(), {color.r, color.g, color.b, color.a});
}

}  // namespace hm
