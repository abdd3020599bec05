// The region maps as a player meets them against the real local realm: the car drives where
// the player taps, the realm keeps the cell it stopped on and the next visit starts there; a
// region the realm refuses leaves for the hub with the reason; the way out of region 1 opens
// only once the region is explored.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/views/map/AStar.h"
#include "app/views/map/MapView.h"
#include "app/views/map/RegionMap.h"
#include "engine/Director.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

class MapJourney : public Journey {
 protected:
  void enterHub() {
    signIn(Save::veteran());
    stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
    settle();
  }
  void enterRegion(int catalog) {
    app().enterScene("MapView", Value{{"catalog", catalog}, {"map_catalog", 1}});
    stepUntil([this] { return map() != nullptr && map()->built(); }, 300, "the region map");
    stepUntil([this] { return screen("LoadingLongView") == nullptr; }, 60, "the map uncovered");
    settle();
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

TEST_F(MapJourney, TheCarDrivesWhereTappedAndTheNextVisitStartsOnTheSavedCell) {
  enterHub();
  enterRegion(1);
  EXPECT_EQ(map()->catalog(), 1);
  EXPECT_EQ(textOf("lblExplore"), "0%");
  // A new region starts on its start point.
  const GridPos start = region().avatarCell();
  const MapPoint* entrance = map()->pointAt(start);
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->type, 2);

  const GridPos target = nearbyOpenCell(3);
  ASSERT_NE(target, start);
  driveTo(target);
  EXPECT_EQ(region().avatarCell(), target);
  const int height = region().grid().height();
  EXPECT_EQ(savedCell(1), MapView::cellIndex(target, height));

  // A cell far beyond the screen's window is refused: the car stays and nothing is saved.
  const GridPos far{target.x + 20, target.y};
  tapCell(far);
  step(3);
  EXPECT_FALSE(region().walking());
  EXPECT_EQ(region().avatarCell(), target);

  // Leaving and coming back stands the car on the cell it stopped on.
  tap("btnCloseToCastle");
  stepUntil([this] { return screen("mainView") != nullptr && map() == nullptr; }, 120, "the hub");
  enterRegion(1);
  EXPECT_EQ(region().avatarCell(), target);
  EXPECT_EQ(savedCell(1), MapView::cellIndex(target, height));
}

TEST_F(MapJourney, ARegionTheRealmRefusesLeavesForTheHubWithTheReason) {
  enterHub();
  app().enterScene("MapView", Value{{"catalog", 2}});
  stepUntil([this] { return screen("mainView") != nullptr && map() == nullptr; }, 300,
            "back in the hub");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the reason");
  EXPECT_FALSE(textOf("lblText").empty());
  EXPECT_EQ(screen("LoadingLongView"), nullptr);
}

TEST_F(MapJourney, TheWayOutOfRegionOneWaitsUntilItIsExplored) {
  enterHub();
  enterRegion(1);
  const MapPoint* exit = nullptr;
  for (const MapPoint& point : map()->points()) {
    if (point.type == 1) exit = &point;
  }
  ASSERT_NE(exit, nullptr);
  const GridPos exitCell = exit->cell;
  // Stand the car on the exit and tap it: the region is not explored, so the requirement shows.
  region().placeAvatar(exitCell);
  tapCell(exitCell);
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the requirement");
  EXPECT_FALSE(textOf("lblText").empty());
  EXPECT_EQ(map()->catalog(), 1);
}

}  // namespace
}  // namespace hm::test
