// The quest service against the real realm: the record loads at sign-in, daily reports are
// sent only while they count, and claims pay or are refused without a change.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/hub/QuestProxy.h"

namespace hm::test {
namespace {

class QuestProxyTest : public ServiceTest {
 protected:
  std::string mainQuest() const { return role().attached("quest_data")["main_quest"].text(); }
};

TEST_F(QuestProxyTest, DailyReportsCountOnlyWhileTheQuestIsOpen) {
  signInAndLoad();
  EXPECT_EQ(role().attached("quest_data")["daily_quest"].text(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  auto quests = service<QuestProxy>();
  auto updated = record<QuestDailyUpdateSuccess>(*quests);
  auto badges = record<TipsEvent>(role());

  quests->updateDaily(DailyQuest::Dungeon, 4);
  answer();
  EXPECT_EQ(updated->size(), 1u);
  EXPECT_EQ(quests->dailyCount(1), 4);
  EXPECT_EQ(badges->last().data["idx"].integer(), 2);
  EXPECT_EQ(badges->last().data["bOk"].integer(), 0) << "four of ten is not yet done";

  quests->updateDaily(DailyQuest::Dungeon, 6);
  answer();
  EXPECT_EQ(quests->dailyCount(1), 10);
  EXPECT_EQ(badges->last().data["bOk"].integer(), 1) << "the reward waits";

  // Done: a further report is not even sent.
  quests->updateDaily(DailyQuest::Dungeon, 1);
  answer();
  EXPECT_EQ(updated->size(), 2u);
}

TEST_F(QuestProxyTest, AMainStepPaysOnceItsRuleIsMetAndARefusalChangesNothing) {
  signInAndLoad();
  auto quests = service<QuestProxy>();
  auto completed = record<QuestCompleteSuccess>(*quests);
  const int64_t stone = role().getStone();

  quests->main_get(2, 1);  // team level 5, long reached
  answer();
  EXPECT_EQ(completed->size(), 1u);
  EXPECT_NE(screen("GetItemsListView"), nullptr);
  EXPECT_EQ(mainQuest(), "0 1 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(role().getStone(), stone + 25);

  quests->main_get(1, 1);  // region 1 explored: not yet
  EXPECT_EQ(takeTip(), "任务尚未完成");
  EXPECT_EQ(completed->size(), 1u);
  EXPECT_EQ(mainQuest(), "0 1 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(role().getStone(), stone + 25);
  EXPECT_EQ(stored("stone"), stone + 25);
}

}  // namespace
}  // namespace hm::test
