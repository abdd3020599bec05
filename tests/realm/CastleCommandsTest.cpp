// Castles: the list of every region's castle held by the realm's players, an attack with a
// line-up the castle allows decided against the holder, and refusals that change nothing.
#include "realm/FamilyFixture.h"

#include "realm/CommandContext.h"
#include "realm/Store.h"

namespace hm::realm::test {

namespace {

// Adds nothing to FamilyTest; the derived name only groups these tests in a suite of their own,
// and the realm, clock, roles and request helpers are inherited.
class CastleCommandsTest : public FamilyTest {};

TEST_F(CastleCommandsTest, CastlesAreHeldAndAnAttackIsDecidedAgainstTheHolder) {
  const Player player = veteran();  // level 25, heroes 1, 2, 3 and 5
  const Value list = ok(player, "castle.castle_list")["list"];
  ASSERT_EQ(list.size(), 8u) << "one castle for every region that has a castle point";
  EXPECT_EQ(list[0]["catalog"].integer(), 4);
  EXPECT_GT(list[0]["playerguid"].integer(), 0);
  EXPECT_EQ(list[0]["time"].integer(), 1);
  EXPECT_EQ(ok(player, "castle.castle_player")["list"].size(), 8u);

  // Read before the four refusals and compared after them, so a fee taken by a refused attack
  // would show.
  const int64_t gold = roleNumber(player, "gold");
  refused(player, "castle.castle_battle", {{"castle_id", 1}, {"troop_str", "1 4 0 0 0 0"}},
          Refusal::BadTroop);  // hero 4 is not owned
  // The line-up has six places holding hero ids, with 0 for an empty one. Here hero 1 stands in
  // two places, which is refused although the hero is owned.
  refused(player, "castle.castle_battle", {{"castle_id", 1}, {"troop_str", "1 1 0 0 0 0"}},
          Refusal::BadTroop);
  refused(player, "castle.castle_leave", {{"castle_id", 1}}, Refusal::NotYourCastle);
  refused(player, "castle.castle_info", {{"castle_id", 99}}, Refusal::UnknownCastle);
  EXPECT_EQ(roleNumber(player, "gold"), gold);

  const Value attack =
      ok(player, "castle.castle_battle", {{"castle_id", 1}, {"troop_str", "1 2 3 0 0 0"}});
  EXPECT_FALSE(attack["attacks"]["list"][0]["list"].empty());
  EXPECT_EQ(attack["dec_gold"].integer(), list[0]["fee"].integer());
  // The fight may go either way, so the test accepts both results and ties them to the state: the
  // player is the holder exactly when the fight was won. The fee is charged in both cases.
  const bool won = attack["result"]["win"].integer() == 1;
  EXPECT_EQ(attack["info"]["playerguid"].integer() == player.guid, won);
  if (won) {
    const Value left = ok(player, "castle.castle_leave", {{"castle_id", 1}});
    EXPECT_EQ(left["info"]["playerguid"].integer(), 0);
    EXPECT_EQ(left["dec_stone"].integer(), 50);
  }
}

TEST_F(CastleCommandsTest, TheVipCapTheHeroRequirementsAndAHoldingThatRanOut) {
  const Player player = veteran();
  setRoleNumber(player, "vip_exp", 0);  // VIP 0 holds one castle at a time
  const Value list = ok(player, "castle.castle_list")["list"];
  // Writing the holding straight into the store fills the cap without depending on a fight. The
  // start time is now, so the holding is still running, and amount = 1 marks one payout as already
  // made.
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE castles SET holder = ?, start_time = ?, amount = 1 WHERE id = 2")
        .with(player.guid, clock_.nowSeconds())
        .run();
  });
  const int64_t gold = roleNumber(player, "gold");
  refused(player, "castle.castle_battle", {{"castle_id", 1}, {"troop_str", "1 2 3 0 0 0"}},
          Refusal::CastleCapReached);
  // With the cap still reached, the same attack would keep its earlier refusal. Raising the VIP
  // lets it get as far as the hero check, where level 45 exceeds the 30 in the castle's condition.
  setRoleNumber(player, "vip_exp", 10000);
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE heroes SET level = 45 WHERE guid = ? AND hero_id = 1")
        .with(player.guid)
        .run();
  });
  EXPECT_EQ(list[0]["condition"].text(), "1 30");
  refused(player, "castle.castle_battle", {{"castle_id", 1}, {"troop_str", "1 2 3 0 0 0"}},
          Refusal::BadTroop);  // hero 1 stands above the castle's level cap
  EXPECT_EQ(roleNumber(player, "gold"), gold);

  // The holding of castle 2 runs out unseen; its payouts still reach the holder.
  clock_.advanceSeconds(86400 + 60);
  Player later = signIn("veteran");
  enterRealm(later);
  const Value after = ok(later, "castle.castle_list");
  EXPECT_NE(after["list"][1]["playerguid"].integer(), player.guid) << "back to the realm's players";
  // The payout grows with the region's catalog: a catalog of 5 would give 400 * (10 + 25) = 14000
  // gold a payout, and 112000 for the eight still owed. Castle 2 is list[1] because the list
  // counts from 0.
  const int64_t perPayout = 400 * (10 + 5 * list[1]["catalog"].integer());
  EXPECT_EQ(after["inc_gold"].integer(), 8 * perPayout) << "nine payouts, one paid before";
  EXPECT_FALSE(ok(later, "castle.castle_list")["inc_gold"].present()) << "paid once";
}

}  // namespace

}  // namespace hm::realm::test
