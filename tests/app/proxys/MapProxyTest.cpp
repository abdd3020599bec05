// The map service against the real realm: a region first entered joins the role's list, a
// character met opens its point, a stage fight's win moves the point on after the event, and
// a locked region hands its refusal to the caller without a change.
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/map/MapProxy.h"

namespace hm::test {
namespace {

class MapProxyTest : public ServiceTest {};

TEST_F(MapProxyTest, ARegionJoinsTheListAndAWonStageMovesItsPointOn) {
  signInAndLoad();
  EXPECT_TRUE(role().getMapList().empty());
  auto map = service<MapProxy>();
  auto entered = record<MapGetInfo>(*map);
  map->getInfo(1);
  answer();
  ASSERT_EQ(entered->size(), 1u);
  MapData* region = role().getMapByCatalog(1);
  ASSERT_NE(region, nullptr);
  EXPECT_GE(region->points().size(), 10u);

  map->dialogue_npc(1, 8);
  answer();
  EXPECT_EQ(region->getItemById(8)->getOpen(), 1);

  auto started = record<MapDungeonsStart>(*map);
  map->dungeons_start(1, 3);
  answer();
  ASSERT_EQ(started->size(), 1u);
  EXPECT_EQ(started->last().mapid, 3);
  EXPECT_FALSE(started->last().retval["attacks"]["list"].empty());

  int openSeen = -1;
  map->events().on<MapDungeonsSubmit>(listening_, [&](const MapDungeonsSubmit&) {
    openSeen = role().getMapByCatalog(1)->getItemById(3)->getOpen();
  });
  map->dungeons_submit(1, 3, 1, 3);
  answer();
  EXPECT_EQ(openSeen, 0) << "listeners see the point as it was";
  EXPECT_GE(region->getItemById(3)->getOpen(), 1);
}

TEST_F(MapProxyTest, ALockedRegionGoesToTheCallersFailureAndChangesNothing) {
  signInAndLoad();
  auto map = service<MapProxy>();
  auto entered = record<MapGetInfo>(*map);
  std::optional<CallFailure> failed;
  map->getInfo(2, [&](const CallFailure& failure) { failed = failure; });
  answer();
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->msg(), "该区域尚未开启");
  EXPECT_TRUE(entered->empty());
  EXPECT_EQ(role().getMapByCatalog(2), nullptr);
  EXPECT_EQ(screen("AlertView"), nullptr) << "the caller shows it, not the link";
}

}  // namespace
}  // namespace hm::test
