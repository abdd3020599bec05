#include "app/views/map/RegionMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/DarknessOverlay.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"

namespace hm {

namespace {

constexpr const char* kCarPicture = "images/map/car.png";
constexpr const char* kDarknessHole = "images/map/map_placeholder.png";

}  // namespace

std::unique_ptr<RegionMap> RegionMap::load(int catalog, Size visible) {
  auto tiles = TileMap::load("maps/" + std::to_string(catalog) + ".tmx");
  if (!tiles) {
    logError("map", tiles.error());
    return nullptr;
  }
  if ((*tiles)->layer("background") == nullptr || (*tiles)->objectGroup("object") == nullptr) {
    logError("map", "region " + std::to_string(catalog) + " has no background or objects");
    return nullptr;
  }
  return std::make_unique<RegionMap>(std::move(*tiles), visible);
}

RegionMap::RegionMap(std::unique_ptr<TileMap> tiles, Size visible) : visible_(visible) {
  setContentSize(visible);
  grid_ = MapGrid::fromTmx(tiles->data());
  if (const TileLayer* cover = tiles->layer("cover")) playerDown_ = cover->localZ();
  const TmxObjectGroup& group = *tiles->objectGroup("object");
  for (const TmxObject& object : group.objects) {
    const GridPos cell = grid_.cellOf(object, group);
    if (!grid_.contains(cell)) continue;
    const int mapid = object.properties["mapid"].toInt();
    objects_.push_back({cell, mapid});
    if (mapid == -3) grid_.at(cell).objectType = MapPointType::Obstacle;
    if (mapid == -1) grid_.at(cell).objectType = MapPointType::Teleport;
  }
  finder_.init(&grid_, false);

  tiles->setLinearFiltering(true);
  tiles->setScale(kScale);
  tiles_ = addChild(std::move(tiles), 0);
  auto car = std::make_unique<Sprite>(kCarPicture);
  car->setAnchor({0.5f, 0.3f});
  car_ = tiles_->addChild(std::move(car), kPlayerUp);
  auto darkness = std::make_unique<DarknessOverlay>(visible, kDarknessHole);
  darkness->setAnchor({0.5f, 0.5f});
  darkness_ = addChild(std::move(darkness), 1);

  touch().ended = [this](const Touch& touch) {
    if (!touch.dragged()) walkTo(cellAtScreen(toLocal(touch.world)));
  };
  onUpdate([this](double seconds) { drive(seconds); });
}

Vec2 RegionMap::centreOf(GridPos cell, int mapHeight) {
  return {cell.x * kCell + kCell / 2, (mapHeight - 1 - cell.y) * kCell + kCell / 2};
}

GridPos RegionMap::cellAt(Vec2 mapPoint) const {
  return {static_cast<int>(std::floor(mapPoint.x / kCell)),
          grid_.height() - static_cast<int>(std::floor(mapPoint.y / kCell)) - 1};
}

GridPos RegionMap::cellAtScreen(Vec2 screen) const {
  const Vec2 origin = tiles_->position();
  return cellAt({(screen.x - origin.x) / kScale, (screen.y - origin.y) / kScale});
}

Vec2 RegionMap::cameraFor(Vec2 avatarPoint) const {
  const float mapWidth = grid_.width() * kCell * kScale;
  const float mapHeight = grid_.height() * kCell * kScale;
  // The upper bound wins on a map smaller than the screen.
  const float cx =
      std::min(std::max(avatarPoint.x * kScale, visible_.width / 2), mapWidth - visible_.width / 2);
  const float cy = std::min(std::max(avatarPoint.y * kScale, visible_.height / 2),
                            mapHeight - visible_.height / 2);
  return {visible_.width / 2 - cx, visible_.height / 2 - cy};
}

void RegionMap::placeAvatar(GridPos cell) {
  if (!grid_.contains(cell)) return;
  route_.clear();
  avatar_ = cell;
  car_->setPosition(centreOf(cell, grid_.height()));
  car_->setLocalZ(grid_.at(cell).cover ? playerDown_ : kPlayerUp);
  follow();
}

Vec2 RegionMap::avatarPosition() const {
  return car_->position();
}

bool RegionMap::walkTo(GridPos target) {
  if (!grid_.contains(target)) return false;
  std::vector<GridPos> path = finder_.findPath(avatar_, target);
  if (path.empty()) return false;
  path.pop_back();  // the cell the car stands on
  route_ = std::move(path);
  progress_ = 0;
  if (route_.empty() && onArrive_) onArrive_(avatar_);
  return true;
}

void RegionMap::drive(double seconds) {
  if (route_.empty()) return;
  progress_ += seconds / kStep;
  while (progress_ >= 1 && !route_.empty()) {
    progress_ -= 1;
    avatar_ = route_.back();
    route_.pop_back();
    car_->setLocalZ(grid_.at(avatar_).cover ? playerDown_ : kPlayerUp);
    if (onStep_) onStep_(avatar_);
  }
  const Vec2 from = centreOf(avatar_, grid_.height());
  if (route_.empty()) {
    car_->setPosition(from);
    progress_ = 0;
    follow();
    if (onArrive_) onArrive_(avatar_);
    return;
  }
  const Vec2 to = centreOf(route_.back(), grid_.height());
  const float t = static_cast<float>(progress_);
  car_->setPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  if (to.x != from.x) car_->setScale(to.x < from.x ? -1.0f : 1.0f, 1.0f);
  follow();
}

void RegionMap::follow() {
  tiles_->setPosition(cameraFor(car_->position()));
  const Vec2 onScreen = tiles_->position() + car_->position() * kScale;
  darkness_->setPosition(onScreen);
}

}  // namespace hm
