#pragma once
// The path finder of the region maps: a best-first search over the grid's four-connected
// cells that orders candidates by the distance to the target from the cell they were reached
// from. It is quick and walks a recognisable zig-zag, though not always the shortest way.
// The scene asks it for a tapped cell and the treasure target; each avatar of another player
// keeps its own finder for random walks.
//
//   AStar finder;
//   finder.init(&grid, false);
//   const std::vector<GridPos> path = finder.findPath(avatarCell, tapped);  // target first
//   if (path.empty()) return;  // unreachable
#include <cstdint>
#include <vector>

#include "app/views/map/MapGrid.h"

namespace hm {

class Random;

class AStar {
 public:
  // A limited search gives up after this many expanded cells: a random walk that cannot
  // reach its target soon is better drawn again than searched for.
  static constexpr int kLimitedExpansions = 2000;
  // A random target is drawn at most this many times before the finder gives up.
  static constexpr int kRandomDraws = 256;

  // Forgets any earlier search and walks this grid from now on.
  void init(const MapGrid* grid, bool random);
  // Swaps in a changed grid (an obstacle removed).
  void setData(const MapGrid* grid);
  const MapGrid* getData() const { return grid_; }
  bool isRandom() const { return random_; }
  void setRandom(bool random) { random_ = random; }
  void setExpansionBudget(int expansions) { budget_ = expansions; }

  // The cells from the target (first) back to the start (last); empty when the target
  // cannot be reached, or when `limited` and the expansion budget ran out.
  std::vector<GridPos> findPath(GridPos start, GridPos target, bool limited = false);
  // A path to a cell drawn at random near the start: open, no `robo_type`, no obstacle.
  // With a radius above 0 the window reaches radius + 1 cells left and up, radius − 1 right
  // and down; radius 0 draws from the whole map. Empty when no acceptable cell was drawn.
  std::vector<GridPos> findPathRandom(GridPos start, int radius, Random& random,
                                      bool limited = true);
  const std::vector<GridPos>& lastPath() const { return lastPath_; }

  // The distance between two cells along the grid.
  static int setGH(GridPos a, GridPos b);

 private:
  struct Mark {
    uint32_t search = 0;  // the search that wrote this mark; older marks count as empty
    bool open = false;
    bool closed = false;
    int last = -1;  // the cell it was reached from, by grid index
    int f = 0;
  };

  Mark& mark(GridPos pos);
  bool walkable(GridPos pos) const;
  void openNeighbours(GridPos cell, GridPos target);
  std::vector<GridPos> makePath(GridPos target);

  const MapGrid* grid_ = nullptr;
  bool random_ = false;
  int budget_ = kLimitedExpansions;
  uint32_t search_ = 0;
  std::vector<Mark> marks_;
  std::vector<GridPos> openList_;  // ordered by f, earlier discoveries first among equals
  std::vector<GridPos> lastPath_;
};

}  // namespace hm
