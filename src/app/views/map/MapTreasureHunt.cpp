/*
 * Carries a dig from the tap to the dialog: dig sends the car's cell, with a new target if the
 * region has none, and dug takes the reply. The target waits in drawn_ between the two, so the
 * region's record changes only once the realm has answered. In treasure_point cells are numbered
 * from 1, and 0 means no treasure is set.
 */
#include "app/views/map/MapTreasureHunt.h"

#include "app/frame/AppBase.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/AStar.h"
#include "app/views/map/MapTreasureView.h"
#include "app/views/map/MapView.h"
#include "app/views/map/RegionMap.h"

namespace hm {

MapTreasureHunt::MapTreasureHunt(MapView& scene, std::shared_ptr<MapProxy> proxy)
    : scene_(scene), proxy_(std::move(proxy)) {
  scene_.listen(proxy_, [this](const MapXunbaoSuccess& event) { dug(event.retval); });
}

bool MapTreasureHunt::allowed(GridPos cell, int width, int height) {
  // On a map 30 wide and 20 high this bars rows 18 and 19, in columns 0 to 8 and 22 to 29.
  const bool bottom = cell.y > height - 1 - kCornerRows;
  return !(bottom && (cell.x < kLeftCorner || cell.x > width - kRightCorner));
}

// Draws are bounded: a map whose reachable cells all lie in the corners gives no target.
std::optional<GridPos> MapTreasureHunt::drawTarget() {
  RegionMap* map = scene_.regionMap();
  const MapGrid& grid = map->grid();
  AStar finder;
  finder.init(&grid, true);
  for (int attempt = 0; attempt < AStar::kRandomDraws; ++attempt) {
    const std::vector<GridPos> path =
        finder.findPathRandom(map->avatarCell(), 0, scene_.app().random(), false);
    if (path.empty()) continue;
    if (allowed(path.front(), grid.width(), grid.height())) return path.front();
  }
  return std::nullopt;
}

void MapTreasureHunt::dig() {
  RegionMap* map = scene_.regionMap();
  if (map == nullptr || map->walking()) return;
  const MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  if (region == nullptr) return;
  const int height = map->grid().height();
  int64_t openPoint = 0;
  // A target left by a dig that got no reply is dropped, so that this dig's reply cannot record
  // it.
  drawn_.reset();
  // When the record already holds a treasure, openPoint stays 0 and no cell is drawn.
  if (region->record()["treasure_point"].integer() == 0) {
    drawn_ = drawTarget();
    if (!drawn_) return;
    openPoint = MapView::cellIndex(*drawn_, height);
  }
  proxy_->map_xunbao(scene_.catalog(), MapView::cellIndex(map->avatarCell(), height), openPoint);
}

void MapTreasureHunt::dug(const Value& reply) {
  RegionMap* map = scene_.regionMap();
  MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  if (map == nullptr || region == nullptr) return;
  const int height = map->grid().height();
  Value& record = region->mutableRecord();
  if (drawn_) {
    record.set("treasure_point", MapView::cellIndex(*drawn_, height));
    drawn_.reset();
  }
  const GridPos treasure =
      MapView::cellOfIndex(static_cast<int>(record["treasure_point"].integer()), height);
  const Vec2 at = map->screenOf(map->avatarCell());
  scene_.app().showModal<MapTreasureView>(
      {.obj = reply, .carPoint = map->avatarCell(), .endPoint = treasure, .rolePos = at},
      {.opacity = kTransparentBackdrop, .parent = &scene_});
  // A found chest clears the field, so the next dig draws a new target. This comes last because
  // the treasure's cell for the dialog was read from the same field.
  if (reply["bOk"].toInt() == 1) record.set("treasure_point", 0);
}

}  // namespace hm
