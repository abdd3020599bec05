// Robbing and being robbed on the region map, against the real local realm. A target's
// captain is robbed from the robbing list: the fight the realm decided is replayed and the
// way back leads to the region map, with one robbery fewer left both in the realm and on the
// list. Long enough on the map, the player is robbed by one of the realm's players: the
// heartbeat brings the notice once, the first one with the guide's hint, the items lost leave
// the bag as they left the realm's store, and the notice's replay runs. A player met on the
// map is challenged to a duel, counted by the realm and replayed.
#include <gtest/gtest.h>

#include "SocialJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/views/map/MapStory.h"
#include "app/views/map/MapView.h"
#include "app/views/social/MapChallengeAcceptView.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "realm/commands/Bots.h"

namespace hm::test {
namespace {

constexpr int kRegion = 2;
constexpr int kLostItem = 2001;

class SocialRobJourney : public SocialJourney {
 protected:
  void SetUp() override {
    signInToHub();
    enterRegion();
  }
  // The veteran has travelled on to the second region, where robbers roam.
  void enterRegion() {
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, ?)")
          .with(guid, int64_t{kRegion})
          .run();
    });
    // Having been there, the veteran has heard the region's story.
    app().settings().setString(MapStory::storyKey(guid, kRegion), "1");
    app().enterScene("MapView", Value{{"catalog", kRegion}});
    stepUntil([this] { return map() != nullptr && map()->built(); }, 300, "the region map");
    stepUntil([this] { return screen("LoadingLongView") == nullptr; }, 60, "the map uncovered");
    settle();
    readTheRegionsWords();
  }
  // A region's first visit has its heroes speak; the player reads every line.
  void readTheRegionsWords() {
    stepUntil(
        [this] {
          readGuideLine();
          step(5);
          return screen("NavHelpView") == nullptr;
        },
        600, "the region's first words read");
    settle();
  }
  MapView* map() const { return dynamic_cast<MapView*>(screen("MapView")); }
  AssociationProxy& society() { return app().sharedProxy<AssociationProxy>(); }
  // The region map's robbing button opens the list on the realm's reply.
  void openRobbingList() {
    app().showModal("PeopleAroundView", Value{{"window", "MapView"}, {"catalog", kRegion}});
    stepUntil([this] { return showing("btnRefresh"); }, 120, "the robbing list");
    settle();
  }
  // The list's count of robberies left, above its rows (which have counts of their own).
  std::string shownRobsLeft() const {
    Widget* panel = screen("PeopleAroundView")->widget("peopleAroundPanel");
    return panel->find<Text>("lblTimes")->text();
  }
  std::string robsLeft(int64_t used) const {
    const int64_t allowed = app().config().data()["rob_times"].integer();
    return std::to_string(allowed - used) + "/" + std::to_string(allowed);
  }
  void leaveTheFight() {
    stepUntil(
        [this] {
          return screen("BattleResultWinView") || screen("BattleResultLoseView") ||
                 screen("BattleResultLogView");
        },
        600, "the result window");
    step(10);
    tap("btnClose");
    stepUntil([this] { return map() != nullptr && map()->built(); }, 600, "the region map again");
    stepUntil([this] { return screen("LoadingLongView") == nullptr; }, 60, "the map uncovered");
    settle();
  }
};

TEST_F(SocialRobJourney, ARobberyIsReplayedAndTheMapComesBackWithOneRobberyFewer) {
  const int64_t guid = role().getGUID();
  openRobbingList();
  shoot("rob_list.png");
  EXPECT_EQ(shownRobsLeft(), robsLeft(0));
  tapInRow(0, "btnChallenge");
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 300, "the robbery");
  EXPECT_EQ(realmNumber("SELECT rob_times FROM role_society WHERE guid = ?", guid), 1);
  EXPECT_EQ(realmNumber("SELECT COUNT(*) FROM society_fights WHERE guid = ?", guid), 1)
      << "the fight is in the society's log";
  waitForLoading();
  fightToTheEnd(12000);
  leaveTheFight();
  EXPECT_EQ(map()->catalog(), kRegion);

  openRobbingList();
  EXPECT_EQ(shownRobsLeft(), robsLeft(1));
}

TEST_F(SocialRobJourney, RobbedOnTheMapTheNoticeShowsOnceWithItsHintAndItsReplayRuns) {
  const int64_t guid = role().getGUID();
  const std::string hint = MapChallengeAcceptView::hintKey(guid);
  ASSERT_FALSE(app().settings().getBool(hint));
  // A weak line-up, so that the robber wins and takes something.
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE troops SET troop = '1 0 0 0 0 0' WHERE guid = ? AND idx = 1")
        .with(guid)
        .run();
    context.store.prepare("UPDATE heroes SET level = 1 WHERE guid = ?").with(guid).run();
  });
  const int64_t held = role().itemAmount(kLostItem);
  ASSERT_EQ(held, savedItem(kLostItem));

  // Ten minutes on the region map, as its one-second timer counts them.
  society().addRobIdx(600, kRegion);
  Value notice;
  Lifetime listening;
  society().events().on<HeartLogSuccess>(listening,
                                         [&](const HeartLogSuccess& got) { notice = got.retval; });
  stepUntil([&] { return notice.present(); }, 1200, "the robbery in a heartbeat");
  EXPECT_EQ(society().getIndex(), 0) << "the count starts again";
  EXPECT_EQ(realmNumber("SELECT robot_times FROM role_society WHERE guid = ?", guid), 1);
  EXPECT_FALSE(notice["code"].text().empty());
  EXPECT_EQ(role().itemAmount(kLostItem), savedItem(kLostItem)) << "the bag as the realm has it";
  EXPECT_EQ(notice["d_loot"].text(), "2001 2") << "a lone level-1 hero loses to any robber";
  EXPECT_EQ(role().itemAmount(kLostItem), held - 2);

  // The region map takes the record and opens the notice.
  app().showModal("MapChallengeAcceptView", Value{{"catalog", kRegion}, {"info", notice}});
  society().takeLog();
  society().setLookLog(true);
  stepUntil([this] { return screen("MapChallengeAcceptView") != nullptr; }, 60, "the notice");
  step(3);
  EXPECT_TRUE(app().settings().getBool(hint));
  EXPECT_NE(screen("NavHelpView"), nullptr) << "the first notice points at the replay";
  EXPECT_EQ(textOf("lblText"), notice["char_name"].text());
  shoot("rob_notice.png");
  tap("btnOk");
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 300, "the replay");
  EXPECT_TRUE(battle()->startData().isLog());
  EXPECT_FALSE(society().lookLog()) << "the next notice may come";
  waitForLoading();
  fightToTheEnd(12000);
  leaveTheFight();
  EXPECT_EQ(map()->catalog(), kRegion);
  EXPECT_EQ(screen("NavHelpView"), nullptr);
}

TEST_F(SocialRobJourney, ADuelWithAPlayerMetOnTheMapIsCountedAndReplayed) {
  const int64_t guid = role().getGUID();
  // Another player's car on the map: its owner, as the realm describes them.
  int64_t other = 0;
  realm().transact([&](realm::CommandContext& context) {
    context.guid = guid;
    other = realm::Bots(context).ensure().front();
  });
  ASSERT_GT(other, 0);
  Value met;
  Lifetime listening;
  society().events().on<GetRoleCarSuccess>(listening,
                                           [&](const GetRoleCarSuccess& got) { met = got.retval; });
  society().getRoleCar(other, 1);
  stepUntil([&] { return met.present(); }, 120, "the player met");
  app().showModal("MapChallengeLaunchView", Value{{"info", met["data"]}, {"catalog", kRegion}});
  stepUntil([this] { return screen("MapChallengeLaunchView") != nullptr; }, 60, "the offer");
  settle();
  EXPECT_EQ(textOf("lblTitle"), met["data"]["char_name"].text());
  const int64_t most = app().config().data()["map_challenge_max_times"].integer();
  EXPECT_NE(textOf("lblDesc").find("0/" + std::to_string(most)), std::string::npos);
  tap("btnOk");
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 300, "the duel");
  EXPECT_EQ(realmNumber("SELECT challenge_times FROM role_society WHERE guid = ?", guid), 1);
  EXPECT_EQ(role().attached("prestige_obj")["challenge_times"].integer(), 1);
  waitForLoading();
  fightToTheEnd(12000);
  leaveTheFight();
  EXPECT_EQ(map()->catalog(), kRegion);
}

}  // namespace
}  // namespace hm::test
