/*
 * Holds a region's points apart from the rest of its record and adds up dungeon progress from
 * them. The constructor splits the server record once; lookups then scan the points in record
 * order and hand out pointers into the vector, which stay valid only while it is not resized. The
 * totals are computed at each call, so changes made to a point in place count at once.
 */
#include "app/models/MapData.h"

#include <algorithm>

#include "app/models/GameData.h"
#include "base/Strings.h"
#include "tables/content/ContentTables.h"

namespace hm {

MapItemData::MapItemData(Value record) : record_(std::move(record)) {
  // Reads from the member, since the parameter has been moved from. The id is cached here and does
  // not follow a later change to `map_id`.
  id_ = record_["map_id"].toInt();
}

std::string MapItemData::getName(const GameData& data) const {
  if (!data.content) return {};
  const MapPointRow* row = data.content->maps().point(getCatalog(), id_);
  return row ? row->name : std::string();
}

MapData::MapData(const Value& record) {
  catalog_ = record["catalog"].toInt();
  // The points are left out so that they exist only once, in `points_`; changing a point does not
  // touch this record.
  for (const auto& [key, value] : record.fields()) {
    if (key != "item_list") record_.set(key, value);
  }
  for (const Value& point : record["item_list"].items()) points_.emplace_back(point);
}

MapItemData* MapData::getItemById(int id) {
  auto found = std::find_if(points_.begin(), points_.end(),
                            [id](const MapItemData& point) { return point.getId() == id; });
  return found == points_.end() ? nullptr : &*found;
}

const MapItemData* MapData::getItemById(int id) const {
  // The cast holds only as long as the non-const lookup changes nothing.
  return const_cast<MapData*>(this)->getItemById(id);
}

MapItemData* MapData::getItemByType(int type) {
  auto found = std::find_if(points_.begin(), points_.end(),
                            [type](const MapItemData& point) { return point.getType() == type; });
  return found == points_.end() ? nullptr : &*found;
}

MapExploration MapData::getComplete(const GameData& data) const {
  MapExploration exploration;
  if (!data.content) return exploration;
  const MapTables& maps = data.content->maps();
  for (const MapItemData& point : points_) {
    if (point.getType() != static_cast<int>(MapObjectType::Dungeon)) continue;
    const MapPointRow* row = maps.point(catalog_, point.getId());
    // A dungeon point's `effect` is text holding the id of its stage list.
    const auto* dungeon = row ? maps.dungeon(static_cast<int>(toInteger(row->effect))) : nullptr;
    if (!dungeon || dungeon->empty()) continue;
    const int stages = static_cast<int>(dungeon->size());
    // The count is floored at 0 for an unopened dungeon. On the last stage `open` alone cannot
    // show a win, so the star decides: of 10 stages, open 4 gives 3 passed, open 10 gives 9
    // without a star and 10 with one.
    int passed = std::max(0, point.getOpen() - 1);
    if (point.getOpen() == stages && point.getStar().number() > 0) passed = stages;
    exploration.max += stages;
    exploration.now += passed;
  }
  exploration.complete = exploration.max <= exploration.now;
  return exploration;
}

int MapData::getStarAll() const {
  int stars = 0;
  for (const MapItemData& point : points_) {
    if (point.getType() == static_cast<int>(MapObjectType::Dungeon)) {
      stars += point.getStar().toInt();
    }
  }
  return stars;
}

}  // namespace hm
