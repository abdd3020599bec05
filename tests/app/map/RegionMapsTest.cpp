// The region maps as the game walks them: each opens, has the layers the scene needs, and
// from its start the game's own path finder reaches every point, teleport and obstacle.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/views/map/AStar.h"
#include "app/views/map/MapGrid.h"
#include "base/SearchPaths.h"
#include "engine/tilemap/TmxLoader.h"

namespace hm {
namespace {

struct Placed {
  GridPos cell;
  const TmxObject* object;
};

TEST(RegionMaps, FromTheStartEveryPointAndTeleportCanBeReached) {
  SearchPaths paths;
  paths.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "res"});
  const Result<TmxMap> map = TmxLoader::overPaths(paths).load("maps/1.tmx");
  ASSERT_TRUE(map) << map.error();
  EXPECT_EQ(map->width, 48);
  EXPECT_EQ(map->height, 48);
  ASSERT_NE(map->layer("background"), nullptr);
  ASSERT_NE(map->layer("cover"), nullptr);
  const TmxObjectGroup* group = map->objectGroup("object");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->offset, (Vec2{0, 0}));

  MapGrid grid = MapGrid::fromTmx(*map);
  std::map<int, Placed> points;  // by `mapid`
  std::vector<Placed> teleports;
  for (const TmxObject& object : group->objects) {
    const GridPos cell = grid.cellOf(object, *group);
    ASSERT_TRUE(grid.contains(cell)) << object.id;
    const int mapid = object.properties["mapid"].toInt();
    if (mapid == -3) grid.at(cell).objectType = MapPointType::Obstacle;
    if (mapid == -1) teleports.push_back({cell, &object});
    if (mapid > 0) {
      EXPECT_TRUE(points.emplace(mapid, Placed{cell, &object}).second) << mapid;
    }
  }
  ASSERT_TRUE(points.contains(1));
  const GridPos start = points.at(1).cell;
  AStar finder;
  finder.init(&grid, false);
  const auto reachable = [&](GridPos cell) { return !finder.findPath(start, cell).empty(); };
  for (const auto& [mapid, placed] : points) EXPECT_TRUE(reachable(placed.cell)) << mapid;
  for (const Placed& teleport : teleports) {
    EXPECT_TRUE(reachable(teleport.cell));
    const GridPos to{teleport.object->properties["m_x"].toInt(),
                     teleport.object->properties["m_y"].toInt()};
    ASSERT_TRUE(grid.contains(to));
    EXPECT_TRUE(reachable(to));
  }
  // The first tutorial tap lands in the village beside the start.
  EXPECT_TRUE(reachable({8, 42}));
  EXPECT_TRUE(reachable({8, 44}));
}

}  // namespace
}  // namespace hm
