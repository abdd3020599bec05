// Counts and amounts a hostile client may send, across the families: a count beyond its
// feature's bound, below zero, or so large that the cost made from it leaves the 64-bit range.
// Each is refused or answered harmlessly, quickly, and the role keeps what it had.
#include <cstdint>
#include <string>
#include <vector>

#include "realm/CommandContext.h"
#include "realm/FamilyFixture.h"
#include "realm/ResourceDelta.h"
#include "realm/commands/ActionPoints.h"
#include "tables/content/ContentTables.h"

namespace hm::realm::test {

namespace {

// Numbers arrive as AMF doubles; these stand just inside what a request can carry.
constexpr double kHuge = 9.0e18;
constexpr double kTwoTo62 = 4611686018427387904.0;
// Three times this wraps round to a negative number of action points.
constexpr double kWrapsByThree = 3074457345618258603.0;

class HostileAmountsTest : public FamilyTest {
 protected:
  void SetUp() override {
    player_ = veteran();
    ok(player_, "map.getInfo", {{"catalog", 1}});
    ok(player_, "map.dungeons_start", {{"catalog", 1}, {"mapid", 3}});
    ok(player_, "map.dungeons", {{"catalog", 1}, {"mapid", 3}, {"win", 1}, {"star", 3}});
    piece_ = givePiece(player_, 361);  // an orange level-10 necklace, fit for the auction
    setRoleNumber(player_, "stone", 1000);
    setRoleNumber(player_, "action_point", 50);
  }

  // What a refused or harmless call must leave as it was.
  std::vector<int64_t> holdings() {
    return {roleNumber(player_, "gold"),
            roleNumber(player_, "stone"),
            roleNumber(player_, "action_point"),
            roleNumber(player_, "exp"),
            count(player_, "SELECT COALESCE(SUM(amount), 0) FROM items WHERE guid = ?"),
            count(player_, "SELECT COUNT(*) FROM equips WHERE guid = ?"),
            count(player_, "SELECT COUNT(*) FROM auction_listings WHERE seller = ?")};
  }

  Player player_;
  int64_t piece_ = 0;
};

TEST_F(HostileAmountsTest, CountsBeyondTheirBoundsAndCostsBeyondTheRangeAreRefused) {
  struct Case {
    const char* what;
    const char* command;
    Value request;
    Refusal why;
  };
  const Value dungeon{{"catalog", 1}, {"mapid", 3}};
  const auto sweep = [&](double times) {
    Value request = dungeon;
    request.set("times", times);
    return request;
  };
  const std::vector<Case> cases = {
      {"a sweep of 9e18 passes", "map.sweep_dungeons", sweep(kHuge), Refusal::UnknownPoint},
      {"a sweep whose cost wraps below zero", "map.sweep_dungeons", sweep(kWrapsByThree),
       Refusal::UnknownPoint},
      {"a sweep of 2^62 passes", "map.sweep_dungeons", sweep(kTwoTo62), Refusal::UnknownPoint},
      {"a sweep of more passes than offered", "map.sweep_dungeons", sweep(11),
       Refusal::UnknownPoint},
      {"a sweep of fewer than none", "map.sweep_dungeons", sweep(-5), Refusal::UnknownPoint},
      {"a listing at 2^62 diamonds",
       "auction.sell",
       {{"id", piece_}, {"price", kTwoTo62}},
       Refusal::BadPrice},
      {"a listing at 9e18 diamonds",
       "auction.sell",
       {{"id", piece_}, {"price", kHuge}},
       Refusal::BadPrice},
      {"an exchange of 9e18 times",
       "activity_reward.activity_exchange",
       {{"id", 1}, {"times", kHuge}},
       Refusal::ExchangesUsed},
      {"an exchange of fewer than none",
       "activity_reward.activity_exchange",
       {{"id", 1}, {"times", -3}},
       Refusal::UnknownOffer},
      {"feeding 2^62 potions",
       "hero.add_exp_by_item",
       {{"hero_id", 5}, {"item_amount", "4611686018427387904,0,0,0"}},
       Refusal::NotEnoughItems},
      {"selling 9e18 stones",
       "items.sell",
       {{"id", 2001}, {"amount", kHuge}},
       Refusal::NotEnoughItems},
      {"opening 9e18 boxes",
       "items.use_item",
       {{"id", 5001}, {"amount", kHuge}},
       Refusal::NotEnoughItems},
      {"melting more pieces than the furnace takes",
       "equip.melting",
       {{"equip", std::to_string(piece_) + ",1,2,3,4,5,6"}},
       Refusal::UnknownEquip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int64_t> before = holdings();
    refused(player_, c.command, c.request, c.why);
    EXPECT_EQ(holdings(), before);
  }
}

// Amounts that a handler may take without refusing still pay or show nothing beyond bounds.
TEST_F(HostileAmountsTest, HugeAmountsThatAreTakenStayWithinTheirBounds) {
  const std::vector<int64_t> before = holdings();
  EXPECT_TRUE(
      ok(player_, "auction.getList", {{"req_level", 10}, {"page", kHuge}, {"type", 0}})["list"]
          .empty());
  const std::string daily =
      ok(player_, "quest.update_daily", {{"id", 1}, {"amount", kHuge}})["daily_quest"].text();
  EXPECT_EQ(daily.substr(0, daily.find(' ')),
            realm().content().tables().quests().daily().front().require)
      << "a daily count fills up to its need, no further";
  EXPECT_EQ(holdings(), before);
}

// A stack larger than any game gives sells for what it is worth, or not at all.
TEST_F(HostileAmountsTest, AProceedsBeyondTheRangeSellsNothing) {
  giveItem(player_, 2001, static_cast<int64_t>(kTwoTo62));
  const std::vector<int64_t> before = holdings();
  refused(player_, "items.sell", {{"id", 2001}, {"amount", kTwoTo62}}, Refusal::NotEnoughItems);
  EXPECT_EQ(holdings(), before);
}

// Costs below zero are never charged as gains: every spend refuses them.
TEST_F(HostileAmountsTest, NegativeCostsAreRefusedWhereverTheyAreCharged) {
  const std::vector<int64_t> before = holdings();
  asRole(player_, [&](CommandContext& context) {
    ResourceDelta delta(context);
    EXPECT_FALSE(delta.spendGold(-500));
    EXPECT_FALSE(delta.spendStone(-500, "test"));
    EXPECT_FALSE(delta.spendHonor(-500));
    EXPECT_FALSE(delta.spendItem(2001, -500));
    EXPECT_FALSE(ActionPoints(context).spend(-500, delta));
    EXPECT_TRUE(delta.spendGold(0)) << "a free step still passes";
    EXPECT_TRUE(delta.empty());
  });
  EXPECT_EQ(holdings(), before);
}

}  // namespace

}  // namespace hm::realm::test
