/*
 * Loads a tile map, places its objects and the player's car, and turns touches into pans or walks.
 * A tap becomes a path, and the path becomes straight legs held in a stack. The frame tick starts
 * the next leg whenever none is moving, and the end of a leg reports to the host through the
 * proxy. Two flags carry the state: walking_ spans the whole walk, moving_ a single leg, and
 * between legs only walking_ is set. Cells count rows from the top, while positions grow upwards,
 * so conversions flip y by the grid's height.
 */
#include "app/views/map/MapViewBasic.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/MapRoute.h"
#include "app/views/map/RegionMap.h"
#include "base/Log.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/input/Touch.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr const char* kCarSound = "music/effects/car_move.mp3";
constexpr float kObjectScale = 0.66f;
constexpr float kObjectFoot = 4;  // how far above its cell's lower edge an object stands

}  // namespace

// The panel owns the walker, and the returned pointer only borrows it. A car level without a table
// row falls back to "car1". Null comes back when the map fails to load or the host has no active
// panel; in the second case the loaded walker is destroyed here.
MapViewBasic* MapViewBasic::init(ViewBase& host, std::string_view tmx,
                                 std::shared_ptr<MapProxy> proxy) {
  const Role& role = host.role();
  const CarRow* car = role.data().content->maps().carLevel(role.record()["car"].toInt());
  auto walker = load(tmx, std::move(proxy), Director::instance().visibleSize(), role.getCharName(),
                     car != nullptr ? car->icon : "car1");
  if (!walker || host.activePanel() == nullptr) return nullptr;
  // Under the host's own widgets, which keep their touches.
  return host.activePanel()->addChild(std::move(walker), -1);
}

std::unique_ptr<MapViewBasic> MapViewBasic::load(std::string_view tmx,
                                                 std::shared_ptr<MapProxy> proxy, Size visible,
                                                 const std::string& name,
                                                 std::string_view carIcon) {
  auto tiles = TileMap::load(tmx);
  if (!tiles) {
    logError("map", tiles.error());
    return nullptr;
  }
  // The constructor dereferences the "object" group without a check, so a map lacking it has to be
  // turned away here.
  if ((*tiles)->layer("background") == nullptr || (*tiles)->objectGroup("object") == nullptr) {
    logError("map", std::string(tmx) + " has no background or objects");
    return nullptr;
  }
  auto walker = std::make_unique<MapViewBasic>(std::move(*tiles), std::move(proxy), visible);
  walker->placeCar(name, carIcon);
  return walker;
}

// Order matters: the grid must exist before objects are placed on it, and everything read from the
// tiles must be read before lay() takes them over. The car is not there yet; load() adds it
// through placeCar(), and the methods that use car_ count on that.
MapViewBasic::MapViewBasic(std::unique_ptr<TileMap> tiles, std::shared_ptr<MapProxy> proxy,
                           Size visible)
    : proxy_(std::move(proxy)), board_(visible) {
  setContentSize(visible);
  board_.grid = MapGrid::fromTmx(tiles->data(), MapGrid::kBossWalls);
  if (const TileLayer* wall = tiles->layer("wall1")) coveredZ_ = wall->localZ();
  placeObjects(*tiles);
  board_.lay(*this, std::move(tiles));

  // A touch that begins during a run stays ignored until the finger lifts, even if the run ends
  // first. It cuts the walk at the end of the current leg rather than halfway between cells.
  touch().began = [this](const Touch& touch) {
    // While a run moves a touch only asks the car to stop where the run ends.
    touchIgnored_ = moving_;
    if (moving_) stopAsked_ = true;
    touchStart_ = touch.world;
    dragFrom_ = touch.world;
    return true;
  };
  touch().moved = [this](const Touch& touch) { touchMoved(touch); };
  touch().ended = [this](const Touch& touch) { touchEnded(touch); };
  onUpdate([this](double) { tick(); });
}

// The driving sound loops, so it would play on after the walker is gone if it were not stopped
// here.
MapViewBasic::~MapViewBasic() {
  if (sound_ != EffectId{} && AudioEngine::exists()) AudioEngine::instance().stopEffect(sound_);
}

// ---- Building ----

void MapViewBasic::placeObjects(const TileMap& tiles) {
  const TmxObjectGroup& group = *tiles.objectGroup("object");
  for (const TmxObject& object : group.objects) {
    const GridPos cell = board_.grid.cellOf(object, group);
    if (!board_.grid.contains(cell)) continue;
    // Every object inside the grid is kept, with or without a mapid, because placeCar() draws from
    // this list and looks for doors in it. The list does not change after construction, so
    // pointers from primaryObject() hold as long as the walker lives.
    cells_[board_.grid.index(cell)].push_back(object.properties);
    // A cell with an object always ends a run, so that the car stops on it. The objects here
    // have no type from the server: a door counts as a way out, anything else as a stage.
    if (object.properties.has("mapid")) {
      board_.grid.at(cell).objectType =
          object.properties.has("Door") ? MapObjectType::Exit : MapObjectType::Dungeon;
    }
  }
}

// An object without a skeleton name, with ".." in it, or without a rig file is not drawn, but it
// still counts as an object of its cell.
void MapViewBasic::drawObject(GridPos cell, const Value& properties, const TileMap& tiles) {
  const std::string look = properties["skeleton"].text();
  if (look.empty() || look.find("..") != std::string::npos) return;
  const std::string rig = "map/" + look;
  if (!Director::instance().paths().exists("rigs/" + rig + ".json")) return;
  const float scale = static_cast<float>(properties["scale"].number(kObjectScale));
  auto figure = std::make_unique<SkeletonNode>(rig, scale);
  figure->play(properties["action"].text(), true);
  const Vec2 centre = RegionMap::centreOf(cell, board_.grid.height());
  // The figure stands 20 below the cell's centre: with the centre at y = 120 the cell's lower edge
  // is 96 and the foot is at 100.
  figure->setPosition({centre.x, centre.y - kCell / 2 + kObjectFoot});
  const TileLayer* layer = tiles.layer(properties["layer"].text());
  board_.tiles->addChild(std::move(figure), layer != nullptr ? layer->localZ() : kObjectZ);
}

void MapViewBasic::placeCar(const std::string& name, std::string_view carIcon) {
  for (const auto& [index, objects] : cells_) {
    // Grid indexes run down the columns, so with a height of 10 index 23 is column 2, row 3.
    const GridPos cell{index / board_.grid.height(), index % board_.grid.height()};
    for (const Value& object : objects) drawObject(cell, object, *board_.tiles);
  }
  // The car starts on the door (the last one, when a map has several); on a map without a
  // door, on the open cell nearest the middle of the map.
  GridPos start{board_.grid.width() / 2, board_.grid.height() / 2};
  bool onDoor = false;
  for (const auto& [index, objects] : cells_) {
    for (const Value& object : objects) {
      if (!object.has("Door")) continue;
      start = {index / board_.grid.height(), index % board_.grid.height()};
      onDoor = true;
    }
  }
  if (!onDoor) start = openCellNear(start);
  car_ = board_.tiles->addChild(std::make_unique<MapCarSprite>(Value{{"char_name", name}}, carIcon),
                                kCarZ);
  car_->placeOn(start, board_.grid.height());
  // The first tick does not set the depth while the car stands still, so a start cell under cover
  // needs it set here.
  car_->setLocalZ(board_.grid.at(start).cover ? coveredZ_ : kCarZ);
  board_.tiles->setPosition(cameraFor(car_->position()));
}

// ---- Where things are ----

GridPos MapViewBasic::openCellNear(GridPos middle) const {
  GridPos best = middle;
  int nearest = -1;
  for (int x = 0; x < board_.grid.width(); ++x) {
    for (int y = 0; y < board_.grid.height(); ++y) {
      const int distance = AStar::setGH(middle, {x, y});
      if (board_.grid.at({x, y}).blocked || (nearest >= 0 && distance >= nearest)) continue;
      best = {x, y};
      nearest = distance;
    }
  }
  return best;
}

Vec2 MapViewBasic::cameraFor(Vec2 mapPoint) const {
  const Size map{board_.grid.width() * kCell, board_.grid.height() * kCell};
  return RegionMap::clampedCamera(mapPoint, map, board_.visible);
}

// Worked out from the car's position within the map, so it changes during a run as the car crosses
// cell edges. With a height of 10, a car at y = 100 gives floor(100 / 48) = 2 from the bottom,
// which is row 10 - 2 - 1 = 7.
GridPos MapViewBasic::avatarCell() const {
  const Vec2 at = car_->position();
  return {static_cast<int>(std::floor(at.x / kCell)),
          board_.grid.height() - static_cast<int>(std::floor(at.y / kCell)) - 1};
}

int MapViewBasic::carZ() const {
  return car_->localZ();
}

Vec2 MapViewBasic::mapPosition() const {
  return board_.tiles->position();
}

GridPos MapViewBasic::cellAtScreen(Vec2 point) const {
  const Vec2 at = point - board_.tiles->position();
  return {static_cast<int>(std::floor(at.x / kCell)),
          board_.grid.height() - static_cast<int>(std::floor(at.y / kCell)) - 1};
}

Vec2 MapViewBasic::screenOf(GridPos cell) const {
  return board_.tiles->position() + RegionMap::centreOf(cell, board_.grid.height());
}

const Value* MapViewBasic::primaryObject(GridPos cell) const {
  if (!board_.grid.contains(cell)) return nullptr;
  const auto it = cells_.find(board_.grid.index(cell));
  if (it == cells_.end()) return nullptr;
  const Value* primary = nullptr;
  for (const Value& object : it->second) {
    if (object.has("mapid")) primary = &object;
  }
  return primary;
}

// ---- Touch ----

// The map follows the finger once it has gone a whole cell from where the map last moved.
void MapViewBasic::touchMoved(const Touch& touch) {
  // Both flags are needed: touchIgnored_ covers a touch begun during a run, moving_ a run that
  // started under a finger already down.
  if (touchIgnored_ || moving_) return;
  const Vec2 moved = touch.world - dragFrom_;
  if (std::abs(moved.x) < kCell && std::abs(moved.y) < kCell) return;
  // This is the map point that would lie at the screen's centre after the drag. With a visible
  // width of 960, the map at x = -200 and a drag of 50, it is 480 + 200 - 50 = 630.
  const Vec2 centred =
      Vec2{board_.visible.width / 2, board_.visible.height / 2} - board_.tiles->position() - moved;
  board_.tiles->setPosition(cameraFor(centred));
  dragFrom_ = touch.world;
}

// A tap ends less than a cell from where it began, however the map moved on the way.
void MapViewBasic::touchEnded(const Touch& touch) {
  if (touchIgnored_ || moving_) return;
  const Vec2 moved = touch.world - touchStart_;
  if (std::abs(moved.x) >= kCell || std::abs(moved.y) >= kCell) return;
  tapped(cellAtScreen(toLocal(touch.world)));
}

void MapViewBasic::tapped(GridPos cell) {
  // Tapping the car's own cell drives nowhere but reports the object there again, so the host can
  // reopen what the car already stands on.
  if (cell == avatarCell()) {
    if (const Value* object = primaryObject(cell)) report(object);
    return;
  }
  walkTo(cell);
}

// Nothing moves yet when this returns: it only fills legs_ and sets walking_, and the next tick
// starts the first leg. A blocked or outside target ends the current walk.
void MapViewBasic::walkTo(GridPos target) {
  if (!board_.grid.contains(target) || board_.grid.at(target).blocked) {
    if (walking_) stop();
    board_.looks->clear();
    if (board_.grid.contains(target)) board_.looks->showNoMove(target);
    return;
  }
  board_.looks->finished();
  const GridPos from = avatarCell();
  const std::vector<GridPos> path = board_.finder.findPath(from, target);
  // The path holds the start cell too, so fewer than two cells leave nothing to drive.
  if (path.size() < 2) {
    board_.looks->showNoMove(target);
    return;
  }
  if (walking_) stop();
  legs_ = MapCarSprite::legsOf(path, board_.grid);
  std::vector<GridPos> cells(path.begin(), path.end() - 1);  // the start cell is not walked
  board_.looks->mark(target, cells);
  walking_ = true;
  stopAsked_ = false;
  car_->setRunning(true);
  if (AudioEngine::exists()) sound_ = AudioEngine::instance().playEffect(kCarSound, {.loop = true});
}

// ---- Walking ----

void MapViewBasic::tick() {
  if (!walking_) return;
  if (moving_) {
    const GridPos at = avatarCell();
    board_.looks->passed(at);
    // Depth is chosen by a probe point taken from the car's position and the leg's start, not by
    // the car's own cell, and is renewed each frame of a run.
    const Vec2 probe = RegionMap::coverProbe(car_->position(), legFrom_);
    const GridPos ahead{static_cast<int>(std::floor(probe.x / kCell)),
                        board_.grid.height() - static_cast<int>(std::floor(probe.y / kCell)) - 1};
    const bool covered = board_.grid.contains(ahead) && board_.grid.at(ahead).cover;
    car_->setLocalZ(covered ? coveredZ_ : kCarZ);
    return;
  }
  // The walk ends here, one tick after its last leg, so walking() is still true while the host
  // handles that leg's report.
  if (legs_.empty()) return stop();
  startLeg();
}

void MapViewBasic::startLeg() {
  const MapCarSprite::Leg leg = legs_.back();
  legs_.pop_back();
  moving_ = true;
  // Only the last run reports what it ends on.
  const Value* object = legs_.empty() ? primaryObject(leg.to) : nullptr;
  // A copy is kept for legDone(); on earlier legs it is an empty value, which also clears anything
  // left from a walk that was cut short.
  reporting_ = object != nullptr ? *object : Value();
  legFrom_ = car_->position();
  const Vec2 to = RegionMap::centreOf(leg.to, board_.grid.height());
  car_->faceAlong(to.x - legFrom_.x);
  const double seconds = kStep * leg.cells;
  const GridPos end = leg.to;
  // Car and map move for the same time, 0.6 s for a leg of four cells, which keeps the view
  // following the car. The map's action is the one that ends the leg.
  car_->runAction(sequence(moveTo(seconds, to), call([this, end] { board_.looks->passed(end); })));
  board_.tiles->runAction(sequence(moveTo(seconds, cameraFor(to)), call([this] { legDone(); })));
}

void MapViewBasic::legDone() {
  moving_ = false;
  // Taken out before the report, since a listener may start a new walk at once. A leg cut by a
  // touch still reports, with an empty value if more legs were to follow.
  const Value item = std::move(reporting_);
  reporting_ = Value();
  if (stopAsked_) stop();
  report(item.present() ? &item : nullptr);
}

// Removing the actions also drops their closing callbacks, so a leg stopped midway never reaches
// legDone() and reports nothing. The car may then stand between cell centres, and the next leg
// starts from that exact position.
void MapViewBasic::stop() {
  car_->stopAllActions();
  board_.tiles->stopAllActions();
  legs_.clear();
  board_.looks->finished();
  walking_ = false;
  moving_ = false;
  stopAsked_ = false;
  car_->setRunning(false);
  if (sound_ != EffectId{} && AudioEngine::exists()) AudioEngine::instance().stopEffect(sound_);
  sound_ = EffectId{};
}

// A null item goes out as an empty value, so listeners hear of every finished leg and must check
// whether an object came with it. Without a proxy nothing is sent.
void MapViewBasic::report(const Value* item) {
  if (proxy_) proxy_->dispatch(MapBasicExecutionObj{item != nullptr ? *item : Value()});
}

}  // namespace hm
