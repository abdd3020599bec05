// The walking grid of a region map read from its wall layers: the first wall that forbids
// walking or reserves a cell decides, a cover tile decides only until such a wall comes; on
// the boss map the first of its walls decides.
#include "app/views/map/MapGrid.h"

#include <gtest/gtest.h>

#include "engine/tilemap/TmxLoader.h"

namespace hm {
namespace {

// Four cells in a row. Tile 1 blocks, 2 is reserved, 3 covers.
constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="1"
     tilewidth="48" tileheight="48">
 <tileset firstgid="1" name="t" tilewidth="48" tileheight="48" tilecount="3" columns="3">
  <image source="t.png" width="144" height="48"/>
  <tile id="0"><properties><property name="isMove" value="1"/></properties></tile>
  <tile id="1"><properties><property name="robo_type" value="1"/></properties></tile>
  <tile id="2"><properties><property name="cover" value=""/></properties></tile>
 </tileset>
 <layer name="background" width="4" height="1"><data encoding="csv">1,1,1,1</data></layer>
 <layer name="wall2" width="4" height="1"><data encoding="csv">3,1,0,3</data></layer>
 <layer name="wall1" width="4" height="1"><data encoding="csv">0,3,2,3</data></layer>
</map>)";

TEST(MapGrid, WallLayersDecideInTheirNumberedOrder) {
  const TmxLoader loader([](const std::string&) { return std::optional<std::string>{}; });
  const Result<TmxMap> map = loader.parse(kMap, "maps/t.tmx");
  ASSERT_TRUE(map) << map.error();
  const MapGrid grid = MapGrid::fromTmx(*map);
  ASSERT_EQ(grid.width(), 4);
  ASSERT_EQ(grid.height(), 1);
  // The background's blocking tiles count for nothing.
  const MapItem& coverOnly = grid.at({0, 0});
  EXPECT_FALSE(coverOnly.blocked);
  EXPECT_TRUE(coverOnly.cover);
  const MapItem& coverThenWall = grid.at({1, 0});  // wall1 covers, wall2 blocks
  EXPECT_TRUE(coverThenWall.blocked);
  EXPECT_FALSE(coverThenWall.cover);
  const MapItem& reserved = grid.at({2, 0});
  EXPECT_TRUE(reserved.robo);
  EXPECT_FALSE(reserved.blocked);
  EXPECT_TRUE(grid.at({3, 0}).cover);
  EXPECT_EQ(grid.at({3, 0}).pos, (GridPos{3, 0}));

  // On the boss map the first wall with any of the three decides, cover among them.
  const MapGrid lair = MapGrid::fromTmx(*map, MapGrid::kBossWalls);
  EXPECT_TRUE(lair.at({1, 0}).cover);
  EXPECT_FALSE(lair.at({1, 0}).blocked);
  EXPECT_TRUE(lair.at({2, 0}).robo);
}

}  // namespace
}  // namespace hm
