#pragma once
// Another player's car on a region map: the car of its level with the player's name on a
// plate, wandering by itself along random paths within reach, resting between walks, out of
// sight while it rests inside a dungeon, still while the player's own car drives, and paused
// while a dialog covers the map.
//
//   auto* car = map->addOnMap(std::make_unique<MapCarSprite>(entry, "car2"), RegionMap::kPlayerUp);
//   car->placeOn(cell, grid.height());
//   car->initRandomMove(&grid, random, [this] { return map_->walking(); });
#include <functional>
#include <vector>

#include "app/views/map/AStar.h"
#include "app/views/map/MapGrid.h"
#include "base/Value.h"
#include "engine/scene/Node.h"

namespace hm {

class ImageView;
class SkeletonNode;
class Random;
class Text;

class MapCarSprite : public Node {
 public:
  static constexpr int kRadius = 15;
  static constexpr int kAttempts = 100;
  static constexpr double kSecondsPerCell = 0.2;
  static constexpr double kDungeonRest = 6;

  // One straight stretch of a walk: how many cells it covers and the cell it ends on.
  struct Leg {
    int cells = 1;
    GridPos to;
  };

  // `carIcon`: the look of the player's car level.
  MapCarSprite(Value record, std::string_view carIcon);

  const Value& record() const { return record_; }
  void placeOn(GridPos cell, int mapHeight);
  // The cell under the figure, rows from the top.
  GridPos cell() const;
  // Starts wandering over the grid; `playerWalking` holds every walk back while it is true.
  void initRandomMove(const MapGrid* grid, Random& random, std::function<bool()> playerWalking);
  void doPause();
  void doResume();
  bool paused() const { return paused_; }
  bool shown() const { return shown_; }
  bool walking() const { return walking_; }
  // For a car the player drives itself: its figure runs or stands, and turns to face the
  // way it goes (`dx`: the way across; 0 keeps it facing as it was).
  void setRunning(bool running);
  void faceAlong(float dx);

  // A path (target first, start last) as the legs walked: straight runs are merged, but a
  // cell holding a map object always ends a leg. The first leg walked comes last.
  static std::vector<Leg> legsOf(const std::vector<GridPos>& path, const MapGrid& grid);
  // Widens a name plate to its name, with a margin each side (the overview's castle holders
  // wear the same plate).
  static void fitPlate(ImageView& plate, Text& name);
  // The name plate, and how far it stands lifted over its place above the car (map points),
  // so that plates of cars side by side stand one over the other rather than over each other.
  ImageView& plate() const { return *plate_; }
  void liftPlate(float by);

 private:
  void rest(double seconds);
  void wake();
  void walkNext();
  void arrive();
  void face(GridPos to);

  Value record_;
  SkeletonNode* figure_ = nullptr;
  ImageView* plate_ = nullptr;
  const MapGrid* grid_ = nullptr;
  Random* random_ = nullptr;
  std::function<bool()> playerWalking_;
  AStar finder_;
  std::vector<Leg> legs_;  // still to walk, the next one last
  GridPos destination_;
  bool paused_ = false;
  bool shown_ = true;
  bool walking_ = false;
};

}  // namespace hm
