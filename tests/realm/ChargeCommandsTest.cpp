// Top-up: the package list, orders paid by the local realm as they are made and credited
// once, the first-top-up bonus once per package, the month card, and orders that wait for an
// outside payment service until the heartbeat reports them paid.
#include "realm/CommandContext.h"
#include "realm/FamilyFixture.h"
#include "realm/commands/ChargeOrders.h"

namespace hm::realm::test {

namespace {

// Each test starts with a new role that has bought nothing, so every first-top-up bonus is still
// open. The two helpers stand in for the payment side, which the client's commands do not reach.
class ChargeCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = newRole(); }

  // Switches this role's later orders from being paid on creation to waiting. It has to run before
  // addOrder, or the order would already be complete.
  void payThroughPlatform() {
    realm().transact(
        [&](CommandContext& context) { setPaysThroughPlatform(context, player_.guid); });
  }
  // Reports a payment as the outside service would. The result is true when this call completes
  // the order and false when it was already paid, in which case nothing more is credited.
  bool pay(const std::string& orderid) {
    bool paid = false;
    realm().transact([&](CommandContext& context) { paid = markOrderPaid(context, orderid); });
    return paid;
  }

  Player player_;
};

TEST_F(ChargeCommandsTest, TheListNamesEveryPackageAndItsFirstTopUpFlag) {
  const Value list = ok(player_, "charge.getList");
  ASSERT_EQ(list["pay_list"].size(), 7u);
  EXPECT_EQ(list["pay_list"][0]["sku"].integer(), 1);
  EXPECT_EQ(list["pay_list"][3]["recommend"].truthy(), true);
  // Every bonus is still offered, but the month card has none to offer.
  EXPECT_EQ(list["pay_list"][6]["sku"].integer(), 7);
  // One character per package, with package n at place n; 0 means the bonus is still offered. Six
  // zeros, a 1 for the month card at place 7 and thirty zeros make 37 characters.
  EXPECT_EQ(list["info"]["pay_first"].text(), std::string(6, '0') + "1" + std::string(30, '0'));
}

// The names and lines of the packages are words of the caller's language.
TEST_F(ChargeCommandsTest, ThePackagesSpeakTheCallersLanguage) {
  const struct {
    const char* locale;
    const char* name;
    const char* desc;
  } cases[] = {{"zh_CN", "60钻石", "小试身手，钻石即刻到账"},
               {"zh_TW", "60鑽石", "小試身手，鑽石即刻到賬"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const Value list = ok(player_, "charge.getList", Value{{"locale", c.locale}});
    EXPECT_EQ(list["pay_list"][0]["name"].text(), c.name);
    EXPECT_EQ(list["pay_list"][0]["desc"].text(), c.desc);
    EXPECT_EQ(list["pay_list"][6]["name"].text(), "月卡");
  }
}

TEST_F(ChargeCommandsTest, AnOrderIsPaidAtOnceAndCreditedOnce) {
  const int64_t stone = roleNumber(player_, "stone");
  const Value order = ok(player_, "charge.addOrder", {{"id", 2}})["order"];
  EXPECT_EQ(order["completed"].integer(), 1);
  EXPECT_EQ(order["stone"].integer(), 600);  // 300 and the first-top-up bonus
  EXPECT_EQ(order["pay_money"].integer(), 30);
  EXPECT_EQ(order["vipExp"].integer(), 300);
  // Buying package 2 turns the second flag to 1, while its neighbours stay 0.
  EXPECT_EQ(order["pay_first"].text().substr(0, 3), "010");
  EXPECT_FALSE(order["inc_stone"].present());
  EXPECT_EQ(roleNumber(player_, "stone"), stone + 600);

  // Verifying again, or a heartbeat, credits nothing more.
  const Value again = ok(player_, "charge.checkOrder", {{"orderId", order["orderid"]}})["order"];
  EXPECT_EQ(again["completed"].integer(), 1);
  // The reply to addOrder has already told the client of this payment, so the heartbeat has no
  // order to report.
  EXPECT_FALSE(ok(player_, "heartbeat.read")["orders"].present());
  EXPECT_FALSE(pay(order["orderid"].text()));
  EXPECT_EQ(roleNumber(player_, "stone"), stone + 600);
  EXPECT_EQ(count(player_, "SELECT COUNT(*) FROM payments WHERE guid = ?"), 1);
  EXPECT_EQ(count(player_, "SELECT money FROM role_money WHERE guid = ?"), 30);
  const Value sums = ok(player_, "activity_reward.getRewardActivity");
  EXPECT_EQ(sums["money_today"].integer(), 30);
  EXPECT_EQ(sums["money_limit"].integer(), 30) << "paid while the limited top-up runs";

  // The bonus comes with the first order of a package only.
  EXPECT_EQ(ok(player_, "charge.addOrder", {{"id", 2}})["order"]["stone"].integer(), 300);
  // Packages are numbered 1 to 7; 0 and 8 are the nearest values outside that range.
  refused(player_, "charge.addOrder", {{"id", 0}}, Refusal::UnknownPackage);
  refused(player_, "charge.addOrder", {{"id", 8}}, Refusal::UnknownPackage);
  refused(player_, "charge.checkOrder", {{"orderId", "HM1-99"}}, Refusal::UnknownOrder);
}

TEST_F(ChargeCommandsTest, TheMonthCardStartsItsMonth) {
  const Value order = ok(player_, "charge.addOrder", {{"id", 7}})["order"];
  // The reply and the role's own record must show the same start, taken from the test's clock.
  EXPECT_EQ(order["month"]["month_start"].integer(), clock_.nowSeconds());
  EXPECT_EQ(order["month"]["month_get"].text(), std::string(30, '0'));
  EXPECT_EQ(roleNumber(player_, "month_start"), clock_.nowSeconds());
}

TEST_F(ChargeCommandsTest, AnOrderPaidLateReachesTheClientByHeartbeat) {
  payThroughPlatform();
  const int64_t stone = roleNumber(player_, "stone");
  const Value order = ok(player_, "charge.addOrder", {{"id", 1}})["order"];
  const std::string id = order["orderid"].text();
  EXPECT_EQ(order["completed"].integer(), 0);
  // Checking an unpaid order only reports its state; it neither completes the order nor credits
  // stone.
  EXPECT_EQ(ok(player_, "charge.checkOrder", {{"orderId", id}})["order"]["completed"].integer(), 0);
  EXPECT_FALSE(ok(player_, "heartbeat.read")["orders"].present());
  EXPECT_EQ(roleNumber(player_, "stone"), stone);

  EXPECT_TRUE(pay(id));
  // The stone arrives with the payment itself, before any heartbeat. The heartbeat only carries
  // the news.
  EXPECT_EQ(roleNumber(player_, "stone"), stone + 60);
  const Value news = ok(player_, "heartbeat.read")["orders"];
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0]["orderid"].text(), id);
  EXPECT_EQ(news[0]["completed"].integer(), 1);
  // The news is sent on two heartbeats and dropped from the third. Repeating it must not credit
  // again, which the unchanged stone confirms.
  EXPECT_EQ(ok(player_, "heartbeat.read")["orders"].size(), 1u);
  EXPECT_FALSE(ok(player_, "heartbeat.read")["orders"].present());
  EXPECT_EQ(roleNumber(player_, "stone"), stone + 60);
}

TEST_F(ChargeCommandsTest, AnotherRolesOrderIsUnknown) {
  const Value order = ok(player_, "charge.addOrder", {{"id", 1}})["order"];
  const Player other = newRole("bob", "北岭");
  // Knowing the id is not enough, as an order is looked up for the role that asks. The refusal is
  // the same as for an id that does not exist.
  refused(other, "charge.checkOrder", {{"orderId", order["orderid"]}}, Refusal::UnknownOrder);
}

}  // namespace

}  // namespace hm::realm::test
