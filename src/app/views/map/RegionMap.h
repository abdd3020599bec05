#pragma once
// The map of one region on screen: its tile map at scale 1.5, the walking grid and path
// finder, the player's car that drives along the route of a tap a straight run at a time
// (a cell holding an object always ends a run), the camera that keeps the car centred unless
// the map's edge would show, and the darkness whose clear spot follows the car.
//
//   auto map = RegionMap::load(1, Director::instance().visibleSize());
//   if (!map) return;
//   map->placeAvatar(start);
//   map->walkTo({12, 40});
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/map/MapBoard.h"
#include "app/views/map/MapCarSprite.h"
#include "app/views/map/MapGrid.h"
#include "engine/scene/Node.h"

namespace hm {

class DarknessOverlay;
class MapRoute;
class SkeletonNode;
class TileMap;
struct Touch;

// A map object and the cell it stands on.
struct PlacedObject {
  GridPos cell;
  int mapid = 0;       // a point of the region, -1 teleport, -2 hint, -3 obstacle; 0 none
  GridPos teleportTo;  // a teleport's destination (`m_x`, `m_y`)
  std::string effect;  // an obstacle's own condition to be gone
  int egg = 0;         // the kind of animal living on the cell, 0 none
  std::string pos;     // a beginner's hint: the two corners of the cells it shows from
};

class RegionMap : public Node {
 public:
  static constexpr float kCell = 48;     // points per cell side
  static constexpr float kScale = 1.5f;  // the map is drawn larger than its cells
  static constexpr double kStep = 0.2;   // seconds per cell driven
  static constexpr int kPlayerUp = 11;   // the car's z in the open
  static constexpr int kPlayerDown = 2;  // behind cover, on a map without a cover layer
  static constexpr int kMarkerZ = 10;    // the looks of the points
  static constexpr int kFlagZ = 12;      // the target's flag, over the car
  // How far ahead of the car the cover test looks: half a cell, less a point, so that the car
  // slips behind cover as it enters a covered cell and comes out as it leaves.
  static constexpr float kCoverProbe = kCell / 2 - 1;

  // Reads "maps/<catalog>.tmx"; nothing (with the error logged) when it cannot be drawn.
  static std::unique_ptr<RegionMap> load(int catalog, Size visible);

  const MapGrid& grid() const { return board_.grid; }
  // The grid for changes of the cells' objects; the path finder walks the same grid.
  MapGrid& mutableGrid() { return board_.grid; }
  // A point's picture on its cell, standing on the cell's lower edge over the tiles.
  void addMarker(GridPos cell, std::string_view picture);
  // A node of a cell's looks (a figure, a marker's animation), `offset` map points above the
  // middle of the cell's lower edge; a cell may hold several.
  Node* addMarker(GridPos cell, std::unique_ptr<Node> node, Vec2 offset, int z = kMarkerZ);
  // Removes every look of the cell, or one of them.
  void removeMarker(GridPos cell);
  void removeMarker(GridPos cell, const Node* node);
  bool hasMarker(GridPos cell) const { return markers_.contains(board_.grid.index(cell)); }
  const std::vector<Node*>& markersOn(GridPos cell) const;
  const std::vector<PlacedObject>& objects() const { return objects_; }
  // The cell under a point of the map (unscaled map points, y up).
  GridPos cellAt(Vec2 mapPoint) const;
  // The cell under a screen point.
  GridPos cellAtScreen(Vec2 screen) const;
  // The centre of a cell on the screen, where the camera now stands.
  Vec2 screenOf(GridPos cell) const;
  // The centre of a cell in map points.
  static Vec2 centreOf(GridPos cell, int mapHeight);

  // The player's car as it looks at its level (the `icon` of its car row).
  void setCarLook(std::string_view icon);
  // The player's name on a plate over the car, as other players' cars wear theirs.
  void setCarName(const std::string& name);
  // The plate, or nothing before a name is given.
  Node* carPlate() const;
  // What the car and its plate draw, in the scene's points.
  Rect carOnScreen() const;
  // Puts the car on a cell's centre and the camera on the car.
  void placeAvatar(GridPos cell);
  // Carries the car straight to a cell in one step's time, over whatever lies between (a
  // teleport): the cells crossed are not entered and the landing acts on nothing.
  bool glideTo(GridPos cell);
  GridPos avatarCell() const { return avatar_; }
  // The car's z on the map: behind cover or in the open.
  int carZ() const;
  Vec2 avatarPosition() const;
  // Drives to a cell along the path finder's route; false (staying put) when unreachable.
  bool walkTo(GridPos target);
  // A walk the player asked for by a tap: refused (with the no-move marker) when the target
  // is blocked, unreachable, or the route leaves the screen-sized window around the car.
  bool beginPath(GridPos target);
  bool walking() const { return !legs_.empty(); }
  // Stops at the end of the run the car is driving (a touch during a walk asks this); short
  // of the target, the walk has halted there rather than arrived.
  void requestStop() { stopAsked_ = walking(); }
  // The screen-sized window of cells a tapped walk may cross, shifted inwards at the map's
  // edges: {first column, last column, first row, last row}.
  struct Window {
    int left, right, top, bottom;
    bool contains(GridPos cell) const {
      return cell.x >= left && cell.x <= right && cell.y >= top && cell.y <= bottom;
    }
  };
  static Window windowAround(GridPos start, int width, int height, Size visible);
  // A tap on the car's own cell, which walks nowhere.
  void onTapOwnCell(std::function<void(GridPos)> fn) { onTapOwn_ = std::move(fn); }
  // Asked first about a tap on another cell; true takes the tap, which then walks nowhere.
  void onTapCell(std::function<bool(GridPos)> fn) { onTapCell_ = std::move(fn); }
  // A figure of the map (another player's car), drawn with the tiles at z.
  template <class T>
  T* addOnMap(std::unique_ptr<T> node, int z) {
    return static_cast<T*>(addNodeOnMap(std::move(node), z));
  }
  // Told each time the car has entered a cell, when it has reached its target, and when a
  // stop asked for left it at the end of a run short of the target.
  void onStep(std::function<void(GridPos)> fn) { onStep_ = std::move(fn); }
  void onArrive(std::function<void(GridPos)> fn) { onArrive_ = std::move(fn); }
  void onHalt(std::function<void(GridPos)> fn) { onHalt_ = std::move(fn); }
  // A walk was accepted, tapped for or asked by the navigation (the map guide waits for one).
  void onWalk(std::function<void()> fn) { onWalk_ = std::move(fn); }
  // The whole map's rectangle on the screen, where the camera now stands.
  Rect mapOnScreen() const;
  // The darkness over the map, its clear spot on the car.
  DarknessOverlay& darkness() const { return *darkness_; }
  // Where the map node stands for the car at a map point: the camera rule.
  Vec2 cameraFor(Vec2 avatarPoint) const;
  // The camera rule for any map: the point `centred` (in screen points over the map's
  // origin) in the middle of the screen, unless an edge of a `map` that size would show; a
  // map smaller than the screen stands in its middle.
  static Vec2 clampedCamera(Vec2 centred, Size map, Size visible);
  // The point the cover test probes, for a car at `at` that set out from `from`: pushed
  // ahead along its way, sideways when it moves across, else up or down.
  static Vec2 coverProbe(Vec2 at, Vec2 from);

  RegionMap(std::unique_ptr<TileMap> tiles, Size visible);
  ~RegionMap() override;

 private:
  // Sets off along a path (target first, the car's cell last).
  void setOff(const std::vector<GridPos>& path);
  void drive(double seconds);
  void enterCells(const MapCarSprite::Leg& leg);
  void standStill(bool halted);
  void follow();
  // The darkness for the screen the map now fills, in place of any earlier one.
  void addDarkness();
  void fitTo(Size visible);
  void tapped(const Touch& touch);
  Node* addNodeOnMap(std::unique_ptr<Node> node, int z);
  void carRuns(bool running);
  // Draws the car behind cover when the cell just ahead of it is a cover cell.
  void coverTest(Vec2 from);

  MapBoard board_;
  Node* car_ = nullptr;  // holds the figure, turned by its x scale
  SkeletonNode* carFigure_ = nullptr;
  float facing_ = 1;  // the figure's x scale: -1 drives left; the name plate never turns
  DarknessOverlay* darkness_ = nullptr;
  std::vector<PlacedObject> objects_;
  GridPos avatar_;
  std::vector<MapCarSprite::Leg> legs_;  // runs still to drive, the next one last
  GridPos legStart_;                     // the cell the current run set out from
  int legEntered_ = 0;                   // cells of the current run entered so far
  double progress_ = 0;                  // of the current run, 0..1
  int playerDown_ = kPlayerDown;
  bool stopAsked_ = false;
  bool gliding_ = false;
  std::map<int, std::vector<Node*>> markers_;  // by the cell's grid index
  std::function<void(GridPos)> onTapOwn_;
  std::function<bool(GridPos)> onTapCell_;
  std::function<void(GridPos)> onStep_;
  std::function<void(GridPos)> onArrive_;
  std::function<void(GridPos)> onHalt_;
  std::function<void()> onWalk_;
};

}  // namespace hm
