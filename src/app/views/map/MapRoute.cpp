/*
 * Puts the flag, the route marks and the cross on the tile map node, which owns them, while the
 * class keeps bare pointers and drops a mark's or the cross's when it removes that node. A walk
 * runs through mark, then passed for the cells the car enters, then finished; a new mark first
 * sweeps away what an earlier walk left.
 */
#include "app/views/map/MapRoute.h"

#include <memory>

#include "app/views/map/RegionMap.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

namespace hm {

namespace {

constexpr const char* kFlagRig = "map/flag";
constexpr const char* kPathPoint = "images/map/path_point.png";
constexpr const char* kNoMovePicture = "images/map/no_move.png";

}  // namespace

MapRoute::MapRoute(Node& map, int mapHeight) : map_(map), height_(mapHeight) {}

void MapRoute::mark(GridPos target, const std::vector<GridPos>& cells) {
  clear();
  if (flag_ == nullptr) flag_ = map_.addChild(std::make_unique<SkeletonNode>(kFlagRig), kFlagZ);
  flagCell_ = target;
  const Vec2 centre = RegionMap::centreOf(target, height_);
  flag_->setPosition({centre.x, centre.y - RegionMap::kCell / 4});
  flag_->setVisible(true);
  // One skeleton serves every walk, so the pose left by the disappear clip is reset before the
  // flag waves again.
  flag_->setToSetupPose();
  flag_->play("flaggo", true);
  for (const GridPos cell : cells) {
    if (cell == target) continue;
    auto point = std::make_unique<Sprite>(kPathPoint);
    point->setAnchor({0.5f, 0.5f});
    point->setPosition(RegionMap::centreOf(cell, height_));
    points_[key(cell)] = map_.addChild(std::move(point), kPathZ);
  }
}

void MapRoute::clear() {
  for (const auto& [index, point] : points_) point->removeFromParent();
  points_.clear();
}

void MapRoute::passed(GridPos cell) {
  const auto it = points_.find(key(cell));
  if (it != points_.end()) {
    it->second->removeFromParent();
    points_.erase(it);
  }
  if (flag_ != nullptr && cell == flagCell_) {
    // Forgetting the cell here keeps finished() from playing the clip a second time when the car
    // has already reached the target.
    flagCell_ = {-1, -1};
    flag_->play("disappear", false);
  }
}

void MapRoute::finished() {
  clear();
  if (flagCell_.x >= 0) passed(flagCell_);
}

void MapRoute::showNoMove(GridPos cell) {
  if (noMove_ != nullptr) return;
  auto marker = std::make_unique<Sprite>(kNoMovePicture);
  marker->setAnchor({0.5f, 0.5f});
  marker->setPosition(RegionMap::centreOf(cell, height_));
  noMove_ = map_.addChild(std::move(marker), kNoMoveZ);
  map_.after(kNoMoveSeconds, [this] {
    noMove_->removeFromParent();
    noMove_ = nullptr;
  });
}

}  // namespace hm
