/*
 * Turns the wall layers of a tile map into one record per cell, and places map objects on those
 * cells. For each cell a single tile decides, and its properties alone set the flags.
 */
#include "app/views/map/MapGrid.h"

#include <cmath>
#include <string>

#include "engine/tilemap/TmxMap.h"

namespace hm {

// A negative size becomes 0, which gives an empty grid instead of a huge cell count.
MapGrid::MapGrid(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) cells_[index({x, y})].pos = {x, y};
  }
}

GridPos MapGrid::cellOf(const TmxObject& object, const TmxObjectGroup& group) const {
  constexpr float kCell = 48;
  // Flips the row: with 10 rows, no offset and object.y 96, y is 480 - 48 - 96 - 48 = 288, which
  // is row 6.
  const float y = height_ * kCell - group.offset.x - kCell - object.y - kCell;
  // Rounding down keeps an object left of the map outside it: x = -10 gives column -1, where a
  // bare cast would give 0.
  return {static_cast<int>(std::floor(object.x / kCell)), static_cast<int>(std::floor(y / kCell))};
}

MapGrid MapGrid::fromTmx(const TmxMap& map, MapWalls rule) {
  std::vector<const TmxTileLayer*> walls;
  for (int n = 1; n <= rule.layers; ++n) {
    if (const TmxTileLayer* wall = map.layer("wall" + std::to_string(n))) walls.push_back(wall);
  }
  MapGrid grid(map.width, map.height);
  for (int x = 0; x < grid.width_; ++x) {
    for (int y = 0; y < grid.height_; ++y) {
      const Value* taken = nullptr;
      for (const TmxTileLayer* wall : walls) {
        const Value& properties = map.tileProperties(wall->gidAt(x, y));
        if (properties.has("isMove") || properties.has("robo_type")) {
          taken = &properties;
          break;
        }
        // A cover tile decides unless a later wall forbids walking or reserves the cell; on
        // the boss map it decides at once.
        if (properties.has("cover")) {
          taken = &properties;
          if (rule.firstCoverDecides) break;
        }
      }
      if (taken == nullptr) continue;
      MapItem& cell = grid.at({x, y});
      // Flags of several walls are not merged: a cover tile on wall1 under an `isMove` tile on
      // wall3 leaves `cover` false, unless the wall3 tile has it too.
      cell.blocked = taken->has("isMove");
      cell.robo = taken->has("robo_type");
      cell.cover = taken->has("cover");
    }
  }
  return grid;
}

}  // namespace hm
