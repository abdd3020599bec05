// The society service against the real realm: the sign-in load puts the prestige record and
// the captains on the role, a captain goes on an offered mission, a busy one is refused
// without a change, and a robbery from the heartbeat takes its lost items and resets the index.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/social/AssociationProxy.h"
#include "base/Strings.h"

namespace hm::test {
namespace {

class AssociationProxyTest : public ServiceTest {};

TEST_F(AssociationProxyTest, AHiredCaptainGoesOnAMissionAndABusyOneIsRefused) {
  signInAndLoad();
  EXPECT_TRUE(role().attached("prestige_obj").has("robot_times"));
  EXPECT_TRUE(role().attached("captain").isList());
  EXPECT_EQ(splitWords(role().getAssociation()).size(), 4u) << "the missions on offer";

  auto society = service<AssociationProxy>(true);
  auto hired = record<AssociationAddCaptainSuccess>(*society);
  auto sent = record<AssociationQuestSuccess>(*society);
  society->add();
  answer();
  ASSERT_EQ(hired->size(), 1u);
  // The society screen puts the new captain in the list.
  Value captains = role().attached("captain");
  captains.push(hired->last().retval["captain"]);
  role().attach("captain", captains);

  const int mission = static_cast<int>(toInteger(splitWords(role().getAssociation())[0]));
  society->go(1, mission);
  answer();
  ASSERT_EQ(sent->size(), 1u);
  const Value& captain = role().attached("captain")[0];
  EXPECT_EQ(captain["quest_id"].integer(), mission);
  EXPECT_GT(captain["stamp"].integer(), 0);
  EXPECT_EQ(splitWords(role().getAssociation()).size(), 4u) << "a new offer in its place";

  const int other = static_cast<int>(toInteger(splitWords(role().getAssociation())[0]));
  society->go(1, other);
  EXPECT_EQ(takeTip(), "队长正在执行任务");
  EXPECT_EQ(sent->size(), 1u);
  EXPECT_EQ(role().attached("captain")[0]["quest_id"].integer(), mission);
}

TEST_F(AssociationProxyTest, ARobberyTakesItsLostItemsAndResetsTheIndex) {
  signInAndLoad();
  auto& society = app().sharedProxy<AssociationProxy>();
  society.addRobIdx(std::nullopt, 1);
  EXPECT_EQ(society.getIndex(), 0) << "nobody robs in the beginners' region";
  society.addRobIdx(std::nullopt, 5);
  society.addRobIdx(3, 2);
  EXPECT_EQ(society.getIndex(), 4);

  const int64_t robbed = role().attached("prestige_obj")["robot_times"].integer();
  const int64_t potions = role().itemAmount(1001);
  society.writeLog(Value{{"code", "x1"}, {"char_name", "劫匪"}, {"d_loot", "1001 3,5002,4004 2"}});
  EXPECT_EQ(role().itemAmount(1001), potions - 3);
  EXPECT_EQ(role().itemAmount(4004), 0) << "an item not owned changes nothing";
  EXPECT_EQ(society.getIndex(), 0);
  EXPECT_EQ(role().attached("prestige_obj")["robot_times"].integer(), robbed + 1);

  auto told = record<HeartLogSuccess>(society);
  society.readLog();
  society.readLog();
  ASSERT_EQ(told->size(), 2u) << "repeated until the map takes it";
  EXPECT_EQ(told->last().retval["char_name"].text(), "劫匪");
}

}  // namespace
}  // namespace hm::test
