#pragma once
// The cells of one region's tile map, as the walking code sees them: for each cell whether a
// tile forbids walking there, whether other players' cars may not pick it, whether it hides
// the avatar, and the type of the map object standing on it. The region map scene builds a
// grid each time it draws a region; the path finder and the avatars read it.
//
//   MapGrid grid = MapGrid::fromTmx(map);
//   grid.at({3, 7}).objectType = MapObjectType::Obstacle;
#include <optional>
#include <vector>

#include "app/models/MapItemData.h"

namespace hm {

class TmxMap;
struct TmxObject;
struct TmxObjectGroup;

// A cell's column and row, counted from 0, rows from the top of the map.
struct GridPos {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const GridPos&) const = default;
};

// One cell of the grid.
struct MapItem {
  GridPos pos;
  bool blocked = false;  // a tile of the cell says `isMove`
  bool robo = false;     // a tile says `robo_type`: walkable, never a random target
  bool cover = false;    // a tile says `cover`: the avatar is drawn behind the map here
  std::optional<MapObjectType> objectType;  // the cell's primary map object, if any
  int pathIdx = 1;  // how many cells the step that ends here covers; 1 when idle

  bool holdsObstacle() const { return objectType == MapObjectType::Obstacle; }
  bool hasObject() const { return objectType.has_value(); }
};

// Which wall layers a map has and how they decide a cell. A region map reads "wall1" to
// "wall10": the first tile whose properties hold `isMove` or `robo_type` decides, and a
// `cover` tile decides unless a later wall has one of those. The boss map reads "wall1" to
// "wall5", and the first tile with any of the three decides.
struct MapWalls {
  static constexpr int kRegionLayers = 10;
  int layers = kRegionLayers;
  bool firstCoverDecides = false;
};

class MapGrid {
 public:
  static constexpr MapWalls kBossWalls{.layers = 5, .firstCoverDecides = true};

  MapGrid() = default;
  MapGrid(int width, int height);
  // From the wall layers of a map; presence of a property counts.
  static MapGrid fromTmx(const TmxMap& map, MapWalls walls = {});

  // The cell of a map object. The region maps place an object one cell below the cell it
  // stands on, and its group's horizontal offset shifts the row (as the maps were drawn for).
  GridPos cellOf(const TmxObject& object, const TmxObjectGroup& group) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(GridPos pos) const {
    return pos.x >= 0 && pos.y >= 0 && pos.x < width_ && pos.y < height_;
  }
  // The cell at a position inside the grid.
  MapItem& at(GridPos pos) { return cells_[index(pos)]; }
  const MapItem& at(GridPos pos) const { return cells_[index(pos)]; }
  // Cells are stored column by column.
  int index(GridPos pos) const { return pos.x * height_ + pos.y; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<MapItem> cells_;
};

}  // namespace hm
