// Castles: the list of every region's castle held by the realm's players, an attack with a
// line-up the castle allows decided against the holder, and refusals that change nothing.
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

class CastleCommandsTest : public FamilyTest {};

TEST_F(CastleCommandsTest, CastlesAreHeldAndAnAttackIsDecidedAgainstTheHolder) {
  const Player player = veteran();  // level 25, heroes 1, 2, 3 and 5
  const Value list = ok(player, "castle.castle_list")["list"];
  ASSERT_EQ(list.size(), 8u) << "one castle for every region that has a castle point";
  EXPECT_EQ(list[0]["catalog"].integer(), 4);
  EXPECT_GT(list[0]["playerguid"].integer(), 0);
  EXPECT_EQ(list[0]["time"].integer(), 1);
  EXPECT_EQ(ok(player, "castle.castle_player")["list"].size(), 8u);

  const int64_t gold = roleNumber(player, "gold");
  refused(player, "castle.castle_battle", {{"castle_id", 1}, {"troop_str", "1 4 0 0 0 0"}},
          Refusal::BadTroop);  // hero 4 is not owned
  refused(player, "castle.castle_battle", {{"castle_id", 1}, {"troop_str", "1 1 0 0 0 0"}},
          Refusal::BadTroop);
  refused(player, "castle.castle_leave", {{"castle_id", 1}}, Refusal::NotYourCastle);
  refused(player, "castle.castle_info", {{"castle_id", 99}}, Refusal::UnknownCastle);
  EXPECT_EQ(roleNumber(player, "gold"), gold);

  const Value attack =
      ok(player, "castle.castle_battle", {{"castle_id", 1}, {"troop_str", "1 2 3 0 0 0"}});
  EXPECT_FALSE(attack["attacks"]["list"][0]["list"].empty());
  EXPECT_EQ(attack["dec_gold"].integer(), list[0]["fee"].integer());
  const bool won = attack["result"]["win"].integer() == 1;
  EXPECT_EQ(attack["info"]["playerguid"].integer() == player.guid, won);
  if (won) {
    const Value left = ok(player, "castle.castle_leave", {{"castle_id", 1}});
    EXPECT_EQ(left["info"]["playerguid"].integer(), 0);
    EXPECT_EQ(left["dec_stone"].integer(), 50);
  }
}

}  // namespace

}  // namespace hm::realm::test
