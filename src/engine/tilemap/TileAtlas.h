#pragma once
// One tileset's pictures copied into one texture, each tile ringed by a border of its own
// edge pixels. Linear filtering at fractional scales (the region maps draw at 1.5) then
// samples the border instead of the neighbouring tile, so no seams show between tiles. When
// the window draws more than 1.25 pixels per point the "@2x" twin of a picture is used.
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/tilemap/TmxMap.h"

struct SDL_Surface;

namespace hm {

class SearchPaths;
class TextureCache;

class TileAtlas {
 public:
  // Pixels of repeated edge around every tile.
  static constexpr int kPadding = 2;

  static Result<std::shared_ptr<TileAtlas>> build(const TmxTileset& tileset,
                                                  const SearchPaths& paths, TextureCache& textures,
                                                  float pixelsPerPoint);

  const TexturePtr& texture() const { return texture_; }
  // The tile's place in the texture, 0..1 with v downward; empty for an id with no picture.
  const Rect& uv(uint32_t localId) const;
  // The tile's size in points.
  Size tileSize(uint32_t localId) const;
  // Smooth or blocky sampling when the map is scaled.
  void setLinearFiltering(bool linear);

 private:
  struct Placed {
    Rect uv;
    Size points;
  };
  TexturePtr texture_;
  std::vector<Placed> tiles_;
};

}  // namespace hm
