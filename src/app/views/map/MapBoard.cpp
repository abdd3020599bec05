/*
 * Joins the parts of a walker's ground; the grid must be filled first, because its height goes
 * into the route's looks.
 */
#include "app/views/map/MapBoard.h"

#include "engine/scene/Node.h"
#include "engine/tilemap/TileMap.h"

namespace hm {

void MapBoard::lay(Node& walker, std::unique_ptr<TileMap> map) {
  finder.init(&grid, false);
  tiles = walker.addChild(std::move(map), 0);
  looks = std::make_unique<MapRoute>(*tiles, grid.height());
}

}  // namespace hm
