#pragma once
// What the car does at a point of its region map, by the point's type: a dungeon or recruit
// battle's stage dialog, a random event's box, mine, dig or fight, a character's words or
// gifts, the way out into the next region, a teleport's glide, the points of other features;
// what a random encounter brings; and, after a fight that returned to the map, the dialog
// that led to it.
#include <memory>

#include "app/views/map/MapEventKind.h"
#include "app/views/map/MapGrid.h"
#include "base/Value.h"

namespace hm {

class MapFeaturePoints;
class MapProxy;
class MapView;
struct MapPoint;
struct MapRandomRow;

class MapPointActions {
 public:
  MapPointActions(MapView& scene, std::shared_ptr<MapProxy> proxy, MapFeaturePoints& features);

  // Acts on the point of a cell; true when the action saved the car's cell itself.
  bool act(GridPos cell);
  // The random event a point still holds; none once it is used.
  const MapRandomRow* eventOf(int mapid) const;
  // What a random encounter brings: a fight, a mine, a dig or a wandering fighter.
  void meet(const Value& encounter);
  void openStage(int mapid, bool recruit, bool showCheckpoint);
  void openHire(int mapid);
  // After a fight the scene was entered from (its start data), the dialog that led to it.
  void reopenAfterBattle(const Value& data);

 private:
  void leaveRegion(const MapPoint& point);
  void openBoxOrEvent(const MapPoint& point);
  void recruitAt(const MapPoint& point);
  // The one place that knows which dialog each kind of encounter opens.
  void meet(MapEncounter kind, const Value& info);
  // A dialog of the region's events, over the scene, with the scene's map service.
  template <class Dialog>
  void openDialog(const Value& info);

  MapView& scene_;
  std::shared_ptr<MapProxy> proxy_;
  MapFeaturePoints& features_;
};

}  // namespace hm
