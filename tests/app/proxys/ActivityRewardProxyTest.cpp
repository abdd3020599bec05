// The activity reward service against the real realm: the records and sums load at sign-in,
// a claim creates its record and copies the reply's state, and a refused claim changes no
// record.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/activity/ActivityRewardProxy.h"

namespace hm::test {
namespace {

class ActivityRewardProxyTest : public ServiceTest {};

TEST_F(ActivityRewardProxyTest, AClaimMakesItsRecordAndARefusedOneChangesNothing) {
  signInAndLoad();
  EXPECT_TRUE(role().attached("activity_reward_info").isList());
  EXPECT_EQ(role().attached("money").integer(-1), 0);

  auto rewards = service<ActivityRewardProxy>(true);
  auto levels = record<LevelRewardSuccess>(*rewards);
  auto logins = record<LoginRewardSuccess>(*rewards);
  auto badges = record<TipsEvent>(role());
  rewards->level_reward(1);  // team level 10, long passed
  answer();
  ASSERT_EQ(levels->size(), 1u);
  const Value* level = role().getActivityRewardByCatalog(100);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ((*level)["data"].text(), "100000000000000000");
  EXPECT_NE(screen("GetItemsListView"), nullptr);

  rewards->login_reward();
  answer();
  ASSERT_EQ(logins->size(), 1u);
  EXPECT_EQ((*role().getActivityRewardByCatalog(2))["sort"].integer(), 1);
  ASSERT_FALSE(badges->empty());
  EXPECT_EQ(badges->last().data["idx"].integer(), 7);
  EXPECT_EQ(badges->last().data["bOk"].integer(), 0) << "today's gift is taken";

  rewards->login_reward();  // the same day again
  EXPECT_EQ(takeTip(), "今天已经领取过了，明天再来吧");
  EXPECT_EQ(logins->size(), 1u);
  EXPECT_EQ((*role().getActivityRewardByCatalog(2))["sort"].integer(), 1);
}

TEST_F(ActivityRewardProxyTest, TheRateTheAppClickSendsNothingUnlessTheMarketOpened) {
  signInAndLoad();
  auto rewards = service<ActivityRewardProxy>(true);
  auto clicked = record<FiveStarsClickSuccess>(*rewards);
  EXPECT_FALSE(rewards->activity_five_stars_click()) << "the desktop has no app market";
  answer();
  EXPECT_TRUE(clicked->empty());
  EXPECT_EQ(role().getActivityRewardByCatalog(8), nullptr);
}

}  // namespace
}  // namespace hm::test
