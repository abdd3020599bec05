#include "app/views/map/MapView.h"

#include <algorithm>
#include <cstdint>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/ProgressScreen.h"
#include "app/frame/WeakNode.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/proxys/map/CarProxy.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/battle/BattleStartData.h"
#include "app/views/battle/battleView.h"
#include "app/views/map/CarView.h"
#include "app/views/map/MapBoxView.h"
#include "app/views/map/MapCarSprite.h"
#include "app/views/map/MapCellObjects.h"
#include "app/views/map/MapControls.h"
#include "app/views/map/MapDungeonView.h"
#include "app/views/map/MapEventKind.h"
#include "app/views/map/MapFeaturePoints.h"
#include "app/views/map/MapGoldView.h"
#include "app/views/map/MapHeroHireView.h"
#include "app/views/map/MapInfoView.h"
#include "app/views/map/MapNavigation.h"
#include "app/views/map/MapNpcView.h"
#include "app/views/map/MapPointActions.h"
#include "app/views/map/MapRandomNpcView.h"
#include "app/views/map/MapRivals.h"
#include "app/views/map/MapStoneView.h"
#include "app/views/map/MapStory.h"
#include "app/views/map/MapTreasureHunt.h"
#include "app/views/map/RegionMap.h"
#include "app/views/map/StrongHoldView.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapView);

namespace {

constexpr const char* kMusic = "music/bgm/map.wav";
constexpr int kLoadingStep = 10;
constexpr int kLoadingMax = 100;
constexpr double kBannerIn = 0.6;
constexpr double kBannerFade = 2.0;
constexpr float kBannerStartScale = 3;

}  // namespace

GridPos MapView::cellOfIndex(int index, int height) {
  if (index <= 0 || height <= 0) return {-1, -1};
  const int x = (index - 1) / height;
  return {x, index - 1 - x * height};
}

int MapView::explorationPercent(const MapExploration& exploration) {
  constexpr int kAll = 100;
  if (exploration.max <= 0) return kAll;
  return static_cast<int>(
      std::min<int64_t>(kAll, int64_t{std::max(exploration.now, 0)} * kAll / exploration.max));
}

const MapPoint* MapView::pointAt(GridPos cell) const {
  // The last point placed on a cell is its primary one.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    if (it->cell == cell) return &*it;
  }
  return nullptr;
}

// ---- Opening ----

MapView::MapView() = default;
MapView::~MapView() = default;

void MapView::onCreate() {
  createUILayer("map/mapView");
  guide_ = app().createProxy<NavHelpProxy>(true);
  widget("infoPanel")->setVisible(false);
  controls_ = std::make_unique<MapControls>(*this);
  controls_->wire();
  if (AudioEngine::exists()) AudioEngine::instance().playMusic(kMusic);
  every(1, [this] {
    controls_->tickActionPoints();
    if (inited_) features_->tick();
  });
}

void MapView::update(const Value& data) {
  data_ = data;
  controls_->showStamina();
  app().showModal("LoadingLongView", {}, {.opacity = kOpaqueBackdrop, .parent = this});
  tickLoading(0);
  nextFrame([this] { requestRegion(); });
}

void MapView::tickLoading(int percent) {
  auto* loading = dynamic_cast<ProgressScreen*>(app().storedView("LoadingLongView"));
  auto* view = app().storedView("LoadingLongView");
  if (loading == nullptr || view == nullptr || view->closing()) return;
  if (inited_) {
    view->close();
    return;
  }
  loading->setText(std::min(percent, kLoadingMax), texts().tip("LOADING"));
  nextFrame([this, percent] { tickLoading(percent + kLoadingStep); });
}

void MapView::requestRegion() {
  if (requested_) return;
  requested_ = true;
  proxy_ = app().createProxy<MapProxy>();
  listen(proxy_, [this](const MapGetInfo& event) { build(event.retval); });
  listen(proxy_, [this](const ToEnd& event) {
    app().enterScene("MapView", Value{{"catalog", event.retval["catalog"].integer()}});
  });
  listen(proxy_, [this](const MapOpenBox& event) { removePoint(event.retval["map_id"].toInt()); });
  listen(proxy_, [this](const MapDialogueNpcSuccess&) {
    if (navigation_) navigation_->updateNavigation();
  });
  listen(proxy_, [this](const MapMineral& event) { removePoint(event.retval["map_id"].toInt()); });
  listen(proxy_, [this](const MapTreasure& event) { removePoint(event.retval["map_id"].toInt()); });
  listen(proxy_, [this](const MapNpcStart& event) {
    auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
    battle->start(kClass, BattleStartData::make(BattleType::NPC, event.retval)
                              .with("catalog", event.catalog)
                              .with("mapid", event.mapid));
  });
  listen(proxy_, [this](const MapRandomBattleStart& event) {
    auto* battle = static_cast<battleView*>(app().enterScene("battleView"));
    battle->start(kClass, BattleStartData::make(BattleType::RandomNPC, event.retval)
                              .with("catalog", event.catalog)
                              .with("sort", event.sort));
  });
  listen(proxy_, [this](const MapRandomEventSuccess& event) { actions_->meet(event.retval); });
  if (data_["bLevelUp"].truthy()) controls_->levelUp();
  const int catalog = data_["catalog"].toInt(0);
  WeakNode<MapView> self(this);
  proxy_->getInfo(catalog, [self](const CallFailure& failure) {
    if (MapView* view = self.get()) {
      const Value tips = failure.record;
      view->nextFrame([view, tips] { view->leaveWith(tips); });
    }
  });
}

void MapView::leaveWith(const Value& tips) {
  if (ViewBase* loading = app().storedView("LoadingLongView")) loading->close();
  app().enterScene("mainView", Value{{"tips", tips}});
}

// ---- Building the map ----

void MapView::build(const Value& reply) {
  if (inited_) return;
  catalog_ = reply["catalog"].toInt();
  auto map = catalog_ > 0 ? RegionMap::load(catalog_, Director::instance().visibleSize()) : nullptr;
  if (!map || role().getMapByCatalog(catalog_) == nullptr) {
    // A reply that names no region we can draw: the player learns it from the hub.
    leaveWith(Value{{"msg", texts().tip("MAP_NO_ENTRY")}});
    return;
  }
  map_ = addChild(std::move(map), -1);
  cells_ = std::make_unique<MapCellObjects>(*this, *map_);
  joinPoints();
  map_->placeAvatar(startCell(reply["info"]["map_point"].toInt()));
  map_->onStep([this](GridPos cell) { entered(cell); });
  map_->onArrive([this](GridPos cell) { arrived(cell); });
  map_->onHalt([this](GridPos cell) { halted(cell); });
  map_->onWalk([this] { app().announceGuideEvent("CAR_MOVED"); });
  map_->onTapOwnCell([this](GridPos cell) {
    if (pointAt(cell) != nullptr && !actions_->act(cell)) saveCell(cell);
  });
  showExploration();
  showBanner();
  inited_ = true;
  treasureHunt_ = std::make_unique<MapTreasureHunt>(*this, proxy_);
  features_ = std::make_unique<MapFeaturePoints>(*this, proxy_);
  actions_ = std::make_unique<MapPointActions>(*this, proxy_, *features_);
  navigation_ = std::make_unique<MapNavigation>(*this, *actions_);
  navigation_->updateNavigation();
  rivals_ = std::make_unique<MapRivals>(*this, proxy_);
  rivals_->start();
  map_->onTapCell([this](GridPos cell) {
    const MapCarSprite* car = rivals_->carOn(cell);
    return car != nullptr && features_->askAbout(car->record());
  });
  showCar();
  cells_->drawHolders();
  cells_->updateNovice(map_->avatarCell());
  controls_->built(catalog_);
  // A story or tutorial that starts takes the place of the dialog a battle would reopen.
  if (!MapStory(*this, catalog_).showNavHelp()) actions_->reopenAfterBattle(data_);
  // A dungeon just won shows its new star springing in.
  if (data_["bOne3"].present()) cells_->playStarGain(map_->avatarCell(), data_["bOne3"].toInt());
}

void MapView::joinPoints() {
  const MapTables& tables = role().data().content->maps();
  const MapData* region = role().getMapByCatalog(catalog_);
  MapGrid& grid = map_->mutableGrid();
  for (const PlacedObject& object : map_->objects()) {
    if (object.egg > 0) cells_->drawEgg(object);
    if (object.mapid == -2) cells_->addNovice(object);
    MapPoint point{object.cell, object.mapid, std::nullopt, nullptr, object.teleportTo};
    if (object.mapid == -3) {
      placeObstacle(point, object.effect);
      continue;
    }
    if (object.mapid == -1) point.type = static_cast<int>(MapObjectType::Teleport);
    if (object.mapid == -3) point.type = static_cast<int>(MapObjectType::Obstacle);
    if (object.mapid > 0) {
      point.row = tables.point(catalog_, object.mapid);
      const MapItemData* entry = region->getItemById(object.mapid);
      if (point.row == nullptr || entry == nullptr) continue;  // inert without the server
      point.type = entry->getType();
      const auto type = static_cast<MapObjectType>(*point.type);
      if (type == MapObjectType::Obstacle) {
        placeObstacle(point, point.row->effect);
        continue;
      }
      // A prestige character waits out of sight until its condition holds.
      const bool hidden =
          type == MapObjectType::PrestigeNpc && !role().mapInCondition(point.row->condition).met;
      if (!hidden) cells_->draw(point, *entry);
      grid.at(point.cell).objectType = static_cast<MapObjectType>(*point.type);
    }
    points_.push_back(point);
  }
}

// An obstacle whose condition holds is gone for this visit; one that stands blocks its cell.
void MapView::placeObstacle(MapPoint point, const std::string& condition) {
  MapItem& cell = map_->mutableGrid().at(point.cell);
  if (role().mapInCondition(condition).met) {
    cell.objectType.reset();
    return;
  }
  point.type = static_cast<int>(MapObjectType::Obstacle);
  cell.objectType = MapObjectType::Obstacle;
  map_->addMarker(point.cell, "images/map/obstacle.png");
  points_.push_back(point);
}

GridPos MapView::startCell(int mapPoint) const {
  const MapGrid& grid = map_->grid();
  const GridPos saved = cellOfIndex(mapPoint, grid.height());
  if (grid.contains(saved) && !grid.at(saved).blocked) return saved;
  for (const MapPoint& point : points_) {
    if (point.row != nullptr && point.row->type == MapObjectType::Start) return point.cell;
  }
  return {0, 0};
}

void MapView::showExploration() {
  const MapData* region = role().getMapByCatalog(catalog_);
  const int percent = explorationPercent(region->getComplete(role().data()));
  widget<ProgressBar>("bar")->setPercent(static_cast<float>(percent));
  widget<Text>("lblExplore")->setText(std::to_string(percent) + "%");
}

void MapView::showBanner() {
  const MapCatalogRow* row = role().data().content->maps().region(catalog_);
  Widget* banner = widget("infoPanel");
  widget<Text>("lblName")->setText(row ? row->name : std::string());
  banner->setVisible(true);
  banner->setScale(kBannerStartScale);
  banner->runAction(
      sequence(easeInOut(scaleTo(kBannerIn, 1), kBannerStartScale), fadeOut(kBannerFade), hide()));
}

// ---- Acting on points ----

void MapView::saveCell(GridPos cell) {
  // The cell the car stands on, never a number an earlier reply may have cleared.
  if (!map_->grid().contains(cell)) return;
  proxy_->update(catalog_, cellIndex(cell, map_->grid().height()));
}

bool MapView::battleAt(GridPos cell) const {
  const MapPoint* point = pointAt(cell);
  if (point == nullptr || point->type != static_cast<int>(MapObjectType::RandomEvent)) {
    return false;
  }
  const MapRandomRow* event = actions_->eventOf(point->mapid);
  return event != nullptr && eventKind(*event) == MapEventKind::Battle;
}

// A battle creature at a random event point stops the car on the cell it stands on (a cell
// with an object always ends a run).
void MapView::entered(GridPos cell) {
  ++runTimes_;
  features_->forget();
  if (battleAt(cell)) map_->requestStop();
}

void MapView::arrived(GridPos cell) {
  cells_->updateNovice(cell);
  const bool acted = pointAt(cell) != nullptr && pointAt(cell)->type.has_value();
  if (!actions_->act(cell)) saveCell(map_->avatarCell());
  countWalk(acted);
}

// A walk stopped short of its target is no arrival: only a battle creature there is met;
// anything else on the cell waits for a walk that ends on it, and the cells walked count on
// towards the next encounter test.
void MapView::halted(GridPos cell) {
  cells_->updateNovice(cell);
  if (!battleAt(cell) || !actions_->act(cell)) saveCell(map_->avatarCell());
}

// ---- Random encounters ----

// Cells walked count towards the next encounter, across walks and regions; region 1 has none,
// and a walk that ended on a point meets nothing.
void MapView::countWalk(bool acted) {
  constexpr int kFirstRegionWithEncounters = 2;
  const int walked = runTimes_;
  runTimes_ = 0;
  if (catalog_ < kFirstRegionWithEncounters || walked <= 0) return;
  Value& record = role().mutableRecord();
  const int64_t total = record["map_run_times"].integer() + walked;
  record.set("map_run_times", total);
  if (acted) return;
  const Value& spacing = config().data()["map_random_val"];
  const int64_t due =
      spacing[0].integer() + spacing[1].integer() * record["map_random_times"].integer();
  if (due <= 0 || total <= due) return;
  record.set("map_run_times", 0);
  proxy_->random_event(catalog_);
  saveCell(map_->avatarCell());
}

void MapView::removePoint(int mapid) {
  for (auto it = points_.begin(); it != points_.end(); ++it) {
    if (it->mapid != mapid) continue;
    map_->removeMarker(it->cell);
    map_->mutableGrid().at(it->cell).objectType.reset();
    points_.erase(it);
    return;
  }
}

// ---- Controls ----

// Other players' cars rest while a dialog covers the map.
void MapView::onOpenModal(ViewBase& /*dialog*/) {
  if (rivals_) rivals_->pause();
}

// A dialog may have changed who holds the castle or the challenge ground.
void MapView::onCloseModal(ViewBase& /*dialog*/) {
  if (rivals_) rivals_->resume();
  if (cells_) cells_->drawHolders();
}

// Leaving in the middle of a drive keeps the cell the car had reached, as stopping there would.
// A guide shown over the map (the first drive's leaves the map usable) goes with it.
void MapView::onExit() {
  if (inited_ && map_ != nullptr && map_->walking()) saveCell(map_->avatarCell());
  // (The runner may be gone already when the whole game shuts down.)
  if (auto guide = guide_.lock()) guide->clearView();
  ViewBase::onExit();
}

void MapView::showCar() {
  const CarRow* car = role().data().content->maps().carLevel(role().record()["car"].toInt());
  if (map_ == nullptr) return;
  if (car != nullptr) map_->setCarLook(car->icon);
  map_->setCarName(role().getCharName());
}

// The hub reopens the world overview on the page the player came from.
void MapView::leaveToOverview() {
  const Value page = data_["map_catalog"].present() ? data_["map_catalog"] : Value(1);
  Value list = Value::list();
  list.push(Value{{"window", "MainMapView"}, {"data", Value{{"map_catalog", page}}}});
  app().enterScene("mainView", Value{{"window_list", std::move(list)}});
}

void MapView::openStageList() {
  if (!inited_) return;
  app().showModal<StrongHoldView>({.proxy = proxy_, .catalog = catalog_}, {.parent = this});
}

void MapView::showAround() {
  if (inited_) features_->showAround();
}

void MapView::openCar() {
  if (!car_) {
    car_ = app().createProxy<CarProxy>();
    listen(car_, [this](const CarUpStageSuccess&) { showCar(); });
  }
  app().showModal<CarView>({.proxy = car_}, {.parent = this});
}

void MapView::followNavigation() {
  if (navigation_) navigation_->followNavigation();
}

void MapView::digForTreasure() {
  if (inited_) treasureHunt_->dig();
}

}  // namespace hm
