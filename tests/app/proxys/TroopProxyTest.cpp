// The troop service against the real realm: the saved line-ups load onto the role, a save
// keeps the server's form, a refused save keeps the old line-up, and an opponent's line-up
// arrives hero by hero.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/heroes/TroopProxy.h"
#include "realm/Realm.h"
#include "realm/commands/Bots.h"

namespace hm::test {
namespace {

class TroopProxyTest : public ServiceTest {};

TEST_F(TroopProxyTest, ASaveKeepsTheServersFormAndARefusedOneTheOldLineUp) {
  signInAndLoad();
  EXPECT_EQ(role().getTroopByIdx(1), "1 2 3 5 0 0");
  EXPECT_EQ(role().getTroopByIdx(2), "2 1 3 0 0 0");

  auto troops = service<TroopProxy>();
  auto saved = record<TroopTempSaveSuccess>(*troops);
  troops->saveTempTroop(TroopString::parse("5 3"), 2);
  answer();
  EXPECT_EQ(saved->size(), 1u);
  EXPECT_EQ(role().getTroopByIdx(2), "5 3 0 0 0 0");

  troops->saveTempTroop(TroopString::parse("4 0 0 0 0 0"), 1);  // hero 4 is not owned
  EXPECT_EQ(takeTip(), "阵容中有未拥有或重复的英雄");
  EXPECT_EQ(saved->size(), 1u);
  EXPECT_EQ(role().getTroopByIdx(1), "1 2 3 5 0 0");
}

TEST_F(TroopProxyTest, AnOpponentsLineUpArrivesHeroByHero) {
  signInAndLoad();
  int64_t bot = 0;
  realm().transact([&](realm::CommandContext& context) {
    context.realm = context.content().realmById(1);
    bot = realm::Bots(context).ensure().front();
  });
  auto troops = service<TroopProxy>();
  auto heroes = record<GetTroopHeroSuccess>(*troops);
  troops->getHeroByTroop(bot);
  answer();
  ASSERT_EQ(heroes->size(), 1u);
  ASSERT_EQ(heroes->last().list.size(), 3u);
  EXPECT_GT(heroes->last().list[0].heroId, 0);
  EXPECT_GT(heroes->last().list[0].level, 0);
}

}  // namespace
}  // namespace hm::test
