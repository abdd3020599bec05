#pragma once
// The looks of a walk on a tile map, shared by the region map and the boss map: the flag
// waving on the target, a mark on every other cell of the route, each going as the car
// passes, and the short-lived cross on a cell the car cannot reach.
//
//   MapRoute route(*tiles, grid.height());
//   route.mark(target, path);  // the path as the finder gives it
//   route.passed(cell);        // the car entered a cell
#include <map>
#include <vector>

#include "app/views/map/MapGrid.h"

namespace hm {

class Node;
class SkeletonNode;
class Sprite;

class MapRoute {
 public:
  static constexpr int kFlagZ = 12;  // over the car
  static constexpr int kPathZ = 11;  // the car's own level in the open
  static constexpr int kNoMoveZ = 21;
  static constexpr double kNoMoveSeconds = 0.2;

  // `map`: the tile map node the looks stand on; its cells are `mapHeight` rows high.
  MapRoute(Node& map, int mapHeight);

  // The flag on the target and a mark on every other cell of `cells`.
  void mark(GridPos target, const std::vector<GridPos>& cells);
  // Removes the marks; the flag stays where it is.
  void clear();
  // The car entered a cell: its mark goes, and on the target the flag sinks away.
  void passed(GridPos cell);
  // The walk ended: a flag still standing sinks away too.
  void finished();
  // The cross on a cell for a moment; while one shows, no second one does.
  void showNoMove(GridPos cell);

  bool marked(GridPos cell) const { return points_.contains(key(cell)); }
  size_t marks() const { return points_.size(); }
  // The cell the flag waves on; {-1, -1} when none does.
  GridPos flagCell() const { return flagCell_; }
  bool showsNoMove() const { return noMove_ != nullptr; }

 private:
  int key(GridPos cell) const { return cell.x * height_ + cell.y; }

  Node& map_;
  int height_;
  SkeletonNode* flag_ = nullptr;
  GridPos flagCell_{-1, -1};
  std::map<int, Sprite*> points_;  // by the cell's grid index
  Sprite* noMove_ = nullptr;
};

}  // namespace hm
