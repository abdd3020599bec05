#pragma once
// The ground a map walker drives on, shared by the region map and the boss map: the tile map
// drawn under the walker, its grid of cells, the path finder over that grid and the looks of
// a route, all in a screen of `visible` points.
//
//   board_.grid = MapGrid::fromTmx(tiles->data());
//   board_.lay(*this, std::move(tiles));  // then board_.tiles, board_.finder, board_.looks
#include <memory>

#include "app/views/map/AStar.h"
#include "app/views/map/MapGrid.h"
#include "app/views/map/MapRoute.h"
#include "engine/Geometry.h"

namespace hm {

class Node;
class TileMap;

struct MapBoard {
  explicit MapBoard(Size visibleSize) : visible(visibleSize) {}
  MapBoard(const MapBoard&) = delete;  // the finder points at the grid
  MapBoard& operator=(const MapBoard&) = delete;

  // Adds the tile map under `walker` at z 0 once the grid is laid out, and sets the finder
  // and the route's looks on them.
  void lay(Node& walker, std::unique_ptr<TileMap> map);

  TileMap* tiles = nullptr;
  Size visible;
  MapGrid grid;
  AStar finder;
  std::unique_ptr<MapRoute> looks;
};

}  // namespace hm
