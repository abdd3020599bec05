/*
 * Packs the pictures of one tileset into a single texture and records where each tile landed.
 * build reads every picture once, turns tile regions into pixel rectangles, lets pack place them,
 * copies the pixels with a border and uploads the result. Tiles are then looked up by local id, as
 * texture coordinates from uv and a size in points from tileSize. A failure at any step ends build
 * with a message naming the tileset, so a returned atlas has its texture.
 */
#include "engine/tilemap/TileAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "engine/render/TextureCache.h"

namespace hm {
namespace {

constexpr float kHighDensityFrom = 1.25f;
constexpr int kMaxAtlasWidth = 4096;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Picture {
  SurfacePtr surface;
  float density = 1;
};

std::string twinOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name + "@2x" : name.substr(0, dot) + "@2x" + name.substr(dot);
}

Result<Picture> readPicture(const std::string& name, const SearchPaths& paths, float ppp) {
  std::optional<std::filesystem::path> path;
  float density = 1;
  // The density becomes 2 only when the twin resolves; otherwise path is still empty and the plain
  // picture is used at density 1.
  if (ppp > kHighDensityFrom && (path = paths.resolve(twinOf(name)))) density = 2;
  if (!path) path = paths.resolve(name);
  if (!path) return fail("the picture \"" + name + "\" is missing");
  SurfacePtr loaded(IMG_Load(path->c_str()));
  if (!loaded) return fail("the picture \"" + name + "\" cannot be read");
  // One four-byte format for every picture lets copyPadded move pixels as whole uint32_t values.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return fail("the picture \"" + name + "\" cannot be converted");
  return Picture{std::move(rgba), density};
}

uint32_t* pixelAt(SDL_Surface* surface, int x, int y) {
  // The pitch counts bytes and may exceed the width times four, so the row is reached in bytes
  // before the cast.
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                     static_cast<ptrdiff_t>(y) * surface->pitch) +
         x;
}

// Copies a w × h block to (dx, dy) and repeats its outer rows and columns kPadding times.
void copyPadded(SDL_Surface* from, int sx, int sy, int w, int h, SDL_Surface* to, int dx, int dy) {
  constexpr int p = TileAtlas::kPadding;
  for (int y = -p; y < h + p; ++y) {
    // Clamping makes the border repeat the nearest edge: in a block 16 high, row -1 reads row 0
    // and row 16 reads row 15. Samples taken slightly outside a tile then find its own colours and
    // not a neighbour's.
    const int srcY = sy + std::clamp(y, 0, h - 1);
    for (int x = -p; x < w + p; ++x) {
      const int srcX = sx + std::clamp(x, 0, w - 1);
      *pixelAt(to, dx + x, dy + y) = *pixelAt(from, srcX, srcY);
    }
  }
}

struct Slot {
  const Picture* picture;
  SDL_Rect source;   // in the picture's pixels
  int x = 0, y = 0;  // where the tile (inside its border) goes
};

// Shelves of tiles, left to right, then downward. Returns the atlas size.
SDL_Point pack(std::vector<Slot>& slots) {
  constexpr int p = TileAtlas::kPadding;
  int64_t area = 0;
  int widest = 0;
  for (const Slot& slot : slots) {
    area += static_cast<int64_t>(slot.source.w + 2 * p) * (slot.source.h + 2 * p);
    widest = std::max(widest, slot.source.w + 2 * p);
  }
  // Aims at a square, but never narrower than the widest tile, so every tile fits on a shelf. Four
  // tiles of 20 × 20 with borders have an area of 1600, giving a width of 40 and two shelves of
  // two.
  const int width =
      std::max(widest, std::min(kMaxAtlasWidth, static_cast<int>(std::ceil(std::sqrt(area)))));
  int x = 0, y = 0, shelf = 0;
  for (Slot& slot : slots) {
    if (x + slot.source.w + 2 * p > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    // The position skips the border, which copyPadded fills at negative offsets from here.
    slot.x = x + p;
    slot.y = y + p;
    x += slot.source.w + 2 * p;
    shelf = std::max(shelf, slot.source.h + 2 * p);
  }
  return {width, y + shelf};
}

}  // namespace

Result<std::shared_ptr<TileAtlas>> TileAtlas::build(const TmxTileset& tileset,
                                                    const SearchPaths& paths,
                                                    TextureCache& textures, float ppp) {
  const std::string where = "tileset \"" + tileset.name + "\": ";
  std::unordered_map<std::string, Picture> pictures;
  std::vector<Slot> slots(tileset.tiles.size());
  for (size_t id = 0; id < tileset.tiles.size(); ++id) {
    const TmxTile& tile = tileset.tiles[id];
    // Such an id keeps a slot with a null picture, so later ids do not shift; its entry in tiles_
    // stays at the default.
    if (tile.region.width <= 0) continue;
    const std::string& name = tile.image.empty() ? tileset.image : tile.image;
    auto found = pictures.find(name);
    if (found == pictures.end()) {
      auto picture = readPicture(name, paths, ppp);
      if (!picture) return fail(where + picture.error());
      found = pictures.emplace(name, std::move(*picture)).first;
    }
    // Slots keep a pointer to this element. An unordered_map does not move its elements when it
    // grows, so the pointer holds while further pictures are added.
    const Picture& picture = found->second;
    const float d = picture.density;
    // Regions are given for the plain picture: with a twin of density 2, a tile at x 32 and 16
    // wide is read from x 64, 32 wide.
    const SDL_Rect source{static_cast<int>(tile.region.x * d), static_cast<int>(tile.region.y * d),
                          static_cast<int>(tile.region.width * d),
                          static_cast<int>(tile.region.height * d)};
    if (source.x + source.w > picture.surface->w || source.y + source.h > picture.surface->h) {
      return fail(
          concat({where, "tile ", std::to_string(id), " lies outside the picture \"", name, "\""}));
    }
    slots[id] = {&picture, source};
  }
  std::vector<Slot> used;
  for (const Slot& slot : slots) {
    if (slot.picture) used.push_back(slot);
  }
  if (used.empty()) return fail(where + "it has no pictures");
  // Fills in the positions in used only; the entries in slots keep zeros.
  const SDL_Point size = pack(used);
  SurfacePtr atlas(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
  if (!atlas) return fail(where + "no memory for its texture");
  // SDL requires a lock before direct pixel access on surfaces that need one. The source pictures
  // are locked around each copy for the same reason.
  SDL_LockSurface(atlas.get());
  for (const Slot& slot : used) {
    SDL_LockSurface(slot.picture->surface.get());
    copyPadded(slot.picture->surface.get(), slot.source.x, slot.source.y, slot.source.w,
               slot.source.h, atlas.get(), slot.x, slot.y);
    SDL_UnlockSurface(slot.picture->surface.get());
  }
  SDL_UnlockSurface(atlas.get());

  auto result = std::make_shared<TileAtlas>();
  // The atlas's density is that of its pictures; mixed ones would not happen in one set.
  const float density = used.front().picture->density;
  result->texture_ = textures.fromSurface(atlas.get(), density);
  if (!result->texture_)
    return fail(where + std::string("cannot make its texture: ") + SDL_GetError());
  result->tiles_.resize(tileset.tiles.size());
  size_t next = 0;
  for (size_t id = 0; id < slots.size(); ++id) {
    if (!slots[id].picture) continue;
    // used holds the non-empty slots in id order and pack does not reorder them, so stepping
    // through both together pairs each id with its position.
    const Slot& slot = used[next++];
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    // The rectangle is a fraction of the atlas without the border: x 64 in an atlas 256 wide gives
    // 0.25. The size comes from the unscaled region, so a tile measures the same in points at
    // either density.
    result->tiles_[id] = {{slot.x / w, slot.y / h, slot.source.w / w, slot.source.h / h},
                          {tileset.tiles[id].region.width, tileset.tiles[id].region.height}};
  }
  return result;
}

const Rect& TileAtlas::uv(uint32_t localId) const {
  // Static, because a reference to it is returned for ids past the end.
  static const Rect kNone;
  return localId < tiles_.size() ? tiles_[localId].uv : kNone;
}

Size TileAtlas::tileSize(uint32_t localId) const {
  return localId < tiles_.size() ? tiles_[localId].points : Size{};
}

void TileAtlas::setLinearFiltering(bool linear) {
  if (texture_) {
    // The mode belongs to the texture, so it changes for all tiles of the atlas at once.
    SDL_SetTextureScaleMode(texture_->sdl(), linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
}

}  // namespace hm
