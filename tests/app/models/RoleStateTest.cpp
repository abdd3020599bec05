// The player state's lists and lookups: requirement strings against items, heroes, level and
// map progress, region exploration, VIP levels, line-ups, activity records and sign-out.
#include <gtest/gtest.h>

#include "ModelsFixture.h"
#include "app/models/Account.h"
#include "app/models/Hero.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm {
namespace {

// Builds small map, hero, item and account records and checks what the role's lookups make of
// them. Expected names and texts are mostly read from the same tables and texts the role uses, so
// the assertions test how they are chosen and joined, not their wording. Region records come from
// the static helpers, and a test adds them to the role with addMap before asking about
// requirements. The last test exercises Account by itself.
class RoleStateTest : public test::ModelsFixture {
 protected:
  // Level 12 is the base for the level requirements, and zero VIP experience starts the role at
  // VIP level 0.
  RoleStateTest() { role_.init({{"guid", 3}, {"level", 12}, {"vip_exp", 0}}); }

  // Region 2: dungeon 3 has three stages, 4 one, 5 two, 6 three and 30 two.
  static Value region2(Value points) {
    return {{"catalog", 2}, {"name", "絮语林"}, {"item_list", std::move(points)}};
  }
  // The star is a Value, so a test can give it as a number or as text.
  static Value dungeon(int id, int open, Value star) {
    return {{"map_id", id}, {"catalog", 2}, {"type", 3}, {"open", open}, {"star", std::move(star)}};
  }
  std::string text(const char* key) { return texts_.tip(key); }
};

TEST_F(RoleStateTest, ADungeonCountsItsStagesPassedAndAFullWinWithAStarCountsAll) {
  ASSERT_EQ(tables().maps().dungeon(6)->size(), 3u);
  // The open stage isn't passed yet, so open 3 without a star counts 2. With a star the last stage
  // counts too, giving 3 of 3. Open 0 must give 0, not -1.
  struct Case {
    int open;
    int star;
    int passed;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {3, 2, 3}};
  for (const Case& c : cases) {
    const MapData map(region2(Value::list({dungeon(3, c.open, c.star)})));
    const MapExploration done = map.getComplete(*data_);
    EXPECT_EQ(done.max, 3);
    EXPECT_EQ(done.now, c.passed) << c.open << " " << c.star;
    EXPECT_EQ(done.complete, c.passed == 3);
  }
  // A region whose points hold no dungeon has nothing left to pass, so it counts as complete.
  const MapData none(region2(Value::list({Value{{"map_id", 9}, {"type", 6}}})));
  EXPECT_TRUE(none.getComplete(*data_).complete);
}

TEST_F(RoleStateTest, StarsAddUpAsNumbersAndPointsAreFoundById) {
  const MapData map(region2(Value::list(
      {dungeon(3, 1, "2"), dungeon(4, 1, 1), Value{{"map_id", 9}, {"type", 6}, {"open", 1}}})));
  // The text "2" and the number 1 add up to 3, and the point without a star adds nothing.
  EXPECT_EQ(map.getStarAll(), 3);
  ASSERT_NE(map.getItemById(4), nullptr);
  EXPECT_EQ(map.getItemById(4)->getName(*data_), tables().maps().point(2, 4)->name);
  // Point 35 isn't in this record, so the lookup returns null.
  EXPECT_EQ(map.getItemById(35), nullptr);
  EXPECT_EQ(map.getItemById(9)->getName(GameData{}), "");  // no tables: no name
}

TEST_F(RoleStateTest, RequirementsAreMetOnlyTogetherAndNameWhatTheyAsk) {
  // An empty requirement is met and has no text, while an absent one is unmet and brings its own
  // message. The two must not be treated alike.
  EXPECT_TRUE(role_.mapInCondition("").met);
  EXPECT_EQ(role_.mapInCondition("").text, std::nullopt);
  const ConditionResult nothing = role_.mapInCondition(std::nullopt);
  EXPECT_FALSE(nothing.met);
  EXPECT_EQ(nothing.text, "未开启新的地图");

  // Level 10 is reached; region 2 is not explored.
  role_.addMap(MapData(region2(Value::list({dungeon(3, 1, 0)}))));
  // Requirements are separated by commas. Level 12 passes "3 10", but dungeon 3 has 0 of 3 stages
  // passed, so "4 2" fails and with it the whole. The text still names both parts, including the
  // one that is met.
  const ConditionResult both = role_.mapInCondition("3 10,4 2");
  EXPECT_FALSE(both.met);
  EXPECT_EQ(both.text, text("REQ") + "：" + text("ROLE_LEVEL") + "10," +
                           tables().maps().region(2)->name + text("MAP_TANSUO") + "100%");
  // The level bound is inclusive: 12 meets "3 12" and fails "3 13".
  EXPECT_TRUE(role_.mapInCondition("3 12").met);
  EXPECT_FALSE(role_.mapInCondition("3 13").met);
}

TEST_F(RoleStateTest, EachRequirementKindTestsItsOwnThing) {
  role_.addItem(Item(1001, 1));
  // An item held with amount 0 stays in the bag but must not satisfy a requirement.
  role_.addItem(Item(1011, 0));
  role_.addHero(std::make_shared<Hero>(role_, Value{{"hero_id", 4}, {"level", 1}}));
  // Dungeon 3 is fully won, dungeon 4 is not open, and point 7 is open but is no dungeon.
  role_.addMap(MapData(
      region2(Value::list({dungeon(3, 3, 1), dungeon(4, 0, 0),
                           Value{{"map_id", 7}, {"catalog", 2}, {"type", 11}, {"open", 1}}}))));
  const std::string dungeon3 = tables().maps().point(2, 3)->name;
  // The first word of a condition is its kind and the rest are ids: "5 2 3" asks for point 3 of
  // region 2. Kind 6 takes its name from the tables, so "6 3 3" is named although region 3 was
  // never added to the role.
  struct Case {
    const char* condition;
    bool met;
    std::string text;
  } cases[] = {
      {"1 1001", true, tables().items().item(1001)->name},
      {"1 1011", false, tables().items().item(1011)->name},
      {"2 4", true, heroes()->hero(4)->getName()},
      {"2 5", false, heroes()->hero(5)->getName()},
      {"5 2 3", true, text("MAP_STRONGHOLD") + dungeon3},
      {"5 2 4", false, text("MAP_STRONGHOLD") + tables().maps().point(2, 4)->name},
      {"5 2 44", false, ""},  // a point the player does not know is not named
      {"6 2 7", true, text("MAP_STRONGHOLD") + "<" + tables().maps().point(2, 7)->name + ">"},
      {"6 2 4", false, text("MAP_STRONGHOLD") + "<" + tables().maps().point(2, 4)->name + ">"},
      {"6 3 3", false, text("MAP_STRONGHOLD") + "<" + tables().maps().point(3, 3)->name + ">"},
      {"9 1", true, ""},  // an unknown kind asks nothing
  };
  for (const Case& c : cases) {
    const ConditionResult result = role_.mapInCondition(c.condition);
    EXPECT_EQ(result.met, c.met) << c.condition;
    // The prefix is there even when the requirement has no name to show.
    EXPECT_EQ(result.text, text("REQ") + "：" + c.text) << c.condition;
  }
}

TEST_F(RoleStateTest, VipLevelIsTheLastRowTheExperienceReaches) {
  // Thresholds are inclusive: 9 gives level 0 and 10 gives level 1. Experience far beyond the last
  // row stays at its level, 15.
  struct Case {
    int64_t exp;
    int64_t level;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {299, 2}, {300, 3}, {150000, 15}, {999999, 15}};
  for (const Case& c : cases) {
    role_.setVipExp(c.exp);
    EXPECT_EQ(role_.getVip(), c.level) << c.exp;
  }
  // Without a row below it the level stays.
  role_.setVip(4);
  // With the tables gone no row can match. One point would give level 0 by the real table, so a
  // level of 4 shows that it was left alone.
  role_.useData(std::make_shared<GameData>());
  role_.setVipExp(1);
  EXPECT_EQ(role_.getVip(), 4);
}

TEST_F(RoleStateTest, LineUpsAreSixIdsAndAPositionBelongsToOneHero) {
  // A line-up that was never set reads as six zeros, not as an empty text.
  EXPECT_EQ(role_.getTroopByIdx(3), "0 0 0 0 0 0");
  role_.setTroop(1, "4 0 0 0 0 0");
  role_.setTroop(2, "0 5 0 0 0 0");
  // Setting a line-up again replaces it whole. Hero 5 may stand in two line-ups at once.
  role_.setTroop(1, "4 5 0 0 0 0");
  EXPECT_EQ(role_.getTroopByIdx(1), "4 5 0 0 0 0");
  EXPECT_EQ(role_.getTroopByIdx(3), "0 0 0 0 0 0");

  auto first = std::make_shared<Hero>(role_, Value{{"hero_id", 4}, {"level", 3}});
  auto second = std::make_shared<Hero>(role_, Value{{"hero_id", 5}, {"level", 7}});
  role_.addHero(first);
  role_.addHero(second);
  // A second hero with the same hero_id is refused, and addHero reports that with false.
  EXPECT_FALSE(role_.addHero(std::make_shared<Hero>(role_, Value{{"hero_id", 4}})));
  first->setTroop(2);
  // Taking position 2 pushes the earlier holder out, back to position 0.
  second->setTroop(2);
  EXPECT_EQ(first->getTroop(), 0);
  EXPECT_EQ(role_.getHeroByTroopIdx(2), second.get());
  role_.sortHeros();
  // Hero 5 at level 7 moves ahead of hero 4 at level 3, although it was added later.
  EXPECT_EQ(role_.getHeros().front()->getHeroId(), 5);
  role_.removeHeroTroop();
  EXPECT_EQ(role_.getHeroByTroopIdx(2), nullptr);
}

TEST_F(RoleStateTest, ActivityRecordsAreFoundByCatalogAndAddedOnce) {
  EXPECT_EQ(role_.getActivityRewardByCatalog(2), nullptr);
  role_.addActivityReward({{"catalog", "2"}, {"sort", 1}});
  // The catalog is compared as a number, so 2 matches the earlier "2" and this record is dropped.
  // The first one stays, with sort 1.
  role_.addActivityReward({{"catalog", 2}, {"sort", 5}});
  ASSERT_NE(role_.getActivityRewardByCatalog(2), nullptr);
  EXPECT_EQ((*role_.getActivityRewardByCatalog(2))["sort"].integer(), 1);
  EXPECT_EQ(role_.attached("activity_reward_info").size(), 1u);
}

TEST_F(RoleStateTest, SigningOutLeavesNothingOfTheRole) {
  // The values are non-zero, so anything that survives clearData shows in the checks below; 300
  // VIP experience, for instance, means level 3.
  role_.init({{"guid", 9}, {"char_name", "阿岚"}, {"gold", 5}, {"vip_exp", 300}, {"nav", 3}});
  role_.addItem(Item(1001, 2));
  role_.addMap(MapData(region2(Value::list())));
  role_.setTroop(1, "4 0 0 0 0 0");
  role_.attach("inn", {{"inn_gold", 1}});
  role_.clearData();
  EXPECT_EQ(role_.getGUID(), 0);
  EXPECT_EQ(role_.getCharName(), "");
  EXPECT_EQ(role_.getVip(), 0);
  EXPECT_EQ(role_.getNav(), 0);
  EXPECT_TRUE(role_.getItems().empty());
  EXPECT_TRUE(role_.getMapList().empty());
  EXPECT_EQ(role_.getTroopByIdx(1), "0 0 0 0 0 0");
  EXPECT_FALSE(role_.attached("inn").present());
}

TEST_F(RoleStateTest, AnAccountTakesItsRealmOnlyWhenTheReplyNamesOne) {
  Account account;
  account.init(
      {{"sig_uid", "u7"},
       {"username", "amy"},
       {"token", "t"},
       {"auth_key", "k"},
       {"realm", {{"id", 3}, {"name", "落日峡谷"}, {"ip", "127.0.0.1:1"}, {"code", "3"}}}});
  ASSERT_TRUE(account.getRealm().has_value());
  EXPECT_EQ(account.getRealm()->code, "3");
  account.setPlatformData({{"openid", "x"}});
  // The second sign-in names no realm, so the one from the first must disappear instead of being
  // carried over to another user.
  account.init({{"sig_uid", "u8"}, {"username", "bo"}});
  EXPECT_EQ(account.getSigUid(), "u8");
  EXPECT_FALSE(account.getRealm().has_value());
  EXPECT_EQ(account.platformData()["openid"].text(), "x");  // a sign-in keeps the platform's data
}

}  // namespace
}  // namespace hm
