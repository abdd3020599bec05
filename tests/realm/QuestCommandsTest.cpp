// The quest record: daily reports up to each quest's count, daily claims (counted, meals,
// refusals), and main-quest steps claimed in order once the role's state meets their rule.
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

class QuestCommandsTest : public FamilyTest {
 protected:
  std::string dailyCounts(const Player& player) {
    return ok(player, "quest.getInfo")["info"]["daily_quest"].text();
  }
};

TEST_F(QuestCommandsTest, ReportsCountUpToTheQuestsNeedFromItsLevelOn) {
  const Player veteran = this->veteran();
  EXPECT_EQ(ok(veteran, "quest.update_daily", {{"id", 1}, {"amount", 3}})["daily_quest"].text(),
            "3 0 0 0 0 0 0 0 0 0 0 0 0 0");
  ok(veteran, "quest.update_daily", {{"id", 1}, {"amount", 50}});
  EXPECT_EQ(dailyCounts(veteran), "10 0 0 0 0 0 0 0 0 0 0 0 0 0") << "quest 1 asks for ten";

  const Player newcomer = newRole("bo", "新芽");  // level 1; quest 1 counts from level 5
  refused(newcomer, "quest.update_daily", {{"id", 1}, {"amount", 1}}, Refusal::LevelTooLow);
  EXPECT_EQ(dailyCounts(newcomer), "0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  refused(newcomer, "quest.update_daily", {{"id", 99}, {"amount", 1}}, Refusal::UnknownQuest);
}

TEST_F(QuestCommandsTest, ADoneDailyQuestPaysOnceAndAnUnfinishedOneNothing) {
  const Player player = veteran();
  ok(player, "quest.update_daily", {{"id", 1}, {"amount", 10}});
  const int64_t crystals = itemAmount(player, 5031);

  const Value claim = ok(player, "quest.complete_daily", {{"id", 1}});
  EXPECT_EQ(claim["daily_complete"].text(), "10000000000000");
  EXPECT_EQ(claim["role_exp_ret"]["add_exp"].integer(), 120);
  EXPECT_EQ(itemAmount(player, 5031), crystals + 3);

  refused(player, "quest.complete_daily", {{"id", 1}}, Refusal::NothingToClaim);
  const int64_t exp = roleNumber(player, "exp");
  refused(player, "quest.complete_daily", {{"id", 4}}, Refusal::QuestNotReady);
  EXPECT_EQ(roleNumber(player, "exp"), exp);
  EXPECT_EQ(ok(player, "quest.getInfo")["info"]["daily_complete"].text(), "10000000000000");
}

TEST_F(QuestCommandsTest, AMealGivesActionPointsOnlyInsideItsHours) {
  const int64_t midnight = clock_.localMidnight(clock_.nowSeconds()) + int64_t{24} * 3600;
  clock_.setNowMilliseconds((midnight + int64_t{13} * 3600) * 1000);  // 13:00, lunch
  const Player player = veteran();
  const int64_t points = roleNumber(player, "action_point");
  const Value lunch = ok(player, "quest.complete_daily", {{"id", 9}});
  EXPECT_EQ(lunch["action_point"].integer(), points + 120);
  EXPECT_EQ(roleNumber(player, "action_point"), points + 120);

  // Supper is served from six.
  refused(player, "quest.complete_daily", {{"id", 10}}, Refusal::QuestNotReady);
  EXPECT_EQ(roleNumber(player, "action_point"), points + 120);
}

TEST_F(QuestCommandsTest, MainStepsAreClaimedInOrderOnceTheirRuleIsMet) {
  const Player player = veteran();  // team level 25
  const int64_t stone = roleNumber(player, "stone");
  // Step 1 comes first.
  refused(player, "quest.main_get", {{"catalog", 2}, {"index", 2}}, Refusal::QuestNotReady);

  const Value first = ok(player, "quest.main_get", {{"catalog", 2}, {"index", 1}});
  EXPECT_EQ(first["main_quest"].text(), "0 1 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(first["inc_stone"].integer(), 25);
  EXPECT_EQ(roleNumber(player, "stone"), stone + 25);
  refused(player, "quest.main_get", {{"catalog", 2}, {"index", 1}}, Refusal::NothingToClaim);

  // Chain 1 asks for region 1 explored, which the veteran has never entered.
  refused(player, "quest.main_get", {{"catalog", 1}, {"index", 1}}, Refusal::QuestNotReady);
  EXPECT_EQ(roleNumber(player, "stone"), stone + 25);
  EXPECT_EQ(ok(player, "quest.getInfo")["info"]["main_quest"].text(), "0 1 0 0 0 0 0 0 0 0 0");
}

// "拥有1名进阶到1阶的英雄" asks for a hero staged up once: a new lord's party, all at the
// stage every hero starts at, does not meet it yet.
TEST_F(QuestCommandsTest, TheFirstStagingStepWaitsForAHeroStagedUp) {
  const Player player = newRole();
  ASSERT_GT(count(player, "SELECT COUNT(*) FROM heroes WHERE guid = ?"), 0);
  refused(player, "quest.main_get", {{"catalog", 6}, {"index", 1}}, Refusal::QuestNotReady);
  realm().transact([&](CommandContext& context) {
    context.store
        .prepare(
            "UPDATE heroes SET stage = stage + 1 WHERE guid = ? AND hero_id = "
            "(SELECT MIN(hero_id) FROM heroes WHERE guid = ?)")
        .with(player.guid, player.guid)
        .run();
  });
  ok(player, "quest.main_get", {{"catalog", 6}, {"index", 1}});
}

}  // namespace

}  // namespace hm::realm::test
