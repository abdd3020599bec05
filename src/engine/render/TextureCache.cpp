/*
 * Turns picture names into SDL textures and hands them out as frames measured in points. A lookup
 * tries the frames read from sprite sheet indexes first, then takes the name as a file, so a sheet
 * has to be loaded before its frame names resolve. Textures sit in a map keyed by file and look,
 * and a file is read only when its entry is absent. Frames share ownership with that map, so a
 * reference count of one marks a picture that may be dropped. Alpha masks for hit tests are read
 * separately and dropped once their picture has left the map.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <functional>

#include "base/Json.h"
#include "base/Log.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"

namespace hm {
namespace {

// The comparisons are strict: at exactly 1.25 pixels per point the plain file is still read.
constexpr float kHighDensityFrom = 1.25f;
// A picture drawn larger than this many times its size takes its @2x twin at any density.
constexpr float kEnlargedFrom = 1.5f;
// Decoded pictures kept for their other look: the last few, each at most 256 by 256 pixels.
constexpr size_t kRecentDecodes = 16;
// The limit is on area, so a 512 by 128 picture qualifies too. At four bytes a pixel, sixteen
// entries hold at most 4 MiB.
constexpr size_t kMostDecodedPixels = size_t{256} * 256;

std::string twinName(const std::string& file) {
  const size_t dot = file.rfind('.');
  if (dot == std::string::npos) return file + "@2x";
  return file.substr(0, dot) + "@2x" + file.substr(dot);
}

bool namesTwin(const std::string& file) {
  const size_t dot = file.rfind('.');
  return std::string_view(file).substr(0, dot).ends_with("@2x");
}

// Overwrites the colours, so the caller must pass a surface it need not keep in colour, already in
// RGBA32. Alpha is left alone.
void greyInPlace(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;  // RGBA32: r, g, b, a in memory order
      // Two fifths of the channel sum, rounded, which is a fifth brighter than the mean: (100, 50,
      // 30) sums to 180 and gives 72, not 60. White would reach 306, hence the cap.
      const int grey = std::min(255, (4 * (p[0] + p[1] + p[2]) + 5) / 10);
      p[0] = p[1] = p[2] = static_cast<uint8_t>(grey);
    }
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const SearchPaths& paths)
    : renderer_(renderer), paths_(paths) {}

TextureCache::~TextureCache() = default;

// Steers later file reads and the choice in frame(); textures already in the map keep the density
// they were loaded at.
void TextureCache::setPixelsPerPoint(float pixelsPerPoint) {
  pixelsPerPoint_ = pixelsPerPoint;
}

// The caller owns the returned surface and must free it. `density` describes the file found, not
// the screen: with no twin on disk a dense screen still gets the plain file at density 1.
SDL_Surface* TextureCache::readSurface(const std::string& file, float& density) const {
  std::optional<std::filesystem::path> path;
  density = 1;
  if (pixelsPerPoint_ > kHighDensityFrom) {
    path = paths_.resolve(twinName(file));
    if (path) density = 2;
  }
  if (!path) {
    path = paths_.resolve(file);
    // A twin asked for by its own name, as sharpest() does, still has two pixels to the point.
    if (path && namesTwin(file)) density = 2;
  }
  if (!path) return nullptr;
  SDL_Surface* loaded = IMG_Load(path->c_str());
  if (!loaded) return nullptr;
  // The pixel loops here step four bytes at a time and take alpha from the fourth, so every file
  // is brought to one layout.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

// The surface stays the caller's, since SDL copies its pixels into the texture. The returned
// Texture owns the SDL texture from here on.
TexturePtr TextureCache::fromSurface(SDL_Surface* surface, float density, bool keepAlpha) {
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  auto result = std::make_shared<Texture>(texture, surface->w, surface->h, density);
  if (keepAlpha) {
    // Most callers hand over RGBA already; only others are converted to read their alpha.
    const bool isRgba = surface->format->format == SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* rgba =
        isRgba ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba) {
      std::vector<uint8_t> alpha(static_cast<size_t>(rgba->w) * rgba->h);
      SDL_LockSurface(rgba);
      for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, which may be wider than four bytes times the width; the alpha
        // copy is packed without gaps.
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        uint8_t* out = alpha.data() + static_cast<size_t>(y) * rgba->w;
        for (int x = 0; x < rgba->w; ++x) out[x] = row[static_cast<ptrdiff_t>(x) * 4 + 3];
      }
      SDL_UnlockSurface(rgba);
      if (!isRgba) SDL_FreeSurface(rgba);
      result->setAlpha(std::move(alpha));
    }
  }
  return result;
}

TexturePtr TextureCache::loadFile(const std::string& file, bool grey, float& density) {
  // The key is the name asked for, even if readSurface took the twin, so the density has to come
  // from the stored texture on a hit.
  const std::string key = (grey ? "grey:" : "") + file;
  if (auto found = textures_.find(key); found != textures_.end()) {
    // `used` orders pictures by request and `seen` records when that was; trimUnused needs both.
    found->second.used = ++uses_;
    found->second.seen = now_;
    density = found->second.texture->density();
    return found->second.texture;
  }
  SurfacePtr surface = decoded(file, density);
  if (!surface) return nullptr;
  TexturePtr texture;
  if (grey) {
    // The decoded colours stay as they are for the colour twin; grey a copy.
    SurfacePtr copy(SDL_DuplicateSurface(surface.get()), SDL_FreeSurface);
    if (!copy) return nullptr;
    greyInPlace(copy.get());
    texture = fromSurface(copy.get(), density);
  } else {
    texture = fromSurface(surface.get(), density);
  }
  // A failed load is not stored, so the next request tries the file again.
  if (texture) textures_[key] = {texture, ++uses_, now_};
  return texture;
}

// A small picture is often shown in colour and grey at once (owned and locked heroes): its
// decoded pixels are kept for a while, so that the second look is made without decoding the
// file again.
TextureCache::SurfacePtr TextureCache::decoded(const std::string& file, float& density) {
  for (auto kept = recentDecodes_.begin(); kept != recentDecodes_.end(); ++kept) {
    if (kept->file != file) continue;
    density = kept->density;
    // This copy of the shared pointer keeps the pixels alive once the entry is erased.
    SurfacePtr surface = kept->surface;
    recentDecodes_.erase(kept);  // both looks exist now, or the caller is about to make one
    return surface;
  }
  SurfacePtr surface(readSurface(file, density), SDL_FreeSurface);
  if (!surface) return nullptr;
  if (static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) <= kMostDecodedPixels) {
    recentDecodes_.push_front({file, density, surface});
    if (recentDecodes_.size() > kRecentDecodes) recentDecodes_.pop_back();
  }
  return surface;
}

bool TextureCache::has(std::string_view name) const {
  return sheetFrames_.count(std::string(name)) > 0 || paths_.exists(name);
}

SpriteFrame TextureCache::frame(std::string_view name) {
  return lookUp(name, false);
}

SpriteFrame TextureCache::frame(std::string_view name, float enlargement) {
  // Above the density threshold readSurface looks for the twin by itself, so it is asked for by
  // name only on plain screens: at 1 pixel per point, an enlargement of 2 asks for it and 1.5 does
  // not.
  return lookUp(name, false, enlargement > kEnlargedFrom && pixelsPerPoint_ <= kHighDensityFrom);
}

SpriteFrame TextureCache::greyFrame(std::string_view name) {
  return lookUp(name, true);
}

// The @2x twin of a file where one was baked, for a picture drawn enlarged.
std::string TextureCache::sharpest(const std::string& file, bool sharp) const {
  if (!sharp) return file;
  std::string twin = twinName(file);
  return paths_.exists(twin) ? twin : file;
}

SpriteFrame TextureCache::lookUp(std::string_view name, bool grey, bool sharp) {
  const std::string key(name);
  float density = 1;
  if (auto sheet = sheetFrames_.find(key); sheet != sheetFrames_.end()) {
    TexturePtr texture = loadFile(sharpest(sheet->second.sheetImage, sharp), grey, density);
    if (texture) {
      // The index counts in the pixels of its own density; the sheet that loaded may be its
      // @2x twin, whose regions are that much larger.
      const SheetFrame& f = sheet->second;
      // With an index of density 1 and a twin sheet of density 2 the factor is 2: a region at x
      // 10, 64 wide, is read at x 20, 128 wide. The frame's size stays 64 points.
      const float toTexture = texture->density() / f.density;
      const Rect region{f.region.x * toTexture, f.region.y * toTexture, f.region.width * toTexture,
                        f.region.height * toTexture};
      const Insets slice{f.slice.left / f.density, f.slice.top / f.density,
                         f.slice.right / f.density, f.slice.bottom / f.density};
      return {
          texture, region, {f.region.width / f.density, f.region.height / f.density}, slice, key};
    }
  }
  // Also reached when a sheet lists the name but its image did not load.
  TexturePtr texture = loadFile(sharpest(key, sharp), grey, density);
  if (!texture) {
    logError("textures", "missing picture \"" + key + "\"");
    return {};
  }
  const Rect region{0, 0, static_cast<float>(texture->pixelWidth()),
                    static_cast<float>(texture->pixelHeight())};
  return {texture, region, texture->size(), {}, key};
}

bool TextureCache::loadSheet(std::string_view indexName) {
  auto path = paths_.resolve(indexName);
  auto text = path ? readFile(*path) : std::nullopt;
  auto index = text ? parseJson(*text) : Result<Value>(fail("unreadable"));
  if (!index) {
    logError("textures", "missing or broken sprite sheet \"" + std::string(indexName) + "\"");
    return false;
  }
  std::string folder(indexName);
  // Keeps the slash, so "ui/heroes.json" gives "ui/"; an index with no folder gives an empty
  // prefix.
  folder = folder.substr(0, folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
  const std::string image = folder + (*index)["image"].text();
  const float density = static_cast<float>((*index)["density"].number(1));
  for (const auto& [name, f] : (*index)["frames"].fields()) {
    SheetFrame frame;
    frame.sheetImage = image;
    frame.density = density;
    frame.region = {static_cast<float>(f["x"].number()), static_cast<float>(f["y"].number()),
                    static_cast<float>(f["w"].number()), static_cast<float>(f["h"].number())};
    const Value& s = f["slice"];
    if (s.size() == 4) {
      frame.slice = {static_cast<float>(s[0].number()), static_cast<float>(s[1].number()),
                     static_cast<float>(s[2].number()), static_cast<float>(s[3].number())};
    }
    // Only the description is stored; the sheet image is loaded at the first lookup. A name
    // already listed by an earlier sheet is replaced.
    sheetFrames_[name] = frame;
  }
  return true;
}

bool TextureCache::opaqueAt(std::string_view name, Vec2 local, uint8_t threshold) {
  const std::string key(name);
  auto found = masks_.find(key);
  if (found == masks_.end()) {
    float density = 1;
    SDL_Surface* surface = readSurface(key, density);
    if (!surface) return false;
    // The mask keeps the density it was read at, so hits still land correctly after
    // setPixelsPerPoint changes.
    AlphaMask mask{surface->w, surface->h, density, {}};
    mask.alpha.resize(static_cast<size_t>(surface->w) * surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      const auto* row =
          static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
      for (int x = 0; x < surface->w; ++x) {
        mask.alpha[static_cast<size_t>(y) * surface->w + x] =
            row[static_cast<ptrdiff_t>(x) * 4 + 3];
      }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    found = masks_.emplace(key, std::move(mask)).first;
  }
  const AlphaMask& mask = found->second;
  const int px = static_cast<int>(local.x * mask.density);
  // Local y runs upwards and mask rows run down: in a mask 100 rows high at density 2, y 10 falls
  // on row 79.
  const int py = mask.height - 1 - static_cast<int>(local.y * mask.density);
  if (px < 0 || py < 0 || px >= mask.width || py >= mask.height) return false;
  return mask.alpha[static_cast<size_t>(py) * mask.width + px] > threshold;
}

void TextureCache::release(std::string_view name) {
  const auto sheet = sheetFrames_.find(std::string(name));
  const std::string file =
      sheet != sheetFrames_.end() ? sheet->second.sheetImage : std::string(name);
  const std::string twin = twinName(file);
  // Releasing a sheet's frame targets the whole sheet image, in both looks and both densities; an
  // entry that a frame still holds stays.
  for (const std::string& key : {file, "grey:" + file, twin, "grey:" + twin}) {
    const auto found = textures_.find(key);
    if (found != textures_.end() && found->second.texture.use_count() == 1) textures_.erase(found);
  }
  std::erase_if(recentDecodes_,
                [&](const Decoded& kept) { return kept.file == file || kept.file == twin; });
  dropOrphanMasks();
}

void TextureCache::purgeUnused() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second.texture.use_count() == 1; });
  recentDecodes_.clear();
  dropOrphanMasks();
}

void TextureCache::trimUnused(size_t keepPixels, double keepSeconds) {
  // Pictures only this cache holds, most recently asked for first.
  std::vector<std::pair<uint64_t, const std::string*>> unused;
  for (const auto& [key, kept] : textures_) {
    if (kept.texture.use_count() == 1) unused.emplace_back(kept.used, &key);
  }
  // Each request takes a fresh number, so no two entries tie and the key pointers never decide the
  // order.
  std::sort(unused.begin(), unused.end(), std::greater<>());
  size_t pixels = 0;
  std::vector<std::string> dropped;
  for (const auto& [used, key] : unused) {
    const Kept& kept = textures_.at(*key);
    pixels += static_cast<size_t>(kept.texture->pixelWidth()) *
              static_cast<size_t>(kept.texture->pixelHeight());
    // Dropped pictures stay in the sum, so once the budget is passed everything older goes too.
    // With room for 1000 pixels, pictures of 600, 300 and 300 keep the first two.
    if (pixels > keepPixels || now_ - kept.seen > keepSeconds) dropped.push_back(*key);
  }
  // Erased only now, through copied names, because `unused` points at keys inside the map.
  for (const std::string& key : dropped) textures_.erase(key);
  if (!dropped.empty()) dropOrphanMasks();
}

// A mask is read from the picture's file, which either look keeps.
void TextureCache::dropOrphanMasks() {
  // Has to run after textures are erased, since it judges by what is left in the map. A mask
  // dropped here is read again at the next hit test.
  std::erase_if(masks_, [this](const auto& entry) {
    return textures_.count(entry.first) == 0 && textures_.count("grey:" + entry.first) == 0;
  });
}

size_t TextureCache::unusedPixels() const {
  size_t pixels = 0;
  for (const auto& [key, kept] : textures_) {
    if (kept.texture.use_count() != 1) continue;
    pixels += static_cast<size_t>(kept.texture->pixelWidth()) *
              static_cast<size_t>(kept.texture->pixelHeight());
  }
  return pixels;
}

}  // namespace hm
