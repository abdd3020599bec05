/*
 * Turns a loaded tile map into a drivable region: objects are sorted onto a grid, and the car is a
 * child of the tile node, so moving that node moves the car with it. Taps and walkTo both end in
 * setOff, which turns a path into a stack of straight runs. The per-frame update then eats that
 * stack from the back, entering cells, moving the car, testing for cover and moving the camera.
 * Callbacks fire from inside this update, or straight from setOff when there is nothing to drive.
 * The grid's rows count from the top while map points count from the bottom, so each conversion
 * between them flips y.
 */
#include "app/views/map/RegionMap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/views/map/MapCarFigure.h"
#include "app/views/map/MapCarSprite.h"
#include "app/views/map/MapRoute.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/DarknessOverlay.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

constexpr const char* kDarknessHole = "images/map/map_placeholder.png";
constexpr const char* kNamePlate = "images/map/name_plate.png";
constexpr int kNamePlateTag = 31;
constexpr float kNamePlateY = 40;
constexpr float kNamePlateScale = 0.8f;
constexpr float kNameSize = 14;
// markersOn returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<Node*> kNoMarkers;

}  // namespace

std::unique_ptr<RegionMap> RegionMap::load(int catalog, Size visible) {
  auto tiles = TileMap::load("maps/" + std::to_string(catalog) + ".tmx");
  if (!tiles) {
    logError("map", tiles.error());
    return nullptr;
  }
  // The constructor dereferences the object group without a check, so a map lacking it must be
  // turned away here.
  if ((*tiles)->layer("background") == nullptr || (*tiles)->objectGroup("object") == nullptr) {
    logError("map", "region " + std::to_string(catalog) + " has no background or objects");
    return nullptr;
  }
  return std::make_unique<RegionMap>(std::move(*tiles), visible);
}

// The order matters. The grid and the cover layer's z are read before `tiles` is moved into the
// board, the car needs the laid tiles as its parent, and the figure needs the car. The camera is
// not set here: the first placeAvatar does that.
RegionMap::RegionMap(std::unique_ptr<TileMap> tiles, Size visible) : board_(visible) {
  setContentSize(visible);
  board_.grid = MapGrid::fromTmx(tiles->data());
  if (const TileLayer* cover = tiles->layer("cover")) playerDown_ = cover->localZ();
  const TmxObjectGroup& group = *tiles->objectGroup("object");
  for (const TmxObject& object : group.objects) {
    const GridPos cell = board_.grid.cellOf(object, group);
    // Objects outside the grid are dropped entirely, since the lines below index the grid with
    // this cell.
    if (!board_.grid.contains(cell)) continue;
    const int mapid = object.properties["mapid"].toInt();
    const GridPos to{object.properties["m_x"].toInt(), object.properties["m_y"].toInt()};
    objects_.push_back({cell, mapid, to, object.properties["effect"].text(),
                        object.properties["egg"].toInt(), object.properties["pos"].text()});
    if (mapid == -3) board_.grid.at(cell).objectType = MapObjectType::Obstacle;
    if (mapid == -1) board_.grid.at(cell).objectType = MapObjectType::Teleport;
  }
  tiles->setLinearFiltering(true);
  tiles->setScale(kScale);
  board_.lay(*this, std::move(tiles));
  car_ = board_.tiles->addChild(std::make_unique<Node>(), kPlayerUp);
  setCarLook("car1");
  addDarkness();
  // A window resized while the map is open: the darkness is made for the new screen and the
  // camera puts the car back where its rule says.
  Director::instance().events().on<VisibleAreaChanged>(
      lifetime(), [this](const VisibleAreaChanged& changed) { fitTo(changed.visible); });

  touch().began = [this](const Touch&) {
    // A touch while driving only asks the car to stop at the next cell.
    if (walking()) requestStop();
    return true;
  };
  touch().ended = [this](const Touch& touch) { tapped(touch); };
  onUpdate([this](double seconds) { drive(seconds); });
}

RegionMap::~RegionMap() = default;

// Leaves the new overlay without a position. Its centre anchor lets follow() put the clear spot on
// the car simply by setting the position, so a caller that replaces the darkness during play has
// to call follow() afterwards.
void RegionMap::addDarkness() {
  if (darkness_) darkness_->removeFromParent();
  auto darkness = std::make_unique<DarknessOverlay>(board_.visible, kDarknessHole);
  darkness->setAnchor({0.5f, 0.5f});
  darkness_ = addChild(std::move(darkness), 1);
}

void RegionMap::fitTo(Size visible) {
  if (visible.width == board_.visible.width && visible.height == board_.visible.height) return;
  board_.visible = visible;
  setContentSize(visible);
  addDarkness();
  follow();
}

// With a height of 10, row 8 lies second from the bottom: (10 - 1 - 8) * 48 + 24 gives y = 72.
Vec2 RegionMap::centreOf(GridPos cell, int mapHeight) {
  return {cell.x * kCell + kCell / 2, (mapHeight - 1 - cell.y) * kCell + kCell / 2};
}

Vec2 RegionMap::screenOf(GridPos cell) const {
  return board_.tiles->position() + centreOf(cell, board_.grid.height()) * kScale;
}

Rect RegionMap::mapOnScreen() const {
  const Vec2 origin = board_.tiles->position();
  return {origin.x, origin.y, board_.grid.width() * kCell * kScale,
          board_.grid.height() * kCell * kScale};
}

// Inverse of centreOf for any point in a cell. The floor matters left of and below the map: x = -5
// gives column -1, which the grid rejects, where a plain cast would give column 0. The result may
// therefore lie outside the grid, and callers check it.
GridPos RegionMap::cellAt(Vec2 mapPoint) const {
  return {static_cast<int>(std::floor(mapPoint.x / kCell)),
          board_.grid.height() - static_cast<int>(std::floor(mapPoint.y / kCell)) - 1};
}

GridPos RegionMap::cellAtScreen(Vec2 screen) const {
  const Vec2 origin = board_.tiles->position();
  return cellAt({(screen.x - origin.x) / kScale, (screen.y - origin.y) / kScale});
}

Vec2 RegionMap::cameraFor(Vec2 avatarPoint) const {
  const Size map{board_.grid.width() * kCell * kScale, board_.grid.height() * kCell * kScale};
  return clampedCamera(avatarPoint * kScale, map, board_.visible);
}

Vec2 RegionMap::clampedCamera(Vec2 centred, Size map, Size visible) {
  // A map narrower (or lower) than the screen stands in its middle.
  const auto clamp = [](float at, float mapSize, float screen) {
    // This case has to come first, as the two limits below cross when the map is smaller than the
    // screen. A 600 point map on a 1000 point screen gives 300, so the map starts at 500 - 300 =
    // 200 and leaves 200 on either side.
    if (mapSize <= screen) return mapSize / 2;
    // For a 3000 point map on a 1000 point screen the result stays within 500..2500. A car at 200
    // gives 500, hence a map origin of 0 with its left edge flush; a car at 2900 gives 2500 and an
    // origin of -2000.
    return std::min(std::max(at, screen / 2), mapSize - screen / 2);
  };
  const float cx = clamp(centred.x, map.width, visible.width);
  const float cy = clamp(centred.y, map.height, visible.height);
  return {visible.width / 2 - cx, visible.height / 2 - cy};
}

Vec2 RegionMap::coverProbe(Vec2 at, Vec2 from) {
  if (at.x != from.x) return {at.x + (at.x > from.x ? kCoverProbe : -kCoverProbe), at.y};
  if (at.y != from.y) return {at.x, at.y + (at.y > from.y ? kCoverProbe : -kCoverProbe)};
  return at;
}

// `from` is the centre of the cell last entered, so the car's offset from it tells the direction.
// Driving right from column 5 (centre 264) towards a covered column 6 (from 288), the probe adds
// 23 and the car goes behind cover at x = 265. A car resting on the centre probes its own cell.
void RegionMap::coverTest(Vec2 from) {
  const GridPos ahead = cellAt(coverProbe(car_->position(), from));
  const bool covered = board_.grid.contains(ahead) && board_.grid.at(ahead).cover;
  car_->setLocalZ(covered ? playerDown_ : kPlayerUp);
}

// Drops any walk in progress without calling onHalt_ or onArrive_. The cover is read directly from
// the cell, as a car that was just put down has no direction to probe along. A cell outside the
// grid changes nothing.
void RegionMap::placeAvatar(GridPos cell) {
  if (!board_.grid.contains(cell)) return;
  legs_.clear();
  stopAsked_ = false;
  board_.looks->clear();
  carRuns(false);
  avatar_ = cell;
  car_->setPosition(centreOf(cell, board_.grid.height()));
  car_->setLocalZ(board_.grid.at(cell).cover ? playerDown_ : kPlayerUp);
  follow();
}

bool RegionMap::glideTo(GridPos cell) {
  if (!board_.grid.contains(cell)) return false;
  board_.looks->clear();
  // The run claims a length of one cell whatever the real distance, which is what makes the glide
  // last exactly one kStep.
  legs_.assign(1, {1, cell});
  legStart_ = avatar_;
  legEntered_ = 0;
  progress_ = 0;
  gliding_ = true;
  carRuns(true);
  return true;
}

int RegionMap::carZ() const {
  return car_->localZ();
}

Vec2 RegionMap::avatarPosition() const {
  return car_->position();
}

bool RegionMap::walkTo(GridPos target) {
  if (!board_.grid.contains(target)) return false;
  const std::vector<GridPos> path = board_.finder.findPath(avatar_, target);
  if (path.empty()) return false;
  setOff(path);
  return true;
}

// Expects the car's own cell at the end of the path, and replaces whatever was being driven along
// with any stop asked for. A path that yields no runs reports arrival at once, because drive()
// returns early on an empty list and would never report it.
void RegionMap::setOff(const std::vector<GridPos>& path) {
  legs_ = MapCarSprite::legsOf(path, board_.grid);
  legStart_ = avatar_;
  legEntered_ = 0;
  progress_ = 0;
  stopAsked_ = false;
  carRuns(!legs_.empty());
  if (legs_.empty() && onArrive_) onArrive_(avatar_);
}

// The car's own cell is handled before onTapCell_ is asked, so that callback never sees it. Only a
// tap that neither callback takes becomes a walk.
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
  beginPath(cell);
}

void RegionMap::setCarLook(std::string_view icon) {
  if (carFigure_ != nullptr) carFigure_->removeFromParent();
  // The car stands on the lower part of its cell.
  auto figure = MapCarFigure::make(icon);
  figure->setPosition({0, -kCell / 3});
  // A new figure takes over the current facing, so a car that changes its look while pointing left
  // does not flip to the right.
  figure->setScale(facing_, 1);
  carFigure_ = car_->addChild(std::move(figure));
  carRuns(walking());
}

Node* RegionMap::carPlate() const {
  return car_->childByTag(kNamePlateTag);
}

Rect RegionMap::carOnScreen() const {
  Rect box = car_->worldBounds();
  if (carFigure_ != nullptr) {
    // The box of the current pose is in the figure's own points, so it goes through the world
    // transform, which carries the facing, the map's scale and the camera's position.
    box = carFigure_->worldTransform().applyToRect(carFigure_->poseBounds());
  }
  if (const Node* plate = carPlate()) {
    const Rect named = plate->worldBounds();
    const float left = std::min(box.left(), named.left());
    const float bottom = std::min(box.bottom(), named.bottom());
    box = {left, bottom, std::max(box.right(), named.right()) - left,
           std::max(box.top(), named.top()) - bottom};
  }
  return box;
}

void RegionMap::setCarName(const std::string& name) {
  if (Node* old = car_->childByTag(kNamePlateTag)) old->removeFromParent();
  auto plate = std::make_unique<ImageView>(kNamePlate);
  plate->setPosition({0, kNamePlateY});
  plate->setScale(kNamePlateScale);
  auto* label = plate->add<Text>();
  label->setName("lblName");
  label->setText(name);
  label->setFontSize(kNameSize);
  label->setTextColor(Color::white());
  MapCarSprite::fitPlate(*plate, *label);
  car_->addChild(std::move(plate), 3)->setTag(kNamePlateTag);
}

void RegionMap::carRuns(bool running) {
  if (carFigure_ == nullptr) return;
  const char* clip = running ? MapCarFigure::kRun : MapCarFigure::kStand;
  // The check keeps a clip that is already playing from starting over, for instance when a new
  // walk begins while the car still drives.
  if (carFigure_->current() != clip) carFigure_->play(clip, true);
}

Node* RegionMap::addNodeOnMap(std::unique_ptr<Node> node, int z) {
  return board_.tiles->addChild(std::move(node), z);
}

// Works on each axis alone, with cells of 48 * 1.5 = 72 screen points. A 960 point width holds 13
// whole cells, so the window reaches 7 to each side: columns 3 to 17 around column 10. In a map 50
// wide, column 48 overshoots by 6, which moves to the other side and gives 35 to 49; column 3
// gives 0 to 14. On a map smaller than the window the lower bound can be negative, which does no
// harm to a containment test.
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
  if (!board_.grid.contains(target) || board_.grid.at(target).blocked) {
    board_.looks->showNoMove(target);
    return false;
  }
  std::vector<GridPos> path = board_.finder.findPath(avatar_, target);
  const Window window =
      windowAround(avatar_, board_.grid.width(), board_.grid.height(), board_.visible);
  const bool inside =
      std::all_of(path.begin(), path.end(), [&](GridPos cell) { return window.contains(cell); });
  // all_of is true for an empty path, so `inside` alone would let an unreachable target through.
  if (path.empty() || !inside) {
    board_.looks->showNoMove(target);
    return false;
  }
  // setOff needs the full path including the car's cell, so it runs before that cell is popped for
  // the route marks.
  setOff(path);
  path.pop_back();  // the cell the car stands on
  board_.looks->mark(target, path);
  if (onWalk_) onWalk_();
  return true;
}

void RegionMap::addMarker(GridPos cell, std::string_view picture) {
  auto marker = std::make_unique<Sprite>(std::string(picture));
  marker->setAnchor({0.5f, 0.15f});
  addMarker(cell, std::move(marker), {0, 4});
}

// Takes ownership in any case: for a cell outside the grid the node is destroyed and null
// returned. Otherwise the tile map owns the node and markers_ keeps only a plain pointer, so
// markers should be taken away through removeMarker, which keeps both in step.
Node* RegionMap::addMarker(GridPos cell, std::unique_ptr<Node> node, Vec2 offset, int z) {
  if (!board_.grid.contains(cell)) return nullptr;
  const Vec2 centre = centreOf(cell, board_.grid.height());
  node->setPosition({centre.x + offset.x, centre.y - kCell / 2 + offset.y});
  Node* added = board_.tiles->addChild(std::move(node), z);
  markers_[board_.grid.index(cell)].push_back(added);
  return added;
}

const std::vector<Node*>& RegionMap::markersOn(GridPos cell) const {
  const auto it =
      board_.grid.contains(cell) ? markers_.find(board_.grid.index(cell)) : markers_.end();
  return it == markers_.end() ? kNoMarkers : it->second;
}

void RegionMap::removeMarker(GridPos cell) {
  const auto it = markers_.find(board_.grid.index(cell));
  if (it == markers_.end()) return;
  for (Node* node : it->second) node->removeFromParent();
  markers_.erase(it);
}

void RegionMap::removeMarker(GridPos cell, const Node* node) {
  const auto it = markers_.find(board_.grid.index(cell));
  if (it == markers_.end()) return;
  auto& looks = it->second;
  const auto found = std::find(looks.begin(), looks.end(), node);
  if (found == looks.end()) return;
  (*found)->removeFromParent();
  looks.erase(found);
}

// A run takes kStep for each cell it covers. The car enters each cell of it as it reaches the
// cell's centre; at the run's end it goes on with the next run, unless a stop was asked.
void RegionMap::drive(double seconds) {
  if (legs_.empty()) return;
  // Progress is a fraction of the whole run, so a run of 4 cells takes 0.8 seconds and a frame of
  // 0.08 seconds adds 0.1.
  progress_ += seconds / (kStep * legs_.back().cells);
  bool halted = false;
  // A loop, because one long frame may finish several short runs; the cells of each are still
  // entered in order.
  while (!legs_.empty()) {
    // A copy, since the entry is popped below while its target and length are still needed.
    const MapCarSprite::Leg leg = legs_.back();
    enterCells(leg);
    if (progress_ < 1) break;
    // The run is over: what is left of the frame goes into the next one.
    legs_.pop_back();
    avatar_ = leg.to;
    legStart_ = leg.to;
    legEntered_ = 0;
    // A stop asked for during the last run finds no runs left here, so the walk counts as arrived,
    // not halted.
    if (stopAsked_ && !legs_.empty()) {
      legs_.clear();
      halted = true;
    }
    // The excess is converted from a share of the old run to a share of the next. A 2-cell run
    // ending at 1.1 has 0.2 cells left over, which is 0.05 of a 4-cell run.
    progress_ = legs_.empty() ? 0 : (progress_ - 1) * leg.cells / legs_.back().cells;
  }
  if (legs_.empty()) return standStill(halted);
  const int height = board_.grid.height();
  const Vec2 from = centreOf(legStart_, height);
  const Vec2 to = centreOf(legs_.back().to, height);
  const float t = static_cast<float>(progress_);
  car_->setPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  // A vertical run leaves the facing as it was.
  if (to.x != from.x && carFigure_ != nullptr) {
    facing_ = to.x < from.x ? -1.0f : 1.0f;
    carFigure_->setScale(facing_, 1.0f);
  }
  coverTest(centreOf(avatar_, height));
  follow();
}

// The cells of the run whose centres the car has reached, one after another.
void RegionMap::enterCells(const MapCarSprite::Leg& leg) {
  if (gliding_) return;  // a glide enters nothing on the way
  const auto toward = [](int from, int to) { return to > from ? 1 : to < from ? -1 : 0; };
  const GridPos way{toward(legStart_.x, leg.to.x), toward(legStart_.y, leg.to.y)};
  constexpr double kSlack = 1e-6;  // a frame's time summed up may fall short by a rounding
  // After two thirds of a 3-cell run the sum may read 1.9999999, which would truncate to 1; the
  // slack makes it 2. The minimum is needed because progress may have passed 1.
  const int reached = std::min(leg.cells, static_cast<int>(progress_ * leg.cells + kSlack));
  // From (4,7) to (4,3) this enters (4,6), (4,5), (4,4) and (4,3). onStep_ runs while the run is
  // still listed, so a requestStop made from it takes effect at the end of this same run.
  while (legEntered_ < reached) {
    ++legEntered_;
    avatar_ = legEntered_ == leg.cells
                  ? leg.to
                  : GridPos{legStart_.x + way.x * legEntered_, legStart_.y + way.y * legEntered_};
    board_.looks->passed(avatar_);
    if (onStep_) onStep_(avatar_);
  }
}

// The walk is over: at its target, or `halted` at the end of a run short of it.
void RegionMap::standStill(bool halted) {
  const Vec2 at = centreOf(avatar_, board_.grid.height());
  car_->setPosition(at);
  progress_ = 0;
  stopAsked_ = false;
  board_.looks->finished();
  carRuns(false);
  coverTest(at);
  follow();
  if (std::exchange(gliding_, false)) return;
  if (halted) {
    if (onHalt_) onHalt_(avatar_);
  } else if (onArrive_) {
    onArrive_(avatar_);
  }
}

// Must run after each change of the car's position or the screen's size. The map moves first,
// because the car's place on the screen is computed from the map's new position.
void RegionMap::follow() {
  board_.tiles->setPosition(cameraFor(car_->position()));
  const Vec2 onScreen = board_.tiles->position() + car_->position() * kScale;
  darkness_->setPosition(onScreen);
}

}  // namespace hm
