/*
 * Picks the unfinished point with the lowest guide index, writes its name on the panel and, on a
 * tap, moves the avatar there and opens it. updateNavigation() and followNavigation() each call
 * navigationTarget() afresh, so no target is stored and progress made between the two is taken
 * into account.
 */
#include "app/views/map/MapNavigation.h"

#include <string>

#include "app/frame/AppBase.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/views/map/MapPointActions.h"
#include "app/views/map/MapView.h"
#include "app/views/map/RegionMap.h"
#include "base/Strings.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

// The next unfinished point of the region's guide order: a dungeon without a star, a character
// not yet met, a recruit not yet won.
std::optional<MapPoint> MapNavigation::navigationTarget() const {
  const MapTables& maps = scene_.role().data().content->maps();
  const MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  std::optional<MapPoint> best;
  int bestIndex = 0;
  for (const MapPoint& point : scene_.points()) {
    if (!point.type || point.row == nullptr || point.row->index <= 0) continue;
    const MapItemData* entry = region->getItemById(point.mapid);
    bool done = true;
    switch (static_cast<MapObjectType>(*point.type)) {
      case MapObjectType::Dungeon: {
        const auto* stages = maps.dungeon(static_cast<int>(toInteger(point.row->effect, 0)));
        // A dungeon with no stages in the tables is passed over, so it cannot hold up the guide
        // order.
        if (stages == nullptr || stages->empty()) continue;
        done = entry->getStar().toInt() > 0;
        break;
      }
      case MapObjectType::PrestigeNpc:
      case MapObjectType::StoryNpc:
      case MapObjectType::Recruit:
        done = entry->getOpen() != 0;
        break;
      default:
        continue;
    }
    // Keeps the smallest index. With unfinished points of index 5, 3 and 3, the 5 is taken first,
    // the first 3 replaces it, and the second 3 fails the test, so the earlier point wins a tie.
    if (done || (best && bestIndex <= point.row->index)) continue;
    best = point;
    bestIndex = point.row->index;
  }
  return best;
}

void MapNavigation::updateNavigation() {
  const std::optional<MapPoint> target = navigationTarget();
  std::string text = scene_.texts().tip("MAP_NEXT");
  if (target) {
    const auto type = static_cast<MapObjectType>(*target->type);
    const bool person = type == MapObjectType::PrestigeNpc || type == MapObjectType::StoryNpc;
    text = person ? target->row->name : scene_.texts().tip("MAP_GO") + target->row->name;
  }
  scene_.widget<Text>("lblDesc")->setText(text);
}

void MapNavigation::followNavigation() {
  if (scene_.regionMap() == nullptr || scene_.regionMap()->walking()) return;
  const std::optional<MapPoint> target = navigationTarget();
  // With no target left the tap leads on by number: from catalog 4 it enters MapView with catalog
  // 5.
  if (!target) {
    scene_.app().enterScene("MapView", Value{{"catalog", scene_.catalog() + 1}});
    return;
  }
  scene_.regionMap()->placeAvatar(target->cell);
  scene_.saveCell(target->cell);
  switch (static_cast<MapObjectType>(*target->type)) {
    case MapObjectType::Dungeon:
      return actions_.openStage(target->mapid, false, false);
    // A recruit target still has an open value of 0, or navigationTarget() would have counted it
    // as done, so the battle's stage opens here and not the hire dialog.
    case MapObjectType::Recruit:
      return actions_.openStage(target->mapid, true, false);
    default:
      actions_.act(target->cell);
      return;
  }
}

}  // namespace hm
