#pragma once
// The reduced walker: a walkable tile map that any screen can lay under its widgets, drawn at
// its own size, with the player's car driving where the player taps. The finger pans the map
// in steps of whole cells; a tap sends the car along the path finder's route, a straight run
// at a time, 0.15 s a cell. The walker keeps no progress, no darkness and no encounters; it
// only tells its host, through the host's map service, each time a run ends, and which
// object (a door, a boss) the car has reached.
//
//   walker_ = MapViewBasic::init(*this, "maps/Boss1.tmx", proxy_);
//   listen(proxy_, [this](const MapBasicExecutionObj& event) { reached(event.item); });
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/map/MapBoard.h"
#include "app/views/map/MapCarSprite.h"
#include "app/views/map/MapGrid.h"
#include "base/Value.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Node.h"

namespace hm {

class MapProxy;
class MapRoute;
class TileMap;
class ViewBase;
struct Touch;

class MapViewBasic : public Node {
 public:
  static constexpr float kCell = 48;
  static constexpr double kStep = 0.15;  // seconds per cell of a run
  static constexpr int kCarZ = 11;
  static constexpr int kObjectZ = 10;

  // Reads the map and lays it, full screen, under the widgets of the host's "activePanel",
  // with the car on the map's door. Nothing (the error logged) when the map cannot be drawn.
  static MapViewBasic* init(ViewBase& host, std::string_view tmx, std::shared_ptr<MapProxy> proxy);
  // The same, standing alone: the car looks as `carIcon` with `name` on its plate.
  static std::unique_ptr<MapViewBasic> load(std::string_view tmx, std::shared_ptr<MapProxy> proxy,
                                            Size visible, const std::string& name,
                                            std::string_view carIcon);
  MapViewBasic(std::unique_ptr<TileMap> tiles, std::shared_ptr<MapProxy> proxy, Size visible);
  ~MapViewBasic() override;

  const MapGrid& grid() const { return board_.grid; }
  // The cell the car stands on (or is driving through).
  GridPos avatarCell() const;
  int carZ() const;
  // Where the map lies on the screen.
  Vec2 mapPosition() const;
  // The cell under a point of the walker's own space.
  GridPos cellAtScreen(Vec2 point) const;
  // The screen point over a cell's centre, where the map now lies.
  Vec2 screenOf(GridPos cell) const;
  // The cell's primary object (the last of its objects with a `mapid`), or nothing.
  const Value* primaryObject(GridPos cell) const;
  // A walk is under way (a run may be moving, or the next about to start).
  bool walking() const { return walking_; }
  // A run is moving.
  bool moving() const { return moving_; }
  const MapRoute& route() const { return *board_.looks; }
  // Ends the walk: the car stands where it is, the marks and the flag go, the sound stops.
  void stop();
  // Sends the car to a cell, as a tap there would.
  void walkTo(GridPos target);

 private:
  void placeObjects(const TileMap& tiles);
  void drawObject(GridPos cell, const Value& properties, const TileMap& tiles);
  void placeCar(const std::string& name, std::string_view carIcon);
  GridPos openCellNear(GridPos middle) const;
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void tapped(GridPos cell);
  Vec2 cameraFor(Vec2 mapPoint) const;
  void tick();
  void startLeg();
  void legDone();
  void report(const Value* item);

  std::shared_ptr<MapProxy> proxy_;
  MapBoard board_;
  MapCarSprite* car_ = nullptr;
  int coveredZ_ = 0;                         // the car's z behind cover: "wall1"'s
  std::map<int, std::vector<Value>> cells_;  // the objects of each cell, by grid index
  std::vector<MapCarSprite::Leg> legs_;      // still to drive, the next one last
  Vec2 legFrom_;
  Value reporting_;  // the object the moving run ends on, when it is the last
  bool walking_ = false;
  bool moving_ = false;
  bool stopAsked_ = false;
  bool touchIgnored_ = false;  // the touch began while a run moved
  Vec2 touchStart_;
  Vec2 dragFrom_;
  EffectId sound_{};
};

}  // namespace hm
