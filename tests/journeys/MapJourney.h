#pragma once
// What the map journeys share: the hub and a region entered with its story read through,
// touches on the region's cells, drives onto points, the saved state of the player's regions
// and points in the realm, and saved numbers of the role changed in both.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/views/common/GetItemsListView.h"
#include "app/views/map/AStar.h"
#include "app/views/map/MapView.h"
#include "app/views/map/RegionMap.h"
#include "engine/Director.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "support/Journey.h"

namespace hm::test {

class MapJourney : public Journey {
 protected:
  // Every dungeon of region 1 won with three stars, in the realm and in the player's
  // progress: the region is explored.
  void exploreRegionOne();
  void setSavedRole(const std::string& column, int64_t value);
  // A saved field of a point.
  std::string savedPoint(int catalog, int mapid, const std::string& column);
  // Steps until no loading layer shows.
  void settleCalls();
  void enterHub() { signInToHub(); }
  // Enters a region; without `others` no other player's car wanders there.
  void enterRegion(int catalog, bool others = false) {
    // A fresh list, as after the world overview, or nobody around.
    role().attach("map_car_list", others ? Value() : Value::list());
    app().enterScene("MapView", Value{{"catalog", catalog}, {"map_catalog", 1}});
    stepUntil([this] { return map() != nullptr && map()->built(); }, 300, "the region map");
    stepUntil([this] { return screen("LoadingLongView") == nullptr; }, 60, "the map uncovered");
    settle();
    readStory();
  }
  // The region's story on a first visit, line by line, until its overlay closes.
  int readStory() {
    int lines = 0;
    for (int frame = 0; frame < 60 && screen("NavHelpView") == nullptr; ++frame) step();
    if (screen("NavHelpView") == nullptr) return 0;
    stepUntil(
        [&] {
          if (readGuideLine()) ++lines;
          step(5);
          return screen("NavHelpView") == nullptr;
        },
        900, "the story told");
    settle();
    return lines;
  }
  MapView* map() const { return dynamic_cast<MapView*>(screen("MapView")); }
  RegionMap& region() const { return *map()->regionMap(); }

  void tapCell(GridPos cell) {
    auto& director = Director::instance();
    const Vec2 at = director.worldToWindow(region().screenOf(cell));
    director.injectTouch(TouchPhase::Began, at);
    step();
    director.injectTouch(TouchPhase::Ended, at);
    step();
  }
  void driveTo(GridPos cell) {
    tapCell(cell);
    stepUntil([this] { return !region().walking(); }, 600, "the car stopped");
    settle();
  }
  // An open cell a few steps from the car, with no point on it.
  GridPos nearbyOpenCell(int distance) const {
    const MapGrid& grid = region().grid();
    AStar finder;
    finder.init(&grid, false);
    const GridPos from = region().avatarCell();
    for (int dx = -distance; dx <= distance; ++dx) {
      for (int dy = -distance; dy <= distance; ++dy) {
        const GridPos cell{from.x + dx, from.y + dy};
        if (AStar::setGH(from, cell) != distance || !grid.contains(cell)) continue;
        if (grid.at(cell).blocked || map()->pointAt(cell) != nullptr) continue;
        const auto path = finder.findPath(from, cell);
        if (!path.empty() && static_cast<int>(path.size()) <= distance + 1) return cell;
      }
    }
    return from;
  }
  // Stands the car on an open cell beside a cell.
  bool standBeside(GridPos target) {
    const MapGrid& grid = region().grid();
    for (const GridPos step : {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}}) {
      const GridPos cell{target.x + step.x, target.y + step.y};
      if (grid.contains(cell) && !grid.at(cell).blocked && map()->pointAt(cell) == nullptr) {
        region().placeAvatar(cell);
        return true;
      }
    }
    ADD_FAILURE() << "no open cell beside " << target.x << "," << target.y;
    return false;
  }
  // Stands the car beside a cell and drives onto it, as a player who walked there would.
  void driveOnto(GridPos target) {
    if (standBeside(target)) driveTo(target);
  }
  GridPos cellOf(int mapid) const {
    for (const MapPoint& point : map()->points()) {
      if (point.mapid == mapid) return point.cell;
    }
    ADD_FAILURE() << "no point " << mapid << " among " << map()->points().size();
    return {};
  }
  // What a random event point holds, the same in the realm and in the player's progress.
  void holdEvent(int mapid, int event) {
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      context.store
          .prepare("UPDATE map_points SET data = ? WHERE guid = ? AND catalog = 1 AND map_id = ?")
          .with(std::to_string(event), guid, int64_t{mapid})
          .run();
    });
    role().getMapByCatalog(1)->getItemById(mapid)->mutableRecord().set("data",
                                                                       std::to_string(event));
  }
  int64_t pointOpen(int mapid) {
    int64_t open = -1;
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(
          "SELECT open FROM map_points WHERE guid = ? AND catalog = 1 AND map_id = ?");
      st.with(guid, int64_t{mapid});
      if (st.step()) open = st.integer(0);
    });
    return open;
  }
  // Waits for every gain of the popup to show, then closes it.
  void closePopup() {
    stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 120, "the gains");
    const auto popup = [this] {
      return dynamic_cast<GetItemsListView*>(screen("GetItemsListView"));
    };
    while (popup() != nullptr) {
      stepUntil([&] { return popup() == nullptr || popup()->remaining().empty(); }, 600,
                "every gain shown");
      step(40);
      if (popup() != nullptr) tap("btnClose");
      step(5);
    }
    settle();
  }

  int64_t savedCell(int catalog) {
    int64_t cell = -1;
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      auto st =
          context.store.prepare("SELECT map_point FROM map_regions WHERE guid = ? AND catalog = ?");
      st.with(guid, int64_t{catalog});
      if (st.step()) cell = st.integer(0);
    });
    return cell;
  }
};

}  // namespace hm::test
