#pragma once
// The scene of one map region: the region's map with the player's car, which drives where
// the player taps, the region's points joined with the player's progress from the server,
// and the controls laid over it. Opened with {catalog} (the region) and, by the world
// overview, {map_catalog} (its page); a battle that returns here adds its own start data.
// The scene asks the realm for the region behind an opaque loading screen; every failure of
// that request leaves for the hub, which shows why.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/models/MapData.h"
#include "app/views/map/MapGrid.h"

namespace hm {

class CarProxy;
class MapCellObjects;
class MapControls;
class MapNavigation;
class MapPointActions;
class MapProxy;
class NavHelpProxy;
class MapTreasureHunt;
class MapFeaturePoints;
class MapRivals;
class RegionMap;
struct MapPointRow;

// A point of the region on its cell, as the server knows it.
struct MapPoint {
  GridPos cell;
  int mapid = 0;
  std::optional<int> type;  // the server's type; none for a point it does not list
  const MapPointRow* row = nullptr;
  GridPos teleportTo;  // a teleport's destination cell
};

class MapView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapView";
  MapView();
  ~MapView() override;
  void onCreate() override;
  void update(const Value& data) override;
  void onOpenModal(ViewBase& dialog) override;
  void onCloseModal(ViewBase& dialog) override;
  void onExit() override;

  RegionMap* regionMap() const { return map_; }
  int catalog() const { return catalog_; }
  bool built() const { return inited_; }
  const std::vector<MapPoint>& points() const { return points_; }
  const MapRivals* rivals() const { return rivals_.get(); }
  // What the controls ask of the scene.
  void leaveToOverview();
  void openStageList();
  void showAround();
  void openCar();
  void digForTreasure();
  void followNavigation();
  // Saves the car's cell with the realm.
  void saveCell(GridPos cell);
  // The point standing on a cell, if any.
  const MapPoint* pointAt(GridPos cell) const;

  // Cells are numbered column by column from 1: H × x + y + 1; 0 is no cell.
  static int cellIndex(GridPos cell, int height) { return height * cell.x + cell.y + 1; }
  static GridPos cellOfIndex(int index, int height);
  // The explored share of a region's dungeon stages, floored; a region with no stages to
  // explore shows 100.
  static int explorationPercent(const MapExploration& exploration);

 private:
  void requestRegion();
  void tickLoading(int percent);
  void build(const Value& reply);
  // Leaves for the hub, which shows the failure's message as a tip.
  void leaveWith(const Value& tips);
  void joinPoints();
  void placeObstacle(MapPoint point, const std::string& condition);
  GridPos startCell(int mapPoint) const;
  void showExploration();
  void showBanner();
  void showCar();

  // The car entered a cell, reached its target, or halted short of it at the end of a run.
  void entered(GridPos cell);
  void arrived(GridPos cell);
  void halted(GridPos cell);
  bool battleAt(GridPos cell) const;
  // The encounter test at the end of a walk.
  void countWalk(bool acted);
  void removePoint(int mapid);

  std::shared_ptr<MapProxy> proxy_;
  std::shared_ptr<CarProxy> car_;
  std::weak_ptr<NavHelpProxy> guide_;
  std::unique_ptr<MapTreasureHunt> treasureHunt_;
  std::unique_ptr<MapFeaturePoints> features_;
  std::unique_ptr<MapRivals> rivals_;
  std::unique_ptr<MapControls> controls_;
  std::unique_ptr<MapCellObjects> cells_;
  std::unique_ptr<MapPointActions> actions_;
  std::unique_ptr<MapNavigation> navigation_;
  RegionMap* map_ = nullptr;
  Value data_;
  int catalog_ = 0;
  bool inited_ = false;
  bool requested_ = false;
  std::vector<MapPoint> points_;
  int runTimes_ = 0;  // cells entered since the last encounter test
};

}  // namespace hm
