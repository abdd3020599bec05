// Friends: an application sent, seen and agreed to makes two friends; a refusal, a removal
// and the realm's bots, who accept at once and ask a newcomer once; and applications that
// cannot be.
#include <string>

#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

// There is no shared player here: each test creates its roles, because most of them need two
// sides.
class FriendCommandsTest : public FamilyTest {
 protected:
  // The application of the player of that name among those the role received.
  Value applicationFrom(const Player& player, const std::string& name) {
    // The list is held in a local so that its rows outlive the loop; the matching row is returned
    // by value. An absent Value means no such application, which callers test with present().
    const Value list = ok(player, "friend.getApply")["list"];
    for (const Value& row : list.items()) {
      if (row["char_name"].text() == name) return row;
    }
    return Value();
  }
};

TEST_F(FriendCommandsTest, TwoBotsAskANewcomerOnce) {
  const Player amy = newRole("amy", "晨风");
  const Value asked = ok(amy, "friend.getApply")["list"];
  ASSERT_EQ(asked.size(), 2u);
  // One application is agreed to and the other refused, so both ways of settling one are covered.
  // The ids come from the list read at the start, which stays usable after the first is settled.
  const Value agreed = ok(amy, "friend.solveApply", {{"id", asked[0]["id"]}, {"result", 1}});
  EXPECT_EQ(ok(amy, "friend.getList")["list"][0]["d_playerguid"].integer(),
            agreed["player"]["d_playerguid"].integer());
  ok(amy, "friend.solveApply", {{"id", asked[1]["id"]}, {"result", 0}});
  EXPECT_EQ(ok(amy, "friend.getApply")["list"].size(), 0u) << "the bots ask only once";
}

TEST_F(FriendCommandsTest, AnAgreedApplicationMakesFriendsBothWays) {
  const Player amy = newRole("amy", "晨风");
  const Player bo = newRole("bo", "新芽");
  const Value found = ok(amy, "friend.search", {{"condition", "新芽"}})["list"];
  // The name finds exactly one player, and the check also guards the indexing of found[0] below.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["guid"].integer(), bo.guid);
  EXPECT_EQ(found[0]["char_name"].text(), "新芽");

  EXPECT_EQ(ok(amy, "friend.sendApply", {{"d_guid", bo.guid}})["d_guid"].integer(), bo.guid);
  // Amy applied, so the application is listed for bo, and it is bo who settles it by its id.
  const Value application = applicationFrom(bo, "晨风");
  ASSERT_TRUE(application.present());

  const Value agreed = ok(bo, "friend.solveApply", {{"id", application["id"]}, {"result", 1}});
  // The reply names the other side: bo agrees and is given amy.
  EXPECT_EQ(agreed["player"]["d_playerguid"].integer(), amy.guid);
  EXPECT_EQ(ok(amy, "friend.getList")["list"][0]["d_playerguid"].integer(), bo.guid);
  EXPECT_EQ(ok(bo, "friend.getList")["list"][0]["d_playerguid"].integer(), amy.guid);
  EXPECT_FALSE(applicationFrom(bo, "晨风").present());

  refused(amy, "friend.sendApply", {{"d_guid", bo.guid}}, Refusal::AlreadyFriends);
  // Agreeing used the application up, so the same id is unknown the second time.
  refused(bo, "friend.solveApply", {{"id", application["id"]}, {"result", 1}},
          Refusal::UnknownApplication);

  // One side's removal ends the friendship for both, and a repeat by amy finds nothing to remove.
  EXPECT_EQ(ok(amy, "friend.delete", {{"d_guid", bo.guid}})["d_guid"].integer(), bo.guid);
  EXPECT_EQ(ok(bo, "friend.getList")["list"].size(), 0u) << "gone from both lists";
  refused(amy, "friend.delete", {{"d_guid", bo.guid}}, Refusal::NotAFriend);
}

TEST_F(FriendCommandsTest, ARefusedApplicationLeavesNoFriendshipAndBotsAcceptAtOnce) {
  const Player amy = newRole("amy", "晨风");
  const Player bo = newRole("bo", "新芽");
  // The direction is reversed from the test above: bo applies and amy refuses.
  ok(bo, "friend.sendApply", {{"d_guid", amy.guid}});
  const int64_t id = applicationFrom(amy, "新芽")["id"].integer();
  ok(amy, "friend.solveApply", {{"id", id}, {"result", 0}});
  EXPECT_EQ(ok(amy, "friend.getList")["list"].size(), 0u);
  EXPECT_FALSE(applicationFrom(amy, "新芽").present());

  const Value strangers = ok(amy, "friend.search")["list"];
  // A search without a condition offers ten players.
  ASSERT_EQ(strangers.size(), 10u);
  int64_t bot = 0;
  for (const Value& row : strangers.items()) {
    // Bo may be among those offered and would not accept at once, so bo is skipped; the last other
    // guid is kept.
    if (row["guid"].integer() != bo.guid) bot = row["guid"].integer();
  }
  ok(amy, "friend.sendApply", {{"d_guid", bot}});
  // No solveApply was needed: the bot is a friend straight after the application.
  EXPECT_EQ(ok(amy, "friend.getList")["list"][0]["d_playerguid"].integer(), bot);
  // A player without heroes has nobody to fight with.
  realm().transact([&](CommandContext& context) {
    context.store.prepare("DELETE FROM troops WHERE guid = ?").with(amy.guid).run();
    context.store.prepare("DELETE FROM heroes WHERE guid = ?").with(amy.guid).run();
  });
  // The bot is a friend, so the missing line-up is what refuses this fight. Bo is no friend and
  // amy's line-up is just as empty, yet the answer is NotAFriend: friendship is checked first.
  refused(amy, "friend.battle", {{"d_guid", bot}}, Refusal::TroopIsEmpty);
  refused(amy, "friend.battle", {{"d_guid", bo.guid}}, Refusal::NotAFriend);

  // Applying to oneself gets the same answer as applying to a guid nobody has.
  refused(amy, "friend.sendApply", {{"d_guid", amy.guid}}, Refusal::UnknownPlayer);
  refused(amy, "friend.sendApply", {{"d_guid", 42}}, Refusal::UnknownPlayer);
  // The one friend is still the bot, so the refusals added and removed nobody.
  EXPECT_EQ(ok(amy, "friend.getList")["list"].size(), 1u);
}

TEST_F(FriendCommandsTest, AFriendlyFightIsDecidedAndRecordedForTheReplay) {
  const Player player = veteran();
  const Value strangers = ok(player, "friend.search")["list"];
  const int64_t bot = strangers[0]["guid"].integer();
  // A fight needs a friend, and the bot becomes one at once.
  ok(player, "friend.sendApply", {{"d_guid", bot}});
  const int64_t gold = roleNumber(player, "gold");
  const Value fight = ok(player, "friend.battle", {{"d_guid", bot}});
  // Stops the test if no unit is recorded, since the next line indexes the first one.
  ASSERT_GE(fight["attacks"]["list"][0]["list"].size(), 1u);
  EXPECT_TRUE(fight["attacks"]["list"][0]["list"][0]["routes"]["data"].isList())
      << "every unit carries its recorded route";
  EXPECT_TRUE(fight["result"]["win"].isNumeric());
  EXPECT_EQ(roleNumber(player, "gold"), gold) << "a friendly fight wins nothing";
}

}  // namespace

}  // namespace hm::realm::test
