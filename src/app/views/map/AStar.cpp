/*
 * Finds walkable paths on a map grid with an ordered open list and one mark per cell. findPath
 * repeatedly takes the front cell and lets openNeighbours insert its unseen neighbours, until the
 * target is taken and makePath follows the marks back. findPathRandom only picks a target and then
 * runs the same search. A grid must be set through init or setData first; without one, both
 * searches return an empty path.
 */
#include "app/views/map/AStar.h"

#include <algorithm>
#include <cstdlib>

#include "base/Random.h"

namespace hm {

namespace {

// Left, up, down, right: rows count from the top, so this order shapes the zig-zag.
constexpr GridPos kSteps[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

}  // namespace

void AStar::init(const MapGrid* grid, bool random) {
  random_ = random;
  lastPath_.clear();
  setData(grid);
}

void AStar::setData(const MapGrid* grid) {
  grid_ = grid;
  openList_.clear();
  // One mark per grid cell, so a grid of another size needs this call before the next search.
  // Fresh marks carry search 0, and findPath raises the counter before using it, so they never
  // pass for marks of a running search.
  marks_.assign(grid_ ? static_cast<size_t>(grid_->width()) * grid_->height() : 0, Mark{});
  search_ = 0;
}

int AStar::setGH(GridPos a, GridPos b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

AStar::Mark& AStar::mark(GridPos pos) {
  Mark& m = marks_[grid_->index(pos)];
  // Marks left by an earlier search are reset on first touch, which spares findPath from clearing
  // the whole array each time.
  if (m.search != search_) m = Mark{.search = search_};
  return m;
}

bool AStar::walkable(GridPos pos) const {
  if (!grid_->contains(pos)) return false;
  const MapItem& cell = grid_->at(pos);
  return !cell.blocked && !cell.holdsObstacle();
}

// The start is not tested for being walkable, so an avatar standing on a blocked cell can still
// leave it. A start equal to the target yields a path of that single cell.
std::vector<GridPos> AStar::findPath(GridPos start, GridPos target, bool limited) {
  if (grid_ == nullptr || !grid_->contains(start) || !grid_->contains(target)) return {};
  ++search_;
  openList_.assign(1, start);
  mark(start).open = true;
  int expanded = 0;
  while (!openList_.empty()) {
    if (limited && expanded >= budget_) break;
    const GridPos cell = openList_.front();
    openList_.erase(openList_.begin());
    Mark& m = mark(cell);
    m.open = false;
    m.closed = true;
    ++expanded;
    if (cell == target) return makePath(target);
    openNeighbours(cell, target);
  }
  openList_.clear();
  return {};
}

void AStar::openNeighbours(GridPos cell, GridPos target) {
  // Every cell found from here costs one step plus this cell's distance to the target, so
  // they share one value; each goes after the open cells of a value not above it.
  const int f = 1 + setGH(cell, target);
  // With the cell at (2,3) and the target at (5,3), f is 1 + 3 = 4, and the new cells go behind
  // every open cell of value 4 or less. The position stays valid through the loop because the list
  // is not changed until the insert.
  const auto at = std::upper_bound(openList_.begin(), openList_.end(), f,
                                   [this](int value, GridPos pos) { return value < mark(pos).f; });
  std::vector<GridPos> found;
  for (const GridPos step : kSteps) {
    const GridPos next{cell.x + step.x, cell.y + step.y};
    if (!walkable(next)) continue;
    Mark& m = mark(next);
    // A cell keeps the first parent it was given, even if a shorter way to it turns up later.
    if (m.open || m.closed) continue;
    m.open = true;
    m.last = grid_->index(cell);
    m.f = f;
    found.push_back(next);
  }
  openList_.insert(at, found.begin(), found.end());
}

std::vector<GridPos> AStar::makePath(GridPos target) {
  std::vector<GridPos> path{target};
  for (int last = mark(target).last; last >= 0;) {
    // Grid indices run down the columns: with a height of 10, index 23 is x 2, y 3. The walk back
    // ends at the start, whose mark keeps last at -1.
    const MapItem& cell = grid_->at({last / grid_->height(), last % grid_->height()});
    path.push_back(cell.pos);
    last = mark(cell.pos).last;
  }
  openList_.clear();
  lastPath_ = path;
  return path;
}

std::vector<GridPos> AStar::findPathRandom(GridPos start, int radius, Random& random,
                                           bool limited) {
  if (grid_ == nullptr || grid_->width() == 0 || grid_->height() == 0) return {};
  // Bounds as positions counted from 1, the window the avatars have always wandered in.
  int lowX = 1, highX = grid_->width(), lowY = 1, highY = grid_->height();
  if (radius > 0) {
    if (start.x + radius < highX) highX = start.x + radius;
    if (start.y + radius < highY) highY = start.y + radius;
    if (start.x - radius > 1) lowX = start.x - radius;
    if (start.y - radius > 1) lowY = start.y - radius;
  }
  for (int draw = 0; draw < kRandomDraws; ++draw) {
    // Start x 10, radius 3 and width 20 give the bounds 7 to 13; less one, that is 6 to 12 on the
    // grid.
    const GridPos drawn{static_cast<int>(random.between(lowX, highX)) - 1,
                        static_cast<int>(random.between(lowY, highY)) - 1};
    if (!walkable(drawn) || grid_->at(drawn).robo) continue;
    // Only the first acceptable cell is searched for. If it cannot be reached, the result is empty
    // and no further cell is drawn.
    return findPath(start, drawn, limited);
  }
  return {};
}

}  // namespace hm
