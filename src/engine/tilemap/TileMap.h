#pragma once
// A tile map on screen: one TileLayer child per tile layer of the file, in the file's order
// (local z 0, 1, 2, …), with the map's bottom-left corner at the node's origin. Sprites added
// to the map at a local z stand in front of the layers with a lower z and behind the others.
// Object groups and tile properties are read from the data the map was made from.
//
//   auto map = TileMap::load("maps/3.tmx");
//   if (!map) return logError("map", map.error());
//   TileMap* tiles = panel->addChild(std::move(*map));
//   tiles->setScale(1.5f);
//   tiles->addChild(std::move(avatar), tiles->layer("cover")->localZ());
#include <memory>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TmxMap.h"

namespace hm {

class TileAtlas;
class TileLayer;

class TileMap : public Node {
 public:
  // Reads the file through the Director's search paths and makes the textures of its tilesets.
  static Result<std::unique_ptr<TileMap>> load(std::string_view resourceName);
  static Result<std::unique_ptr<TileMap>> create(TmxMap map);

  const TmxMap& data() const { return *map_; }
  // The layer of that name, or nullptr.
  TileLayer* layer(std::string_view name) const;
  const std::vector<TileLayer*>& layers() const { return layers_; }
  const TmxObjectGroup* objectGroup(std::string_view name) const { return map_->objectGroup(name); }
  const Value& tileProperties(uint32_t gid) const { return map_->tileProperties(gid); }
  // The map's size in cells and a cell's size in points.
  Size mapSize() const {
    return {static_cast<float>(map_->width), static_cast<float>(map_->height)};
  }
  Size tileSize() const {
    return {static_cast<float>(map_->tileWidth), static_cast<float>(map_->tileHeight)};
  }
  // Smooth (the default) or blocky sampling of every layer when the map is scaled.
  void setLinearFiltering(bool linear);

  TileMap(std::shared_ptr<const TmxMap> map, std::vector<std::shared_ptr<TileAtlas>> atlases);

 private:
  std::shared_ptr<const TmxMap> map_;
  std::vector<std::shared_ptr<TileAtlas>> atlases_;
  std::vector<TileLayer*> layers_;
};

}  // namespace hm
