// Selling and using the items of the bag on the realm.
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

// Plays the bag of a veteran, signed in afresh for each test. Each test notes gold, action points
// or stock first, sends items.sell or items.use_item, and then compares the stored numbers with
// the noted ones plus the expected gain. Refusals come after a success on purpose: the checks that
// follow them show that the earlier result still stands.
class ItemUseCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = veteran(); }

  // Binds the fixture's giveItem to this test's player, so the tests name just the item and the
  // amount.
  void give(int64_t itemId, int64_t amount) { giveItem(player_, itemId, amount); }

  Player player_;
};

TEST_F(ItemUseCommandsTest, SellingAWholeStackPaysItsPriceAndEmptiesIt) {
  // The veteran holds 40 refine stones at 20 gold each.
  const int64_t gold = roleNumber(player_, "gold");
  const Value sold = ok(player_, "items.sell", {{"id", 2001}, {"amount", 40}});
  EXPECT_EQ(sold["inc_gold"].integer(), 800);
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 800);
  EXPECT_EQ(itemAmount(player_, 2001), 0);

  // The whole stack went in the sale above, so even a single stone is too many.
  refused(player_, "items.sell", {{"id", 2001}, {"amount", 1}}, Refusal::NotEnoughItems);
  // Zero and negative amounts get the same refusal as a stack too small, not one of their own.
  refused(player_, "items.sell", {{"id", 1011}, {"amount", 0}}, Refusal::NotEnoughItems);
  refused(player_, "items.sell", {{"id", 1011}, {"amount", -5}}, Refusal::NotEnoughItems);
  refused(player_, "items.sell", {{"id", 5021}, {"amount", 1}}, Refusal::NotForSale);
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 800);
}

TEST_F(ItemUseCommandsTest, BoxesPayTheirContentsOncePerBox) {
  give(5001, 5);
  const int64_t gold = roleNumber(player_, "gold");
  const int64_t potions = itemAmount(player_, 5021);
  // Each box holds 5000 gold and 2 potions, so three bring 15000 and 6. Of the 5 boxes given, 2
  // stay.
  const Value used = ok(player_, "items.use_item", {{"id", 5001}, {"amount", 3}});
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 15000);
  EXPECT_EQ(itemAmount(player_, 5021), potions + 6);
  EXPECT_EQ(itemAmount(player_, 5001), 2);
  EXPECT_FALSE(used["inc_item"].text().empty());
  EXPECT_FALSE(used["dec_item"].text().empty());
  // Three are asked for and 2 are left: nothing is opened, not even the two.
  refused(player_, "items.use_item", {{"id", 5001}, {"amount", 3}}, Refusal::NotEnoughItems);
  give(5001, 30);
  // The bag now holds 2 + 30 = 32 boxes, so stock is not the reason here: 21 are too many for one
  // call, and the refusal carries the same name.
  refused(player_, "items.use_item", {{"id", 5001}, {"amount", 21}}, Refusal::NotEnoughItems);
  EXPECT_EQ(itemAmount(player_, 5001), 32);
}

TEST_F(ItemUseCommandsTest, FoodIsEatenOneAtATimeForActionPoints) {
  give(5031, 3);
  const int64_t points = roleNumber(player_, "action_point");
  const Value eaten = ok(player_, "items.use_item", {{"id", 5031}, {"amount", 1}});
  EXPECT_EQ(eaten["action_point"].integer(), points + 20);
  EXPECT_EQ(roleNumber(player_, "action_point"), points + 20);
  refused(player_, "items.use_item", {{"id", 5031}, {"amount", 2}}, Refusal::NotEnoughItems);
  // Experience potions are used on the hero screen, not from the bag.
  give(5021, 1);
  refused(player_, "items.use_item", {{"id", 5021}, {"amount", 1}}, Refusal::NotUsable);
  // The veteran does hold refine stones, so this refusal is about the kind of item, not its count.
  refused(player_, "items.use_item", {{"id", 2001}, {"amount", 1}}, Refusal::NotUsable);
  EXPECT_EQ(itemAmount(player_, 5031), 2);
}

}  // namespace

}  // namespace hm::realm::test
