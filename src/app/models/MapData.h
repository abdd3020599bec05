#pragma once
// The player's progress in one map region: the region record the server sent, one
// `MapItemData` per point in record order, and the exploration it adds up to. Regions live in
// the role's list from "map.getList" until sign-out.
//
//   const MapExploration done = role().getMapByCatalog(3)->getComplete(data);
//   bar->setPercent(done.max > 0 ? done.now * 100 / done.max : 100);
#include <cstdint>
#include <string>
#include <vector>

#include "app/models/MapItemData.h"
#include "base/Value.h"

namespace hm {

struct GameData;

// The dungeon stages of a region: how many there are and how many were passed.
struct MapExploration {
  int max = 0;
  int now = 0;
  bool complete = true;  // a region without dungeons is explored
};

class MapData {
 public:
  // From a region record {catalog, complete, name, item_list, map_point, treasure_point, …}.
  explicit MapData(const Value& record);

  int getCatalog() const { return catalog_; }
  std::string getName() const { return record_["name"].text(); }
  // The first point of that id, or nothing.
  MapItemData* getItemById(int id);
  const MapItemData* getItemById(int id) const;
  MapItemData* getItemByType(int type);
  std::vector<MapItemData>& points() { return points_; }
  const std::vector<MapItemData>& points() const { return points_; }

  // Over the dungeon points: a dungeon counts its stages passed (its `open` less one, or all
  // of them once it is fully won with a star).
  MapExploration getComplete(const GameData& data) const;
  // The stars of the dungeon points, summed.
  int getStarAll() const;

  // The record without its points, which `points` hold.
  const Value& record() const { return record_; }
  Value& mutableRecord() { return record_; }
  // The holders of the region's castle and arena, set by the map service; absent until then.
  Value castle;
  Value arena;

 private:
  Value record_;
  int catalog_ = 0;
  std::vector<MapItemData> points_;
};

}  // namespace hm
