// The region maps as the game walks them: each opens, has the layers the scene needs, and
// from its start the game's own path finder reaches every point, teleport and obstacle.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/views/map/AStar.h"
#include "app/views/map/MapGrid.h"
#include "base/Json.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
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
    if (mapid == -3) grid.at(cell).objectType = MapObjectType::Obstacle;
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

// Every region of the table, as the game walks it: each point of the region's table stands on
// a cell of its map, and from the start the game's own path finder reaches every point, the
// exit and both ends of every teleport while the barricades still stand; a barricade is met
// from a cell beside it, and every gate names a region or point that exists before it.
TEST(RegionMaps, EveryRegionCanBeWalkedToEachOfItsPointsAndGates) {
  SearchPaths paths;
  paths.setRoots({std::filesystem::path(HM_SOURCE_DIR) / "res"});
  const auto text =
      readFile(std::filesystem::path(HM_SOURCE_DIR) / "languages/zh_CN/tables/basic_maps.json");
  ASSERT_TRUE(text);
  const Result<Value> table = parseJson(*text);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 24u);
  constexpr int kObstacle = 9;
  for (int catalog = 1; catalog <= 24; ++catalog) {
    SCOPED_TRACE("region " + std::to_string(catalog));
    const Result<TmxMap> map =
        TmxLoader::overPaths(paths).load("maps/" + std::to_string(catalog) + ".tmx");
    ASSERT_TRUE(map) << map.error();
    ASSERT_NE(map->layer("background"), nullptr);
    const TmxObjectGroup* group = map->objectGroup("object");
    ASSERT_NE(group, nullptr);
    MapGrid grid = MapGrid::fromTmx(*map);
    std::map<int, GridPos> cells;
    std::vector<std::pair<GridPos, GridPos>> teleports;
    for (const TmxObject& object : group->objects) {
      const GridPos cell = grid.cellOf(object, *group);
      ASSERT_TRUE(grid.contains(cell)) << object.id;
      const int mapid = object.properties["mapid"].toInt();
      if (mapid > 0) cells[mapid] = cell;
      if (mapid == -3) grid.at(cell).objectType = MapObjectType::Obstacle;
      if (mapid == -1) {
        teleports.push_back(
            {cell, {object.properties["m_x"].toInt(), object.properties["m_y"].toInt()}});
      }
    }
    const ValueList& rows = (*table)[static_cast<size_t>(catalog - 1)].items();
    std::vector<int> barricades;
    for (const Value& row : rows) {
      const int id = row["id"].toInt();
      ASSERT_TRUE(cells.contains(id)) << "point " << id;
      if (row["type"].toInt() == kObstacle) {
        grid.at(cells.at(id)).objectType = MapObjectType::Obstacle;
        barricades.push_back(id);
        // The barricade's gate: a point of this or an earlier region.
        const std::vector<std::string> gate = splitWords(row["effect"].text());
        ASSERT_EQ(gate.size(), 3u);
        EXPECT_LE(toInteger(gate[1]), catalog);
      }
      if (row["type"].toInt() == 1 && !row["effect"].text().empty()) {
        EXPECT_EQ(toInteger(row["effect"].text()), catalog + 1) << "the exit leads on";
      }
    }
    ASSERT_TRUE(cells.contains(1));
    AStar finder;
    finder.init(&grid, false);
    const GridPos start = cells.at(1);
    const auto reachable = [&](GridPos cell) { return !finder.findPath(start, cell).empty(); };
    for (const Value& row : rows) {
      const int id = row["id"].toInt();
      if (row["type"].toInt() == kObstacle) continue;
      EXPECT_TRUE(reachable(cells.at(id))) << "point " << id;
    }
    for (const int id : barricades) {
      const GridPos at = cells.at(id);
      bool met = false;
      for (const GridPos step : {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}}) {
        const GridPos beside{at.x + step.x, at.y + step.y};
        met = met || (grid.contains(beside) && reachable(beside));
      }
      EXPECT_TRUE(met) << "barricade " << id;
    }
    for (const auto& [from, to] : teleports) {
      EXPECT_TRUE(reachable(from));
      ASSERT_TRUE(grid.contains(to));
      EXPECT_TRUE(reachable(to));
    }
  }
}

}  // namespace
}  // namespace hm
