#include "app/views/map/MapView.h"

#include <algorithm>
#include <cstdint>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/views/map/RegionMap.h"
#include "engine/Director.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapView);

GridPos MapView::cellOfIndex(int index, int height) {
  if (index <= 0 || height <= 0) return {-1, -1};
  const int x = (index - 1) / height;
  return {x, index - 1 - x * height};
}

int MapView::explorationPercent(const MapExploration& exploration) {
  constexpr int kAll = 100;
  if (exploration.max <= 0) return kAll;
  return static_cast<int>(
      std::min<int64_t>(kAll, int64_t{std::max(exploration.now, 0)} * kAll / exploration.max));
}

void MapView::update(const Value& data) {
  catalog_ = data["catalog"].toInt(1);
  auto map = RegionMap::load(catalog_, Director::instance().visibleSize());
  if (!map) return;
  map_ = addChild(std::move(map));
  map_->placeAvatar(startCell(data["map_point"].toInt()));
}

GridPos MapView::startCell(int mapPoint) const {
  const MapGrid& grid = map_->grid();
  const GridPos saved = cellOfIndex(mapPoint, grid.height());
  if (grid.contains(saved)) return saved;
  const MapTables& tables = app().role().data().content->maps();
  for (const PlacedObject& object : map_->objects()) {
    const MapPointRow* row = object.mapid > 0 ? tables.point(catalog_, object.mapid) : nullptr;
    if (row != nullptr && row->type == MapObjectType::Start) return object.cell;
  }
  return {0, 0};
}

}  // namespace hm
