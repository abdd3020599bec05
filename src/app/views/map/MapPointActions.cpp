/*
 * Turns a point of the region map, a random encounter or a finished fight into the dialog, glide
 * or realm request that belongs to it. act() branches on the point's type, and meet() on the kind
 * of encounter; openBoxOrEvent() also ends in meet() for mines and digs, so those look the same
 * whether fixed or random. Dialogs get the shared map service and are opened over the scene.
 * Progress is read from the role's data for the scene's catalog at the time of each call, not kept
 * here.
 */
#include "app/views/map/MapPointActions.h"

#include <optional>
#include <string>
#include <utility>

#include "app/frame/AppBase.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/battle/BattleStartData.h"
#include "app/views/map/MapBoxView.h"
#include "app/views/map/MapDungeonView.h"
#include "app/views/map/MapEventKind.h"
#include "app/views/map/MapFeaturePoints.h"
#include "app/views/map/MapGoldView.h"
#include "app/views/map/MapHeroHireView.h"
#include "app/views/map/MapInfoView.h"
#include "app/views/map/MapNpcView.h"
#include "app/views/map/MapRandomNpcView.h"
#include "app/views/map/MapStoneView.h"
#include "app/views/map/MapStory.h"
#include "app/views/map/MapView.h"
#include "app/views/map/RegionMap.h"
#include "tables/content/ContentTables.h"

namespace hm {

MapPointActions::MapPointActions(MapView& scene, std::shared_ptr<MapProxy> proxy,
                                 MapFeaturePoints& features)
    : scene_(scene), proxy_(std::move(proxy)), features_(features) {}

// Gives nothing for an unknown region or entry, and nothing once the entry's open value is not 0.
// Otherwise the entry's data is the id of the event in the tables of the scene's region.
const MapRandomRow* MapPointActions::eventOf(int mapid) const {
  const MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  const MapItemData* entry = region ? region->getItemById(mapid) : nullptr;
  if (entry == nullptr || entry->getOpen() != 0) return nullptr;
  return scene_.role().data().content->maps().randomEvent(scene_.catalog(),
                                                          entry->getData().toInt());
}

// Only a teleport that really starts gives true. The other branches give false even when they open
// a dialog or send a request, so the result does not tell whether something happened.
bool MapPointActions::act(GridPos cell) {
  const MapPoint* point = scene_.pointAt(cell);
  if (point == nullptr || !point->type) return false;
  switch (static_cast<MapObjectType>(*point->type)) {
    case MapObjectType::Exit:
      leaveRegion(*point);
      return false;
    case MapObjectType::Teleport: {
      // The realm learns the destination before the glide; the glide saves nothing more.
      const GridPos to = point->teleportTo;
      // A destination off the grid ends the action before anything is saved or moved.
      if (!scene_.regionMap()->grid().contains(to)) return false;
      scene_.saveCell(to);
      scene_.regionMap()->glideTo(to);
      return true;
    }
    case MapObjectType::RandomEvent:
    case MapObjectType::TreasureBox:
      openBoxOrEvent(*point);
      return false;
    case MapObjectType::Dungeon:
      openStage(point->mapid, false, false);
      return false;
    case MapObjectType::Shop:
    case MapObjectType::Arena:
    case MapObjectType::Castle:
      features_.act(*point);
      return false;
    case MapObjectType::Recruit:
      recruitAt(*point);
      return false;
    case MapObjectType::PrestigeNpc:
      openHire(point->mapid);
      proxy_->dialogue_npc(scene_.catalog(), point->mapid);
      return false;
    case MapObjectType::StoryNpc:
      // Only the talk needs the table row; a point without one is still reported to the realm by
      // the next call.
      if (point->row != nullptr) MapStory(scene_, scene_.catalog()).talk(*point->row);
      proxy_->dialogue_npc(scene_.catalog(), point->mapid);
      return false;
    default:
      return false;
  }
}

// Dialog must have a Params type with proxy, info and catalog declared in this order, as the
// designated initializers require. The definition is in this file, so the template can be used
// only from here.
template <class Dialog>
void MapPointActions::openDialog(const Value& info) {
  scene_.app().showModal<Dialog>({.proxy = proxy_, .info = info, .catalog = scene_.catalog()},
                                 {.parent = &scene_});
}

// The type number is cast without a range check; one that matches no case of the switch below
// opens nothing.
void MapPointActions::meet(const Value& encounter) {
  meet(static_cast<MapEncounter>(encounter["type"].toInt()), encounter["info"]);
}

void MapPointActions::meet(MapEncounter kind, const Value& info) {
  switch (kind) {
    case MapEncounter::Battle:
      return openDialog<MapNpcView>(info);
    case MapEncounter::Mine:
      return openDialog<MapStoneView>(info);
    case MapEncounter::Gold:
      return openDialog<MapGoldView>(info);
    case MapEncounter::Wanderer:
      return openDialog<MapRandomNpcView>(info);
  }
}

void MapPointActions::openStage(int mapid, bool recruit, bool showCheckpoint) {
  MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  const MapItemData* entry = region ? region->getItemById(mapid) : nullptr;
  if (entry == nullptr) return;
  Value info = entry->record();
  // The dialog is handed this record to work from, so the id of the point is put in it under
  // mapid.
  info.set("mapid", mapid);
  scene_.app().showModal<MapDungeonView>({.proxy = proxy_,
                                          .recruit = recruit,
                                          .window = MapView::kClass,
                                          .info = std::move(info),
                                          .catalog = scene_.catalog(),
                                          .showCheckpoint = showCheckpoint},
                                         {.parent = &scene_});
}

void MapPointActions::recruitAt(const MapPoint& point) {
  // For catalog 3 the condition asked is "4 3". While it is not met, its text is shown as a tip,
  // or an empty one if it has none, and neither the battle nor the hire dialog opens.
  const ConditionResult explored =
      scene_.role().mapInCondition("4 " + std::to_string(scene_.catalog()));
  if (!explored.met) return scene_.app().showTips(explored.text.value_or(std::string()));
  const MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  const MapItemData* entry = region ? region->getItemById(point.mapid) : nullptr;
  if (entry == nullptr) return;
  // An open value of 0 means the recruit battle is still ahead, so its stage comes first; any
  // other value leads to the hire dialog. reopenAfterBattle() makes the same choice.
  if (entry->getOpen() == 0) return openStage(point.mapid, true, false);
  openHire(point.mapid);
}

void MapPointActions::openHire(int mapid) {
  scene_.app().showModal<MapHeroHireView>(
      {.proxy = proxy_, .mapId = mapid, .catalog = scene_.catalog()}, {.parent = &scene_});
}

// After a fight the scene was entered from, the dialog that led to it opens again: a
// dungeon's while it still has no star or the player chose to go on, a recruit point's.
void MapPointActions::reopenAfterBattle(const Value& data) {
  const std::optional<BattleType> type = BattleStartData(data).type();
  const int mapid = data["mapid"].toInt();
  // A castle is found by its castle_id, so it is handled before the mapid test, which would turn
  // away start data without a mapid.
  if (type == BattleType::Castle) return features_.reopenCastle(data["castle_id"].integer());
  if (!type || mapid <= 0) return;
  const MapData* region = scene_.role().getMapByCatalog(scene_.catalog());
  const MapItemData* entry = region ? region->getItemById(mapid) : nullptr;
  if (entry == nullptr) return;
  const bool goon = data["goon"].truthy();
  // With no star and goon unset, the stage opens with showCheckpoint true. With goon set it opens
  // whatever the stars, and showCheckpoint is false. With 2 stars and goon unset, nothing opens.
  if (*type == BattleType::Dungeons && (entry->getStar().toInt() == 0 || goon)) {
    openStage(mapid, false, !goon);
  } else if (*type == BattleType::GladiatorChallengeNPC ||
             *type == BattleType::GladiatorChallengePlayer) {
    features_.reopenArena(mapid);
  } else if (*type == BattleType::Recruit) {
    if (entry->getOpen() == 0) {
      openStage(mapid, true, false);
    } else {
      openHire(mapid);
    }
  }
}

void MapPointActions::leaveRegion(const MapPoint& point) {
  // For an exit, the row's effect holds the number of the region it leads to. A point without a
  // row is treated like one with an empty effect: a tip and no request.
  const std::string next = point.row ? point.row->effect : std::string();
  if (next.empty()) return scene_.app().showTips(scene_.texts().tip("MAP_NO_NAME"));
  const MapCatalogRow* region = scene_.role().data().content->maps().region(std::stoi(next));
  // A region that the tables do not hold is passed on as no condition at all, instead of reading a
  // missing row.
  const ConditionResult allowed = scene_.role().mapInCondition(
      region ? std::optional<std::string_view>(region->condition) : std::nullopt);
  if (!allowed.met) return scene_.app().showTips(allowed.text.value_or(std::string()));
  proxy_->to_end(scene_.catalog(), point.mapid);
}

void MapPointActions::openBoxOrEvent(const MapPoint& point) {
  const MapRandomRow* event = eventOf(point.mapid);
  if (event == nullptr) return;
  // No null tests are needed here: eventOf() gives an event only after it has found both the
  // region and this entry.
  const MapItemData* entry =
      scene_.role().getMapByCatalog(scene_.catalog())->getItemById(point.mapid);
  Value record = entry->record();
  // MapInfoView reads mapid back from this record when it asks for the fight.
  record.set("mapid", point.mapid);
  // A mine or a dig standing on the point is met as the encounter of that kind would be.
  const Value fixed{{"event_type", 1}, {"random_id", event->npc}, {"map_id", point.mapid}};
  switch (eventKind(*event)) {
    case MapEventKind::Battle:
      return openDialog<MapInfoView>(record);
    case MapEventKind::Box:
      return openDialog<MapBoxView>(record);
    case MapEventKind::Mine:
      return meet(MapEncounter::Mine, fixed);
    case MapEventKind::Gold:
      return meet(MapEncounter::Gold, fixed);
    case MapEventKind::InstantBox:
      // This kind has no dialog; the request to open the box is sent at once.
      return proxy_->open_box(scene_.catalog(), point.mapid, scene_.regionMap());
  }
}

}  // namespace hm
