// Items: a sale pays its price in gold, a chest opens into its contents, food restores action
// points, and what cannot be sold, used or afforded changes nothing.
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

// Each test starts from the same veteran, signed in by SetUp and kept in player_. Commands go
// through ok, which hands back the reply, or refused, which names the refusal expected. Gold and
// item counts are then read back, so a reply that promises more than was booked fails the test.
// Stock the veteran lacks comes from give.
class ItemCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = veteran(); }
  // Writes to the bag directly, with no command and no reply. The upsert adds to a stack already
  // there: 3 given on top of 2 makes 5, and a first gift creates the row.
  void give(int64_t item, int64_t amount) {
    realm().transact([&](CommandContext& context) {
      context.store
          .prepare(
              "INSERT INTO items (guid, item_id, amount) VALUES (?, ?, ?) "
              "ON CONFLICT (guid, item_id) DO UPDATE SET amount = amount + excluded.amount")
          .with(player_.guid, item, amount)
          .run();
    });
  }
  Player player_;
};

TEST_F(ItemCommandsTest, ASalePaysThePriceAndWhatCannotBeSoldStays) {
  const int64_t gold = roleNumber(player_, "gold");
  const Value sale = ok(player_, "items.sell", {{"id", 1001}, {"amount", 5}});
  EXPECT_EQ(sale["dec_item"].text(), "1001 5");
  // Five at 10 gold each. The veteran starts with 12 of item 1001, so 7 stay.
  EXPECT_EQ(sale["inc_gold"].integer(), 50);
  EXPECT_EQ(itemAmount(player_, 1001), 7);
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 50);

  // One more than the 7 left; a sale is refused whole, not cut down to what is there.
  refused(player_, "items.sell", {{"id", 1001}, {"amount", 8}}, Refusal::NotEnoughItems);
  refused(player_, "items.sell", {{"id", 2004}, {"amount", 1}}, Refusal::NotForSale);
  // A negative amount, if it went through the arithmetic, would add three items and take 30 gold.
  // The two checks below cover all three refusals.
  refused(player_, "items.sell", {{"id", 1001}, {"amount", -3}}, Refusal::NotEnoughItems);
  EXPECT_EQ(itemAmount(player_, 1001), 7);
  EXPECT_EQ(roleNumber(player_, "gold"), gold + 50);
}

TEST_F(ItemCommandsTest, ChestsOpenIntoTheirContentsAndFoodRestoresActionPoints) {
  give(5004, 3);  // a purse of gold: 5000, 10000 or 30000 each
  const int64_t gold = roleNumber(player_, "gold");
  const Value purses = ok(player_, "items.use_item", {{"id", 5004}, {"amount", 3}});
  // Each purse draws its own amount, so the total is bounded, not fixed: three times the least,
  // 5000, is 15000, and any mix stays a multiple of 5000.
  EXPECT_GE(purses["inc_gold"].integer(), 15000);
  EXPECT_EQ(purses["inc_gold"].integer() % 5000, 0);
  EXPECT_EQ(roleNumber(player_, "gold"), gold + purses["inc_gold"].integer());
  EXPECT_EQ(itemAmount(player_, 5004), 0);

  give(5031, 2);
  const int64_t points = roleNumber(player_, "action_point");
  const Value meal = ok(player_, "items.use_item", {{"id", 5031}, {"amount", 2}});
  EXPECT_EQ(meal["action_point"].integer(), points + 40);

  refused(player_, "items.use_item", {{"id", 5031}, {"amount", 1}}, Refusal::NotEnoughItems);
  refused(player_, "items.use_item", {{"id", 1001}, {"amount", 1}}, Refusal::NotUsable);
  give(5021, 1);  // experience potions are fed from the hero screen
  refused(player_, "items.use_item", {{"id", 5021}, {"amount", 1}}, Refusal::NotUsable);
  EXPECT_EQ(itemAmount(player_, 5021), 1);
  EXPECT_EQ(roleNumber(player_, "action_point"), points + 40);
}

}  // namespace

}  // namespace hm::realm::test
