// The services of the ranked and challenge modes against the real realm: replies reach only
// the instance that asked, outcomes land in the player state before the event, boards belong
// to the role that fetched them, and a refused call announces nothing.
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/challenge/ArenaProxy.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/proxys/challenge/DoorProxy.h"
#include "app/proxys/challenge/HallProxy.h"
#include "app/proxys/challenge/LadderProxy.h"
#include "app/proxys/challenge/TowerProxy.h"
#include "realm/Realm.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

// The region and the point the stage test fights at. The realm's row and the client's map both
// take the region from here, so the two sides cannot drift apart.
constexpr int64_t kCatalog = 5;
constexpr int64_t kArenaPoint = 9;

class ChallengeServicesTest : public ServiceTest {
 protected:
  // The region of the first challenge map, reached on both sides.
  MapItemData& reachChallengeMap() {
    // OR IGNORE leaves a row that is already there as it is, so reaching the region twice does not
    // fail.
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, ?)")
          .with(role().getGUID(), kCatalog)
          .run();
    });
    // The client's point starts with star "0", open 0 and an empty data text, so any other value a
    // test reads later was put there by a reply.
    role().addMap(MapData(Value{{"catalog", kCatalog},
                                {"item_list", Value::list({Value{{"map_id", kArenaPoint},
                                                                 {"catalog", kCatalog},
                                                                 {"type", 7},
                                                                 {"star", "0"},
                                                                 {"open", 0},
                                                                 {"data", ""},
                                                                 {"data2", ""}}})}}));
    // Hands out the role's own item, not a copy: the stage test keeps this reference and reads
    // through it what later replies have written.
    return *role().getMapByCatalog(kCatalog)->getItemById(kArenaPoint);
  }
};

TEST_F(ChallengeServicesTest, AnArenaReplyReachesOnlyTheInstanceThatAsked) {
  signInAndLoad();
  auto mine = service<ArenaProxy>();
  // A second instance of the same service, listening for the same event but asking nothing. Its
  // empty record is what shows that replies are not broadcast.
  auto other = service<ArenaProxy>();
  auto heard = record<ArenaInfoSuccess>(*mine);
  auto overheard = record<ArenaInfoSuccess>(*other);
  mine->getInfo();
  answer();
  ASSERT_EQ(heard->size(), 1u);
  EXPECT_TRUE(overheard->empty());
  const Value& opponents = heard->last().retval["list"];
  ASSERT_FALSE(opponents.empty());

  auto fought = record<ArenaFightSuccess>(*mine);
  // The opponent has to come from the list just fetched; the role's own guid, tried further down,
  // is refused.
  mine->fight(opponents[0]["playerguid"].integer());
  answer();
  ASSERT_EQ(fought->size(), 1u);
  EXPECT_FALSE(fought->last().retval["attacks"].empty()) << "a recorded fight to replay";
  // Read from the realm's table, so the fight must have been counted there and not only reported
  // in the reply.
  EXPECT_EQ(storedCount("SELECT times FROM arena WHERE guid = ?"), 1);

  mine->fight(role().getGUID());  // never an offered opponent
  EXPECT_FALSE(takeTip().empty());
  EXPECT_EQ(fought->size(), 1u) << "a refusal announces nothing";

  auto logs = record<ArenaGetLogSuccess>(*mine);
  auto replays = record<GetLogResultSuccess>(*mine);
  mine->getLog();
  answer();
  // One entry, although fight was called twice: the refused call left no log.
  ASSERT_EQ(logs->last().retval["list"].size(), 1u);
  mine->getLogResult(logs->last().retval["list"][0]["id"].integer());
  answer();
  ASSERT_EQ(replays->size(), 1u);
  // The replay is fetched by the log entry's id and must tell the same result as the fight the
  // player saw.
  EXPECT_EQ(replays->last().retval["result"], fought->last().retval["result"]);
}

TEST_F(ChallengeServicesTest, BoardsAreKeptForTheRoleThatFetchedThem) {
  signInAndLoad();
  service<ArenaProxy>()->getInfo();  // the arena board ranks those who opened the arena
  answer();
  auto& ladder = app().sharedProxy<LadderProxy>();
  // Nothing is cached until a board has been fetched, so the board found after the reply must come
  // from this call.
  EXPECT_EQ(ladder.cached("arena"), nullptr);
  auto boards = record<GetListByNameSuccess>(ladder);
  ladder.getLadder("arena");
  answer();
  ASSERT_EQ(boards->size(), 1u);
  ASSERT_NE(ladder.cached("arena"), nullptr);
  EXPECT_GT((*ladder.cached("arena"))["my_ladder"].integer(), 0);
  ladder.getLadder("nothing");
  EXPECT_FALSE(takeTip().empty());
  EXPECT_EQ(ladder.cached("nothing"), nullptr);

  role().setGUID(0);  // signed out: the next role starts without the boards
  // Changing the role's guid is enough to hide the board; no call clears the cache by hand.
  EXPECT_EQ(ladder.cached("arena"), nullptr);
}

TEST_F(ChallengeServicesTest, StageOutcomesLandInTheChallengePointBeforeTheEvent) {
  signInAndLoad();
  MapItemData& point = reachChallengeMap();
  auto challenge = service<ChallengeProxy>();
  auto started = record<ChallengeFightStartSuccess>(*challenge);
  challenge->fight_star(kCatalog, kArenaPoint, 1);
  answer();
  ASSERT_EQ(started->size(), 1u);
  EXPECT_EQ(started->last().sort, 1) << "the event names the stage asked for";

  std::string starSeen;
  // The star is copied inside the handler, at the moment of the event. Reading it only after
  // answer() would also pass if the record were updated too late.
  challenge->events().on<ChallengeSubmitSuccess>(
      listening_, [&](const ChallengeSubmitSuccess&) { starSeen = point.record()["star"].text(); });
  challenge->fight_end(kCatalog, kArenaPoint, 1, 1, 2);
  answer();
  // The lists hold one number for each of ten stages, with stage 1 first. The 2 passed last to
  // fight_end arrives as that stage's star, and its data number goes from nothing to 1.
  EXPECT_EQ(starSeen, "2 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(point.record()["data"].text(), "1 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(point.record()["open"].integer(), 1);

  auto swept = record<ChallengeSweepSuccess>(*challenge);
  challenge->sweep(kCatalog, kArenaPoint, 1);
  answer();
  ASSERT_EQ(swept->size(), 1u);
  // The sweep adds one more to the first number of data, from 1 to 2.
  EXPECT_EQ(point.record()["data"].text(), "2 0 0 0 0 0 0 0 0 0");
  EXPECT_FALSE(swept->last().retval["loot_list"].empty());

  // Stage 3 still has 0 in the star list, so the sweep is refused with a tip; the event count and
  // the data text must stay as they were.
  challenge->sweep(kCatalog, kArenaPoint, 3);  // never won
  EXPECT_FALSE(takeTip().empty());
  EXPECT_EQ(swept->size(), 1u);
  EXPECT_EQ(point.record()["data"].text(), "2 0 0 0 0 0 0 0 0 0");
}

TEST_F(ChallengeServicesTest, ATowerWinRaisesTheClearedFloorBeforeTheEvent) {
  signInAndLoad();
  // The level is raised in the client's record and in the realm's table, so both sides see the
  // same role.
  role().mutableRecord().set("level", 30);
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE roles SET level = 30 WHERE guid = ?")
        .with(role().getGUID())
        .run();
  });
  auto tower = service<TowerProxy>();
  const int64_t before = role().record()["tower"].integer();
  // No floor is -1, so the test fails if the event never comes.
  int64_t seen = -1;
  tower->events().on<TowerFightSuccess>(
      listening_, [&](const TowerFightSuccess&) { seen = role().record()["tower"].integer(); });
  tower->fight();
  answer();
  EXPECT_EQ(seen, stored("tower"));
  // The test does not fix how the fight ends: a loss keeps the floor and a win adds exactly one.
  // Either way the client must already match the realm when the event arrives.
  EXPECT_TRUE(seen == before || seen == before + 1);
}

TEST_F(ChallengeServicesTest, HallDuelsAndDoorInfoAnswerOnTheirOwnInstances) {
  signInAndLoad();
  auto hall = service<HallProxy>();
  auto info = record<HallInfoSuccess>(*hall);
  hall->getInfo();
  answer();
  ASSERT_EQ(info->size(), 1u);
  EXPECT_GT(info->last().retval["info"]["rank"].integer(), 0);
  auto door = service<DoorProxy>();
  auto stars = record<DoorGetInfoSuccess>(*door);
  door->getInfo(2);
  answer();
  // Six zeros: no star has been won at this door yet.
  EXPECT_EQ(stars->last().retval["info"]["star"].text(), "0 0 0 0 0 0");
}

}  // namespace
}  // namespace hm::test
