// The points of other features on a region map, reached by driving onto them against the
// real local realm: a castle shows its holder and terms, a challenge map its stages; and a
// robbery the heartbeat brings while the player travels shows its notice over the map once.
#include "journeys/MapJourney.h"

#include <algorithm>
#include <filesystem>

#include "app/proxys/social/AssociationProxy.h"
#include "app/views/map/MapStory.h"
#include "base/Lifetime.h"
#include "platform/Settings.h"
#include "realm/Store.h"
#include "tables/content/ContentTables.h"

namespace hm::test {
namespace {

constexpr int kCastleRegion = 4, kCastlePoint = 9;
constexpr int kArenaRegion = 5, kArenaPoint = 9;
constexpr int kRobbedRegion = 2;

class MapPointsJourney : public MapJourney {
 protected:
  // The veteran has travelled this far: the realm holds the region, and its story was told.
  void travelTo(int catalog) {
    enterHub();
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, ?)")
          .with(guid, int64_t{catalog})
          .run();
      for (const MapPointRow& row : *role().data().content->maps().pointsOf(catalog)) {
        context.store
            .prepare(
                "INSERT OR IGNORE INTO map_points (guid, catalog, map_id, type, data) "
                "VALUES (?, ?, ?, ?, '')")
            .with(guid, int64_t{catalog}, int64_t{row.id}, static_cast<int64_t>(row.type))
            .run();
      }
    });
    app().settings().setString(MapStory::storyKey(guid, catalog), "1");
    enterRegion(catalog);
    ASSERT_EQ(map()->catalog(), catalog);
    // A region's first visit has its heroes speak; the player reads every line.
    readStory();
  }
  AssociationProxy& society() { return app().sharedProxy<AssociationProxy>(); }
  // The holder's banner over a castle or challenge ground.
  bool bannerOver(GridPos cell) const {
    const auto& looks = region().markersOn(cell);
    return std::any_of(looks.begin(), looks.end(),
                       [](const Node* look) { return look->name() == "holder"; });
  }
};

// Driving onto the castle asks the realm for it and opens the castle; leaving it shows the
// map again with the car where it stopped.
TEST_F(MapPointsJourney, TheCastlePointOpensItsCastle) {
  travelTo(kCastleRegion);
  const GridPos castle = cellOf(kCastlePoint);
  EXPECT_TRUE(bannerOver(castle)) << "one of the realm's players holds the castle";
  region().placeAvatar({castle.x + 2, castle.y});
  step(10);
  screenshot(std::filesystem::path(::testing::TempDir()) / "map_castle.png");
  driveOnto(castle);
  stepUntil([this] { return screen("MapCastleView") != nullptr; }, 120, "the castle");
  settle();
  const MapPointRow* row = role().data().content->maps().point(kCastleRegion, kCastlePoint);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(textOf("lblViewTitle").empty());
  EXPECT_FALSE(textOf("lblLevelCap").empty()) << "the castle's terms came from the realm";
  EXPECT_EQ(savedCell(kCastleRegion), MapView::cellIndex(castle, region().grid().height()))
      << "the car's cell is saved on the point";
  tap("btnClose");
  stepUntil([this] { return screen("MapCastleView") == nullptr; }, 60, "the castle closed");
  EXPECT_EQ(region().avatarCell(), castle);
}

// Driving onto the challenge map asks the realm for its stages and opens them.
TEST_F(MapPointsJourney, TheChallengePointOpensItsStages) {
  travelTo(kArenaRegion);
  EXPECT_TRUE(bannerOver(cellOf(kArenaPoint)));
  driveOnto(cellOf(kArenaPoint));
  stepUntil([this] { return screen("GladiatorArenaView") != nullptr; }, 120, "the stages");
  settle();
  EXPECT_EQ(textOf("lblViewTitle"),
            role().getMapByCatalog(kArenaRegion)->getItemById(kArenaPoint)->getName(role().data()));
}

// Robbed while travelling, the player sees the notice over the map by itself, once; the map
// keeps no record of it afterwards, and coming back from its replay brings no second one.
TEST_F(MapPointsJourney, ARobberyWhileTravellingShowsItsNoticeOverTheMapOnce) {
  travelTo(kRobbedRegion);
  const int64_t guid = role().getGUID();
  // A weak line-up, so that the robber wins.
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE troops SET troop = '1 0 0 0 0 0' WHERE guid = ? AND idx = 1")
        .with(guid)
        .run();
    context.store.prepare("UPDATE heroes SET level = 1 WHERE guid = ?").with(guid).run();
  });
  // Ten minutes on the road, as the map's one-second clock counts them.
  society().addRobIdx(600, kRobbedRegion);
  stepUntil([this] { return screen("MapChallengeAcceptView") != nullptr; }, 1500,
            "the robbery's notice");
  settle();
  EXPECT_TRUE(society().lookLog());
  EXPECT_FALSE(society().logObj().present()) << "the map took the record";
  EXPECT_FALSE(textOf("lblText").empty()) << "the robber is named";
  // The notice's first-time hint leaves only the replay open; the player follows it, watches
  // the fight to its end and comes back to the map.
  ASSERT_NE(screen("NavHelpView"), nullptr) << "the first notice points at the replay";
  followHint();
  stepUntil([this] { return screen("BattleResultLogView") != nullptr; }, 12000, "the replay");
  step(10);
  tap("btnClose");
  stepUntil([this] { return map() != nullptr && map()->built(); }, 600, "the region map again");
  stepUntil([this] { return screen("LoadingLongView") == nullptr; }, 60, "the map uncovered");
  step(300);
  EXPECT_EQ(screen("MapChallengeAcceptView"), nullptr) << "one notice per robbery";
  EXPECT_EQ(screen("NavHelpView"), nullptr);
}

}  // namespace
}  // namespace hm::test
