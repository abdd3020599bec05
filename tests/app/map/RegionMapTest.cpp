// The region map on screen: the car starts on its cell, drives there along the path
// finder's route a straight run at a time, a tap sends it, and the camera never shows past the
// edge.
#include "app/views/map/RegionMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "MapSceneTest.h"
#include "app/views/map/MapView.h"
#include "engine/Director.h"
#include "engine/tilemap/TileMap.h"

namespace hm {
namespace {

class RegionMapTest : public MapSceneTest {
 protected:
  RegionMap* open(int catalog) {
    auto map = RegionMap::load(catalog, Director::instance().visibleSize());
    return map ? scene_->addChild(std::move(map)) : nullptr;
  }
  void stepUntilStill(RegionMap& map) {
    for (int frame = 0; frame < 3000 && map.walking(); ++frame) Director::instance().step();
  }
};

TEST_F(RegionMapTest, TheCarDrivesTheRouteCellByCellAndTheCameraStaysOnTheMap) {
  RegionMap* map = open(1);
  ASSERT_NE(map, nullptr);
  const Size visible = Director::instance().visibleSize();
  map->placeAvatar({6, 41});
  // Near the bottom-left corner the camera stops at the map's edges.
  const Vec2 camera = map->cameraFor(map->avatarPosition());
  EXPECT_FLOAT_EQ(camera.x, 0);
  EXPECT_FLOAT_EQ(camera.y, visible.height / 2 - (6 * 48 + 24) * 1.5f);

  std::vector<GridPos> entered;
  GridPos arrived{-1, -1};
  map->onStep([&](GridPos cell) { entered.push_back(cell); });
  map->onArrive([&](GridPos cell) { arrived = cell; });
  ASSERT_TRUE(map->walkTo({20, 35}));
  stepUntilStill(*map);
  EXPECT_EQ(arrived, (GridPos{20, 35}));
  EXPECT_EQ(map->avatarCell(), (GridPos{20, 35}));
  ASSERT_FALSE(entered.empty());
  GridPos last{6, 41};
  for (const GridPos cell : entered) {
    EXPECT_EQ(AStar::setGH(last, cell), 1);
    last = cell;
  }
  EXPECT_FALSE(map->walkTo({0, 0}));  // the forest edge
  EXPECT_EQ(map->avatarCell(), (GridPos{20, 35}));

  // Screen (605, 230) of the opening view is a walkable village cell.
  map->placeAvatar({6, 41});
  const GridPos tapped = map->cellAtScreen({605, 230});
  EXPECT_TRUE(map->walkTo(tapped)) << tapped.x << "," << tapped.y;
  stepUntilStill(*map);
  EXPECT_EQ(map->avatarCell(), tapped);
  EXPECT_TRUE(
      Director::instance().screenshot(std::filesystem::temp_directory_path() / "hm_region_1.png"));
}

// A straight run of the route is one step, timed by its length: a touch during it stops the
// car at the run's end, not at the next cell. A cell that holds an object ends a run, and a
// walk stopped there has not arrived: the scene hears it halted.
TEST_F(RegionMapTest, EachStraightRunIsOneStepAndATouchStopsAtItsEnd) {
  RegionMap* map = open(1);
  ASSERT_NE(map, nullptr);
  MapGrid& grid = map->mutableGrid();
  constexpr int kRun = 6;  // cells of the open row the test drives along
  std::optional<GridPos> from;
  for (int y = 0; y < grid.height() && !from; ++y) {
    for (int x = 0; x + kRun < grid.width() && !from; ++x) {
      bool open = true;
      for (int i = 0; i <= kRun && open; ++i) {
        const MapItem& cell = grid.at({x + i, y});
        open = !cell.blocked && !cell.hasObject();
      }
      if (open) from = GridPos{x, y};
    }
  }
  ASSERT_TRUE(from.has_value()) << "no open row of " << kRun + 1 << " cells";
  const GridPos start = *from;
  const GridPos target{start.x + kRun, start.y};
  std::vector<GridPos> entered;
  std::optional<GridPos> arrived;
  std::optional<GridPos> halted;
  map->onStep([&](GridPos cell) { entered.push_back(cell); });
  map->onArrive([&](GridPos cell) { arrived = cell; });
  map->onHalt([&](GridPos cell) { halted = cell; });
  const auto stopDuring = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) Director::instance().step();
    ASSERT_TRUE(map->walking());
    map->requestStop();  // as a touch during the walk does
    stepUntilStill(*map);
  };
  const struct {
    const char* name;
    std::optional<int> objectAt;  // a column of the row holding an object
    GridPos stops;
    bool arrives;
  } cases[] = {
      {"one straight run", std::nullopt, target, true},
      {"a run cut at an object", start.x + 2, {start.x + 2, start.y}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    map->placeAvatar(start);
    if (c.objectAt) grid.at({*c.objectAt, start.y}).objectType = MapObjectType::TreasureBox;
    entered.clear();
    arrived.reset();
    halted.reset();
    ASSERT_TRUE(map->walkTo(target));
    stopDuring(8);  // past the first cell's centre, before the second's
    EXPECT_EQ(map->avatarCell(), c.stops);
    EXPECT_EQ(arrived.has_value(), c.arrives);
    EXPECT_EQ(halted.has_value(), !c.arrives);
    EXPECT_EQ(c.arrives ? *arrived : *halted, c.stops);
    // Every cell of the way is still entered, one after another.
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.back(), c.stops);
    EXPECT_EQ(static_cast<int>(entered.size()), c.stops.x - start.x);
    if (c.objectAt) grid.at({*c.objectAt, start.y}).objectType.reset();
  }

  // Six cells in a straight line take six cells' time, as one move.
  map->placeAvatar(start);
  ASSERT_TRUE(map->walkTo(target));
  int frames = 0;
  while (map->walking() && frames < 300) {
    Director::instance().step();
    ++frames;
  }
  EXPECT_NEAR(frames, kRun * 0.2 * 30, 1);
}

// The car slips behind cover as soon as the cell ahead of it is covered, while it still
// stands in the open cell, and comes out ahead of leaving a covered one.
TEST_F(RegionMapTest, TheCarHidesWhenTheCellAheadIsCovered) {
  RegionMap* map = open(2);
  ASSERT_NE(map, nullptr);
  const MapGrid& grid = map->grid();
  std::optional<std::pair<GridPos, GridPos>> edge;  // an open cell, and a cover cell east
  for (int x = 0; x + 1 < grid.width() && !edge; ++x) {
    for (int y = 0; y < grid.height() && !edge; ++y) {
      const MapItem& open = grid.at({x, y});
      const MapItem& cover = grid.at({x + 1, y});
      if (!open.blocked && !open.cover && !cover.blocked && cover.cover) {
        edge = {{x, y}, {x + 1, y}};
      }
    }
  }
  ASSERT_TRUE(edge.has_value()) << "no tall grass beside an open cell";
  const auto [outside, inside] = *edge;
  map->placeAvatar(outside);
  const int open = map->carZ();
  ASSERT_TRUE(map->walkTo(inside));
  Director::instance().step();
  Director::instance().step();
  EXPECT_EQ(map->avatarCell(), outside);
  EXPECT_LT(map->carZ(), open) << "the car stayed in the open with cover just ahead";
  stepUntilStill(*map);
  EXPECT_LT(map->carZ(), open);
  // Back out: ahead of it lies the open cell, so it shows again at once.
  ASSERT_TRUE(map->walkTo(outside));
  Director::instance().step();
  Director::instance().step();
  EXPECT_EQ(map->avatarCell(), inside);
  EXPECT_EQ(map->carZ(), open);
}

// The camera never shows past a map's edge, and a map smaller than a (wide) screen stands
// in its middle instead of against one side.
TEST(RegionMap, TheCameraKeepsTheEdgesOffScreenAndCentresASmallMap) {
  struct Case {
    Vec2 point;
    Size map, visible;
    Vec2 camera;
  };
  const Size screen{960, 640};
  for (const Case& c : {Case{{100, 100}, {1440, 960}, screen, {0, 0}},
                        Case{{1400, 900}, {1440, 960}, screen, {-480, -320}},
                        Case{{720, 480}, {1440, 960}, screen, {-240, -160}},
                        Case{{100, 50}, {1440, 480}, screen, {0, 80}},
                        Case{{300, 300}, {1440, 960}, {1500, 640}, {30, 0}}}) {
    const Vec2 camera = RegionMap::clampedCamera(c.point, c.map, c.visible);
    EXPECT_FLOAT_EQ(camera.x, c.camera.x) << c.point.x << "," << c.point.y;
    EXPECT_FLOAT_EQ(camera.y, c.camera.y) << c.point.x << "," << c.point.y;
  }
}

TEST(MapView, CellNumbersRunColumnByColumn) {
  EXPECT_EQ(MapView::cellIndex({3, 5}, 20), 66);
  EXPECT_EQ(MapView::cellOfIndex(66, 20), (GridPos{3, 5}));
  EXPECT_EQ(MapView::cellIndex({29, 19}, 20), 600);
  EXPECT_FALSE(MapGrid(30, 20).contains(MapView::cellOfIndex(0, 20)));
}

TEST(MapView, ExplorationIsFlooredAndARegionWithoutStagesShowsAll) {
  struct Case {
    int max, now, percent;
  };
  for (const Case& c : {Case{3, 1, 33}, Case{7, 2, 28}, Case{5, 5, 100}, Case{0, 0, 100}}) {
    EXPECT_EQ(MapView::explorationPercent({.max = c.max, .now = c.now}), c.percent)
        << c.now << "/" << c.max;
  }
}

// The laid-out regions draw in their own terrains around the car; the pictures land in the
// build's shots folder for a look.
TEST_F(RegionMapTest, EveryTerrainDrawsAroundTheCar) {
  const std::filesystem::path shots = std::filesystem::path(HM_BAKED_DIR).parent_path() / "shots";
  std::filesystem::create_directories(shots / "map");
  for (const int catalog : {2, 6, 10, 14, 18, 22}) {
    RegionMap* map = open(catalog);
    ASSERT_NE(map, nullptr) << catalog;
    const GridPos middle{map->grid().width() / 2, map->grid().height() / 2};
    map->placeAvatar(middle);
    Director::instance().step();
    const auto file = shots / "map" / ("region_" + std::to_string(catalog) + ".png");
    EXPECT_TRUE(Director::instance().screenshot(file));
    map->removeFromParent();
    Director::instance().step();
  }
}

}  // namespace
}  // namespace hm
