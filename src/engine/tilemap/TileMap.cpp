/*
 * Puts a parsed map on screen: load parses the file, create builds one atlas per tileset, and the
 * constructor adds a TileLayer child per tile layer. The map data and the atlases are shared
 * between the node and its layers rather than copied. Both load and create work through the
 * Director's search paths.
 */
#include "engine/tilemap/TileMap.h"

#include "engine/Director.h"
#include "engine/tilemap/TileAtlas.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TmxLoader.h"

namespace hm {

Result<std::unique_ptr<TileMap>> TileMap::load(std::string_view resourceName) {
  auto map = TmxLoader::overPaths(Director::instance().paths()).load(resourceName);
  if (!map) return fail(map.error());
  return create(std::move(*map));
}

Result<std::unique_ptr<TileMap>> TileMap::create(TmxMap map) {
  Director& director = Director::instance();
  std::vector<std::shared_ptr<TileAtlas>> atlases;
  for (const TmxTileset& tileset : map.tilesets) {
    auto atlas =
        TileAtlas::build(tileset, director.paths(), director.textures(), director.pixelsPerPoint());
    if (!atlas) return fail(map.file + ": " + atlas.error());
    // Pushed in tileset order, which TileLayer relies on to find an atlas by its tileset's index.
    atlases.push_back(std::move(*atlas));
  }
  return std::make_unique<TileMap>(std::make_shared<const TmxMap>(std::move(map)),
                                   std::move(atlases));
}

TileMap::TileMap(std::shared_ptr<const TmxMap> map, std::vector<std::shared_ptr<TileAtlas>> atlases)
    : map_(std::move(map)), atlases_(std::move(atlases)) {
  setContentSize(map_->sizeInPoints());
  for (size_t i = 0; i < map_->layers.size(); ++i) {
    auto layer = std::make_unique<TileLayer>(map_, i, atlases_);
    const int z = map_->layers[i].order;
    // layers_ keeps plain pointers; ownership of the layer moves into addChild.
    layers_.push_back(addChild(std::move(layer), z));
  }
}

TileLayer* TileMap::layer(std::string_view name) const {
  for (TileLayer* layer : layers_) {
    // With duplicate names the first in the file's order wins.
    if (layer->layerName() == name) return layer;
  }
  return nullptr;
}

void TileMap::setLinearFiltering(bool linear) {
  for (const auto& atlas : atlases_) atlas->setLinearFiltering(linear);
}

}  // namespace hm
