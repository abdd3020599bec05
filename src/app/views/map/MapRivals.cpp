/*
 * Puts other players' cars on the region map at randomly drawn cells, sets them moving and keeps
 * their name plates from covering one another. The list comes either from the role's attached data
 * or from the realm's answer to getRandomCar(), and both ways end in place(), which fills cars_
 * once. After that a watcher node on the map calls keepPlatesApart() on its updates, and carOn(),
 * pause() and resume() work on the same cars_.
 */
#include "app/views/map/MapRivals.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/MapCarSprite.h"
#include "app/views/map/MapView.h"
#include "app/views/map/RegionMap.h"
#include "base/Random.h"
#include "engine/ui/ImageView.h"
#include "tables/content/ContentTables.h"

namespace hm {

namespace {

constexpr const char* kList = "map_car_list";

}  // namespace

MapRivals::MapRivals(MapView& scene, std::shared_ptr<MapProxy> proxy)
    : scene_(scene), proxy_(std::move(proxy)) {
  scene_.listen(proxy_, [this](const MapRandomCarSuccess& got) { place(got.retval["list"]); });
}

void MapRivals::start() {
  const Value& kept = scene_.role().attached(kList);
  if (kept.present()) return place(kept);
  proxy_->getRandomCar(scene_.catalog());
}

// Gives each entry an index into free, or -1 for no place, and never the same index twice. A
// single free cell goes to the first entry. Otherwise drawing stops while one cell is still left:
// 3 cells and 5 entries give two entries a cell and three -1.
std::vector<int> MapRivals::draw(size_t entries, std::vector<GridPos>& free, Random& random) {
  std::vector<int> drawn(entries, -1);
  if (free.size() == 1 && entries > 0) {
    drawn[0] = 0;
    return drawn;
  }
  std::vector<int> left(free.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  for (size_t entry = 0; entry < entries && left.size() >= 2; ++entry) {
    const auto at = static_cast<size_t>(random.between(0, static_cast<int64_t>(left.size()) - 1));
    drawn[entry] = left[at];
    // Taking the drawn index out of the list is what rules out duplicates.
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return drawn;
}

std::vector<GridPos> MapRivals::startingCells() const {
  std::vector<GridPos> cells;
  for (const MapPoint& point : scene_.points()) {
    if (point.row == nullptr) continue;
    const MapObjectType type = point.row->type;
    // The type is taken from the table row, not from point.type, so the tables decide which cells
    // can be a start.
    if (type == MapObjectType::RandomEvent || type == MapObjectType::Arena ||
        type == MapObjectType::Castle) {
      cells.push_back(point.cell);
    }
  }
  return cells;
}

void MapRivals::place(const Value& list) {
  RegionMap* map = scene_.regionMap();
  // Needs the region map to exist, and ignores a further list once cars have been placed.
  if (map == nullptr || !cars_.empty()) return;
  std::vector<GridPos> free = startingCells();
  const std::vector<int> drawn = draw(list.size(), free, scene_.app().random());
  const MapTables& maps = scene_.role().data().content->maps();
  const MapGrid& grid = map->grid();
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] < 0) continue;
    Value entry = list[i];
    const CarRow* car = maps.carLevel(entry["car"].toInt());
    // A level with no row in the tables still gets a car, with the car1 icon.
    const std::string icon = car ? car->icon : "car1";
    entry.set("icon", icon);
    auto* sprite = map->addOnMap(std::make_unique<MapCarSprite>(entry, icon), RegionMap::kPlayerUp);
    sprite->placeOn(free[static_cast<size_t>(drawn[i])], grid.height());
    sprite->initRandomMove(&grid, scene_.app().random(), [map] { return map->walking(); });
    cars_.push_back(sprite);
  }
  if (!cars_.empty()) {
    // A watcher of its own on the map, so that it goes with the map.
    map->addOnMap(std::make_unique<Node>(), 0)->onUpdate([this](double) { keepPlatesApart(); });
  }
}

// Plates are settled one after another in the order of cars_. The player's own plate is entered
// first when visible, so the rivals' plates give way to it and it is never moved itself.
void MapRivals::keepPlatesApart() {
  constexpr float kGap = 2;  // map points between plates one over the other
  constexpr int kMostLifts = 6;
  std::vector<Rect> placed;
  if (const RegionMap* map = scene_.regionMap();
      map && map->carPlate() && map->carPlate()->visibleInTree()) {
    placed.push_back(map->carPlate()->worldBounds());
  }
  for (MapCarSprite* car : cars_) {
    // The lift of the previous pass is undone first, so a plate comes back down when the way is
    // free.
    car->liftPlate(0);
    if (!car->visibleInTree()) continue;
    const ImageView& plate = car->plate();
    const float step = plate.contentSize().height * plate.scaleY() + kGap;
    Rect box = plate.worldBounds();
    // Each try is counted from the resting place: a plate 20 high with the gap of 2 is lifted by
    // 22, then 44, up to 132. If the sixth lift still overlaps, the plate stays there, and its box
    // counts for the cars after it.
    for (int lift = 1; lift <= kMostLifts &&
                       std::any_of(placed.begin(), placed.end(),
                                   [&box](const Rect& other) { return other.intersects(box); });
         ++lift) {
      car->liftPlate(step * static_cast<float>(lift));
      box = plate.worldBounds();
    }
    placed.push_back(box);
  }
}

// A car that is not shown is passed over; if several share the cell, the first in cars_ is given.
MapCarSprite* MapRivals::carOn(GridPos cell) const {
  for (MapCarSprite* car : cars_) {
    if (car->shown() && car->cell() == cell) return car;
  }
  return nullptr;
}

void MapRivals::pause() {
  for (MapCarSprite* car : cars_) car->doPause();
}

void MapRivals::resume() {
  for (MapCarSprite* car : cars_) car->doResume();
}

}  // namespace hm
