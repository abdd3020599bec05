#include "app/views/map/RegionMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/views/map/MapCarFigure.h"
#include "base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/DarknessOverlay.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"

namespace hm {

namespace {

constexpr const char* kFlagRig = "map/flag";
constexpr const char* kPathPoint = "images/map/path_point.png";
constexpr const char* kDarknessHole = "images/map/map_placeholder.png";
constexpr const char* kNoMovePicture = "images/map/no_move.png";
constexpr double kNoMoveSeconds = 0.2;
constexpr int kNoMoveZ = 21;
const std::vector<Node*> kNoMarkers;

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
    const GridPos to{object.properties["m_x"].toInt(), object.properties["m_y"].toInt()};
    objects_.push_back({cell, mapid, to, object.properties["effect"].text(),
                        object.properties["egg"].toInt(), object.properties["pos"].text()});
    if (mapid == -3) grid_.at(cell).objectType = MapPointType::Obstacle;
    if (mapid == -1) grid_.at(cell).objectType = MapPointType::Teleport;
  }
  finder_.init(&grid_, false);

  tiles->setLinearFiltering(true);
  tiles->setScale(kScale);
  tiles_ = addChild(std::move(tiles), 0);
  car_ = tiles_->addChild(std::make_unique<Node>(), kPlayerUp);
  setCarLook("car1");
  auto darkness = std::make_unique<DarknessOverlay>(visible, kDarknessHole);
  darkness->setAnchor({0.5f, 0.5f});
  darkness_ = addChild(std::move(darkness), 1);

  touch().began = [this](const Touch&) {
    // A touch while driving only asks the car to stop at the next cell.
    if (walking()) requestStop();
    return true;
  };
  touch().ended = [this](const Touch& touch) { tapped(touch); };
  onUpdate([this](double seconds) { drive(seconds); });
}

Vec2 RegionMap::centreOf(GridPos cell, int mapHeight) {
  return {cell.x * kCell + kCell / 2, (mapHeight - 1 - cell.y) * kCell + kCell / 2};
}

Vec2 RegionMap::screenOf(GridPos cell) const {
  return tiles_->position() + centreOf(cell, grid_.height()) * kScale;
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
  clearRoute();
  carRuns(false);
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
  carRuns(!route_.empty());
  if (route_.empty() && onArrive_) onArrive_(avatar_);
  return true;
}

void RegionMap::tapped(const Touch& touch) {
  if (walking()) return;
  // A tap moves less than a cell on the screen both ways; anything longer does nothing.
  const Vec2 moved = touch.world - touch.startWorld;
  if (std::abs(moved.x) >= kCell || std::abs(moved.y) >= kCell) return;
  const GridPos cell = cellAtScreen(toLocal(touch.world));
  if (cell == avatar_) {
    if (onTapOwn_) onTapOwn_(cell);
    return;
  }
  if (onTapCell_ && onTapCell_(cell)) return;
  if (beginPath(cell) && onWalkStarted_) onWalkStarted_();
}

void RegionMap::setCarLook(std::string_view icon) {
  if (carFigure_ != nullptr) carFigure_->removeFromParent();
  // The car stands on the lower part of its cell.
  auto figure = MapCarFigure::make(icon);
  figure->setPosition({0, -kCell / 3});
  carFigure_ = car_->addChild(std::move(figure));
  carRuns(walking());
}

void RegionMap::carRuns(bool running) {
  if (carFigure_ == nullptr) return;
  const char* clip = running ? MapCarFigure::kRun : MapCarFigure::kStand;
  if (carFigure_->current() != clip) carFigure_->play(clip, true);
}

Node* RegionMap::addNodeOnMap(std::unique_ptr<Node> node, int z) {
  return tiles_->addChild(std::move(node), z);
}

RegionMap::Window RegionMap::windowAround(GridPos start, int width, int height, Size visible) {
  const auto reaches = [](int at, int size, int cells, int& low, int& high) {
    low = (cells + 1) / 2;
    high = low;
    if (at + high >= size) {
      const int excess = at + high - size + 1;
      high -= excess;
      low += excess;
    } else if (at - low <= 0) {
      high += low - at;
      low = at;
    }
  };
  const int columns = static_cast<int>(std::floor(visible.width / (kCell * kScale)));
  const int rows = static_cast<int>(std::floor(visible.height / (kCell * kScale)));
  int left = 0, right = 0, up = 0, down = 0;
  reaches(start.x, width, columns, left, right);
  reaches(start.y, height, rows, up, down);
  return {start.x - left, start.x + right, start.y - up, start.y + down};
}

bool RegionMap::beginPath(GridPos target) {
  if (!grid_.contains(target) || grid_.at(target).blocked) {
    showNoMove(target);
    return false;
  }
  std::vector<GridPos> path = finder_.findPath(avatar_, target);
  const Window window = windowAround(avatar_, grid_.width(), grid_.height(), visible_);
  const bool inside =
      std::all_of(path.begin(), path.end(), [&](GridPos cell) { return window.contains(cell); });
  if (path.empty() || !inside) {
    showNoMove(target);
    return false;
  }
  if (!walkTo(target)) return false;
  markRoute(target);
  if (onWalk_) onWalk_();
  return true;
}

void RegionMap::addMarker(GridPos cell, std::string_view picture) {
  auto marker = std::make_unique<Sprite>(std::string(picture));
  marker->setAnchor({0.5f, 0.15f});
  addMarker(cell, std::move(marker), {0, 4});
}

Node* RegionMap::addMarker(GridPos cell, std::unique_ptr<Node> node, Vec2 offset, int z) {
  if (!grid_.contains(cell)) return nullptr;
  const Vec2 centre = centreOf(cell, grid_.height());
  node->setPosition({centre.x + offset.x, centre.y - kCell / 2 + offset.y});
  Node* added = tiles_->addChild(std::move(node), z);
  markers_[grid_.index(cell)].push_back(added);
  return added;
}

const std::vector<Node*>& RegionMap::markersOn(GridPos cell) const {
  const auto it = grid_.contains(cell) ? markers_.find(grid_.index(cell)) : markers_.end();
  return it == markers_.end() ? kNoMarkers : it->second;
}

void RegionMap::removeMarker(GridPos cell) {
  const auto it = markers_.find(grid_.index(cell));
  if (it == markers_.end()) return;
  for (Node* node : it->second) node->removeFromParent();
  markers_.erase(it);
}

void RegionMap::removeMarker(GridPos cell, const Node* node) {
  const auto it = markers_.find(grid_.index(cell));
  if (it == markers_.end()) return;
  auto& looks = it->second;
  const auto found = std::find(looks.begin(), looks.end(), node);
  if (found == looks.end()) return;
  (*found)->removeFromParent();
  looks.erase(found);
}

// ---- The route ----

void RegionMap::markRoute(GridPos target) {
  clearRoute();
  if (flag_ == nullptr) {
    flag_ = tiles_->addChild(std::make_unique<SkeletonNode>(kFlagRig), kFlagZ);
  }
  flagCell_ = target;
  const Vec2 centre = centreOf(target, grid_.height());
  flag_->setPosition({centre.x, centre.y - kCell / 4});
  flag_->setVisible(true);
  flag_->setToSetupPose();
  flag_->play("flaggo", true);
  for (const GridPos cell : route_) {
    if (cell == target) continue;
    auto point = std::make_unique<Sprite>(kPathPoint);
    point->setAnchor({0.5f, 0.5f});
    point->setPosition(centreOf(cell, grid_.height()));
    pathPoints_[grid_.index(cell)] = tiles_->addChild(std::move(point), kPathZ);
  }
}

void RegionMap::clearRoute() {
  for (const auto& [index, point] : pathPoints_) point->removeFromParent();
  pathPoints_.clear();
}

// The car enters a cell of its route: the mark goes, and at the target the flag sinks away.
void RegionMap::passed(GridPos cell) {
  const auto it = pathPoints_.find(grid_.index(cell));
  if (it != pathPoints_.end()) {
    it->second->removeFromParent();
    pathPoints_.erase(it);
  }
  if (flag_ != nullptr && cell == flagCell_) {
    flagCell_ = {-1, -1};
    flag_->play("disappear", false);
  }
}

void RegionMap::showNoMove(GridPos cell) {
  if (noMove_ != nullptr || !grid_.contains(cell)) return;
  auto marker = std::make_unique<Sprite>(kNoMovePicture);
  marker->setAnchor({0.5f, 0.5f});
  marker->setPosition(centreOf(cell, grid_.height()));
  noMove_ = tiles_->addChild(std::move(marker), kNoMoveZ);
  after(kNoMoveSeconds, [this] {
    noMove_->removeFromParent();
    noMove_ = nullptr;
  });
}

void RegionMap::drive(double seconds) {
  if (route_.empty()) return;
  progress_ += seconds / kStep;
  while (progress_ >= 1 && !route_.empty()) {
    progress_ -= 1;
    avatar_ = route_.back();
    route_.pop_back();
    car_->setLocalZ(grid_.at(avatar_).cover ? playerDown_ : kPlayerUp);
    passed(avatar_);
    if (onStep_) onStep_(avatar_);
    if (stopAsked_) route_.clear();
  }
  const Vec2 from = centreOf(avatar_, grid_.height());
  if (route_.empty()) {
    car_->setPosition(from);
    progress_ = 0;
    stopAsked_ = false;
    clearRoute();
    carRuns(false);
    if (flag_ != nullptr && flagCell_.x >= 0) passed(flagCell_);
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
