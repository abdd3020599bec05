// The month calendar (a cell a day, the VIP second claim, a new month starting again), the
// day's gold and action-point purchases by VIP allowance, and gift codes that work once.
#include "base/Strings.h"
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

class ActivityCommandsTest : public FamilyTest {
 protected:
  // newRole() without arguments creates the account that nextDay() signs in again as "amy".
  void SetUp() override { player_ = newRole(); }
  // Goes to a minute past the next local midnight: from 15:00 the clock moves nine hours and one
  // minute, to 00:01. The new sign-in replaces key and session, so player_ is replaced too and the
  // realm entered again.
  void nextDay() {
    clock_.setNowMilliseconds((clock_.localMidnight(clock_.nowSeconds()) + 86400 + 60) * 1000);
    player_ = signIn("amy");
    enterRealm(player_, 1);
  }
  Player player_;
};

TEST_F(ActivityCommandsTest, TheCalendarSignsOneCellADayWithASecondClaimForVip) {
  const Value info = ok(player_, "activity.sign_info");
  ASSERT_EQ(info["list"].size(), 30u);
  // The text holds the cells signed, a flag for an open second claim and the time of signing; the
  // time is left out here.
  EXPECT_EQ(info["sign"].text().substr(0, 4), "0 0 ");
  EXPECT_EQ(info["vip"].integer(), 0);

  const Value first = ok(player_, "activity.sign");
  EXPECT_EQ(first["sign"].text(), "1 0 " + std::to_string(clock_.nowSeconds()));
  EXPECT_EQ(first["inc_gold"].integer(), 5000);
  refused(player_, "activity.sign", Value::record(), Refusal::ComeBackTomorrow);

  nextDay();  // day 2 is a VIP 1 day
  ok(player_, "activity.sign");
  // A 1 here means that the day's cell is signed but its VIP claim is still open, which is why the
  // next request is refused for the VIP level and not until tomorrow.
  EXPECT_EQ(splitWords(roleText(player_, "sign"))[1], "1");
  refused(player_, "activity.sign", Value::record(), Refusal::VipTooLow);
  setRoleNumber(player_, "vip_exp", 10);
  EXPECT_EQ(ok(player_, "activity.sign_info")["vip"].integer(), 1);
  const Value second = ok(player_, "activity.sign");
  // The second claim leaves the cell count at 2 and clears the flag.
  EXPECT_EQ(splitWords(second["sign"].text())[0], "2");
  EXPECT_EQ(splitWords(second["sign"].text())[1], "0");
  refused(player_, "activity.sign", Value::record(), Refusal::ComeBackTomorrow);
}

TEST_F(ActivityCommandsTest, GoldAndActionPointsSellUpToTheVipAllowance) {
  // Enough stone that the allowance, not the price, causes the next refusals.
  setRoleNumber(player_, "stone", 1000);
  const Value gold = ok(player_, "activity.buy_gold", {{"times", 1}});
  EXPECT_EQ(gold["buy_gold"].integer(), 1);
  EXPECT_EQ(gold["dec_stone"].integer(), 10);
  EXPECT_EQ(gold["inc_gold"].integer(), 6500) << "the first purchase at a new team's level 3";
  ok(player_, "activity.buy_gold", {{"times", 2}});
  refused(player_, "activity.buy_gold", {{"times", 1}}, Refusal::PurchasesUsed);  // VIP 0: 3
  // 1 + 2 purchases; the refused one is not counted.
  EXPECT_EQ(roleNumber(player_, "buy_gold"), 3);

  const int64_t points = roleNumber(player_, "action_point");
  const Value ap = ok(player_, "activity.buy_ap");
  EXPECT_EQ(ap["buy_ap"].integer(), 1);
  EXPECT_EQ(ap["dec_stone"].integer(), 50);
  EXPECT_GE(roleNumber(player_, "action_point"), points + 100);
  refused(player_, "activity.buy_ap", Value::record(), Refusal::PurchasesUsed);

  nextDay();
  EXPECT_EQ(ok(player_, "activity.buy_ap")["buy_ap"].integer(), 1);
  // The new day has freed the allowance, so the empty purse is what stops the purchase.
  setRoleNumber(player_, "stone", 0);
  refused(player_, "activity.buy_gold", {{"times", 1}}, Refusal::NotEnoughStone);
  EXPECT_EQ(roleNumber(player_, "buy_gold"), 0);
}

TEST_F(ActivityCommandsTest, AGiftCodeWorksOnceForEachRole) {
  const Value gift = ok(player_, "cdk.getCDK", {{"cdkey", "HEARTH2027"}});
  EXPECT_EQ(gift["inc_stone"].integer(), 200);
  refused(player_, "cdk.getCDK", {{"cdkey", "HEARTH2027"}}, Refusal::CodeUsed);
  refused(player_, "cdk.getCDK", {{"cdkey", "hearth2027"}}, Refusal::UnknownCode);
  refused(player_, "cdk.getCDK", {{"cdkey", " "}}, Refusal::UnknownCode);
  // A second role can use the same code, so its use is recorded for the role and not for the code
  // alone.
  const Player other = newRole("bob", "北岭");
  ok(other, "cdk.getCDK", {{"cdkey", "HEARTH2027"}});
}

}  // namespace

}  // namespace hm::realm::test
