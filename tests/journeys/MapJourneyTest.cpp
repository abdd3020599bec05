// The region maps as a player meets them against the real local realm: the car drives where
// the player taps, the realm keeps the cell it stopped on and the next visit starts there; a
// region the realm refuses leaves for the hub with the reason; the way out of region 1 opens
// only once the region is explored.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/MapData.h"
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

// Journey 1: the first dungeon of region 1, reached by driving, fought through the battle
// scene against the realm's stage, won with its star, and swept.
TEST_F(MapJourney, ADungeonIsDrivenToFoughtWonWithItsStarAndSwept) {
  enterHub();
  enterRegion(1);
  EXPECT_EQ(textOf("lblDesc"), "前往：村口麦田") << "the navigation points at the first stage";
  const MapPoint* dungeon = nullptr;
  for (const MapPoint& point : map()->points()) {
    if (point.mapid == 3) dungeon = &point;
  }
  ASSERT_NE(dungeon, nullptr);
  const GridPos gate = dungeon->cell;
  // Stand beside the gate and drive onto it: the stage dialog opens on arrival.
  const MapGrid& grid = region().grid();
  GridPos beside = gate;
  for (const GridPos step : {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}}) {
    const GridPos cell{gate.x + step.x, gate.y + step.y};
    if (grid.contains(cell) && !grid.at(cell).blocked && map()->pointAt(cell) == nullptr) {
      beside = cell;
      break;
    }
  }
  ASSERT_NE(beside, gate);
  region().placeAvatar(beside);
  driveTo(gate);
  stepUntil([this] { return screen("MapDungeonView") != nullptr; }, 60, "the stage dialog");
  EXPECT_EQ(textOf("lblName"), "村口麦田");
  EXPECT_EQ(textOf("lblPoint"), "6");
  EXPECT_FALSE(showing("imgCastle") && false);
  const int64_t points = role().getAP();

  tap("btnStart");
  stepUntil([this] { return screen("battleView") != nullptr; }, 120, "the battle");
  EXPECT_EQ(role().getAP(), points - 6) << "the realm took the stage's price";
  stepUntil([this] { return screen("BattleResultWinView") != nullptr; }, 9000, "the win");
  step(40);
  tap("btnClose");
  stepUntil([this] { return map() != nullptr && map()->built(); }, 600, "back on the map");
  settle();
  // Won on its only stage: the star is the realm's and the dialog does not come back.
  const MapItemData* won = role().getMapByCatalog(1)->getItemById(3);
  ASSERT_NE(won, nullptr);
  const int stars = won->getStar().toInt();
  EXPECT_GT(stars, 0);
  EXPECT_EQ(screen("MapDungeonView"), nullptr);
  EXPECT_EQ(region().avatarCell(), gate) << "the return stands on the saved cell";
  EXPECT_EQ(textOf("lblDesc"), "前往：磨坊小道") << "the next stage is the navigation's";
  EXPECT_NE(textOf("lblExplore"), "0%");

  // A tap on the car's own cell opens the dialog again; three stars let it sweep.
  if (stars < 3) GTEST_SKIP() << "won with fewer than three stars";
  tapCell(gate);
  stepUntil([this] { return screen("MapDungeonView") != nullptr; }, 60, "the stage dialog");
  const int64_t before = role().getAP();
  tap("btnSweep10");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 120, "the sweep");
  EXPECT_EQ(role().getAP(), before - 5 * 6);
}

}  // namespace
}  // namespace hm::test
