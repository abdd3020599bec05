#pragma once
// The scene of one map region: the region's map with the player's car, which drives where
// the player taps. Opened with {catalog} (the region, 1 when absent) and, when the player
// has stood in the region before, {map_point} (the saved cell's number).
#include "app/frame/ViewBase.h"
#include "app/models/MapData.h"
#include "app/views/map/MapGrid.h"

namespace hm {

class RegionMap;

class MapView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapView";
  void update(const Value& data) override;

  RegionMap* regionMap() const { return map_; }
  int catalog() const { return catalog_; }

  // Cells are numbered column by column from 1: H × x + y + 1; 0 is no cell.
  static int cellIndex(GridPos cell, int height) { return height * cell.x + cell.y + 1; }
  static GridPos cellOfIndex(int index, int height);
  // The explored share of a region's dungeon stages, floored; a region with no stages to
  // explore shows 100.
  static int explorationPercent(const MapExploration& exploration);

 private:
  GridPos startCell(int mapPoint) const;

  RegionMap* map_ = nullptr;
  int catalog_ = 0;
};

}  // namespace hm
