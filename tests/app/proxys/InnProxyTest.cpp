// The inn service against the real realm: the record loads at sign-in, a free draw replaces
// it and lowers the badge, a paid draw reports the daily quest, and a draw the purse cannot
// pay changes nothing.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/heroes/InnProxy.h"

namespace hm::test {
namespace {

class InnProxyTest : public ServiceTest {};

TEST_F(InnProxyTest, AFreeDrawReplacesTheRecordAndRaisesTheBadgeByTheRule) {
  signInAndLoad();
  auto inn = service<InnProxy>();
  const InnRecord loaded = inn->record();
  EXPECT_EQ(loaded.goldFree, 5);
  EXPECT_EQ(loaded.stoneFree, 1);

  auto free = record<InnFreeSuccess>(*inn);
  auto badges = record<TipsEvent>(role());
  inn->twisted_free(InnDraw::Stone);
  answer();
  ASSERT_EQ(free->size(), 1u);
  EXPECT_FALSE(free->last().retval["item_list"].empty()) << "the popup has gains to show";
  EXPECT_EQ(inn->record().stoneFree, 0);
  EXPECT_EQ(inn->record().goldFree, 5);
  ASSERT_FALSE(badges->empty());
  EXPECT_EQ(badges->events.front().data["idx"].integer(), 1);
  EXPECT_EQ(badges->events.front().data["bOk"].integer(), 1) << "free gold draws are left";
}

TEST_F(InnProxyTest, APaidDrawCountsForTheDailyQuestAndAnUnpaidOneChangesNothing) {
  signInAndLoad();
  auto inn = service<InnProxy>();
  auto drawn = record<InnSuccess>(*inn);
  const int64_t gold = role().getGold();

  inn->twisted(InnDraw::Gold, 10);
  answer();
  ASSERT_EQ(drawn->size(), 1u);
  EXPECT_EQ(role().getGold(), gold - 90000 + drawn->last().retval["inc_gold"].integer());
  EXPECT_EQ(role().attached("quest_data")["daily_quest"].text().substr(0, 14), "0 0 0 0 0 0 3 ")
      << "ten draws, of which the daily quest needs three";

  const int64_t stone = role().getStone();
  inn->twisted(InnDraw::Stone, 10);  // 2590 diamonds, more than the veteran holds
  EXPECT_EQ(takeTip(), "钻石不足");
  EXPECT_EQ(drawn->size(), 1u);
  EXPECT_EQ(role().getStone(), stone);
  EXPECT_EQ(stored("stone"), stone);
}

}  // namespace
}  // namespace hm::test
