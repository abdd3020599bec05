// The region map's path finder: the zig-zag it walks, what it never enters, the window its
// random targets come from, and that a limited or hopeless search gives up with no path.
#include "app/views/map/AStar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Random.h"

namespace hm {
namespace {

// A grid drawn as text, one string per row from the top: '#' blocked, 'o' an obstacle,
// 'r' a cell other players' cars never pick, '.' open.
MapGrid gridOf(const std::vector<std::string>& rows) {
  MapGrid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      MapItem& cell = grid.at({x, y});
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      cell.blocked = c == '#';
      cell.robo = c == 'r';
      if (c == 'o') cell.objectType = MapObjectType::Obstacle;
    }
  }
  return grid;
}

// Runs from the target to the start, one step at a time, over walkable cells only.
void expectWalk(const MapGrid& grid, const std::vector<GridPos>& path, GridPos start,
                GridPos target) {
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), target);
  EXPECT_EQ(path.back(), start);
  for (size_t i = 0; i < path.size(); ++i) {
    const MapItem& cell = grid.at(path[i]);
    EXPECT_FALSE(cell.blocked || cell.holdsObstacle()) << path[i].x << "," << path[i].y;
    if (i > 0) {
      EXPECT_EQ(AStar::setGH(path[i - 1], path[i]), 1);
    }
  }
}

TEST(AStar, WalksItsOwnZigZagAndStandsStillOnTheStart) {
  const MapGrid grid = gridOf({"...", "...", "..."});
  AStar finder;
  finder.init(&grid, false);
  // Down first, then right: the order of the neighbours and of equal costs decides.
  const std::vector<GridPos> expected{{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
  EXPECT_EQ(finder.findPath({0, 0}, {2, 2}), expected);
  EXPECT_EQ(finder.lastPath(), expected);
  EXPECT_EQ(finder.findPath({1, 1}, {1, 1}), (std::vector<GridPos>{{1, 1}}));
  // A second search starts clean.
  EXPECT_EQ(finder.findPath({0, 0}, {2, 2}), expected);
}

TEST(AStar, GoesAroundWallsAndObstaclesUntilTheObstacleIsGone) {
  MapGrid grid = gridOf({
      ".....#....",
      "..........",
      ".#...o..#.",
      "..........",
      "..........",
  });
  AStar finder;
  finder.init(&grid, false);
  const std::vector<GridPos> around = finder.findPath({0, 0}, {9, 0});
  expectWalk(grid, around, {0, 0}, {9, 0});
  EXPECT_TRUE(finder.findPath({0, 0}, {5, 0}).empty());  // a wall is never a target

  // The obstacle is the short way once it is removed and the grid handed over again.
  grid.at({5, 2}).objectType.reset();
  finder.setData(&grid);
  const std::vector<GridPos> through = finder.findPath({4, 2}, {6, 2});
  EXPECT_EQ(through, (std::vector<GridPos>{{6, 2}, {5, 2}, {4, 2}}));
}

TEST(AStar, ReportsNoPathToAWalledOffCellOrOutsideTheMap) {
  const MapGrid grid = gridOf({"..#..", "..#..", "..#.."});
  AStar finder;
  finder.init(&grid, false);
  EXPECT_TRUE(finder.findPath({0, 0}, {4, 2}).empty());
  EXPECT_TRUE(finder.findPath({0, 0}, {9, 9}).empty());
  EXPECT_TRUE(finder.lastPath().empty());
}

TEST(AStar, CrossesAndReachesReservedCellsButNeverDrawsThem) {
  const MapGrid grid = gridOf({".rr", "rrr"});
  AStar finder;
  finder.init(&grid, true);
  expectWalk(grid, finder.findPath({0, 0}, {2, 1}), {0, 0}, {2, 1});
  Random random(7);
  for (int i = 0; i < 20; ++i) {
    const std::vector<GridPos> path = finder.findPathRandom({2, 1}, 0, random);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), (GridPos{0, 0}));  // the one cell that may be drawn
  }
}

TEST(AStar, DrawsRandomTargetsInItsWindow) {
  const MapGrid grid = gridOf(std::vector<std::string>(40, std::string(40, '.')));
  AStar finder;
  finder.init(&grid, true);
  Random random(11);
  struct Case {
    GridPos start;
    int lowX, highX;  // the window's columns, from 0, both included
  };
  for (const Case& c : {Case{{0, 20}, 0, 14}, Case{{20, 20}, 4, 34}}) {
    int lowest = 99, highest = -1;
    for (int i = 0; i < 400; ++i) {
      const std::vector<GridPos> path = finder.findPathRandom(c.start, 15, random, false);
      ASSERT_FALSE(path.empty());
      lowest = std::min(lowest, path.front().x);
      highest = std::max(highest, path.front().x);
    }
    EXPECT_EQ(lowest, c.lowX) << c.start.x;
    EXPECT_EQ(highest, c.highX) << c.start.x;
  }
}

TEST(AStar, GivesUpWhenNothingCanBeDrawnOrTheBudgetRunsOut) {
  const MapGrid walled = gridOf({".##", "###"});
  AStar finder;
  finder.init(&walled, true);
  Random random(3);
  // Only the start is acceptable: found. Without it, nothing: the draws are bounded.
  EXPECT_EQ(finder.findPathRandom({0, 0}, 0, random).size(), 1u);
  const MapGrid none = gridOf({"###", "###"});
  finder.init(&none, true);
  EXPECT_TRUE(finder.findPathRandom({0, 0}, 0, random).empty());

  const MapGrid open = gridOf(std::vector<std::string>(30, std::string(30, '.')));
  finder.init(&open, false);
  finder.setExpansionBudget(10);
  EXPECT_TRUE(finder.findPath({0, 0}, {29, 29}, true).empty());
  expectWalk(open, finder.findPath({0, 0}, {29, 29}, false), {0, 0}, {29, 29});
}

}  // namespace
}  // namespace hm
