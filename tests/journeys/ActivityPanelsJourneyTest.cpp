// The activity list and the hub's gift screens against the real local realm: a reward tier
// is claimed once and moves last, a lottery stage is drawn for its price after the chest's
// opening, an exchange spends its items, an egg is smashed with a hammer, and the seven-day
// gift opens one day at a time by the realm's clock. Amounts are read from the role and the realm's
// database.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/hub/ShowTips.h"
#include "app/views/activity/ActivityViewBase.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "journeys/ActivityPanelsJourney.h"
#include "platform/ScriptedBridge.h"
#include "platform/Settings.h"

namespace hm::test {
namespace {

TEST_F(ActivityPanelsJourney, ALevelTierIsClaimedOnceAndMovesLast) {
  enterHub();
  openActivity("activity_level");
  const int64_t gold = role().getGold();
  tapInRow(0, "btnGet");  // level 10: the veteran is level 25
  closeRewardPopup();
  EXPECT_EQ(role().getGold(), gold + 10000);
  EXPECT_EQ(stored(100).data.substr(0, 2), "10");
  // The claimed tier stands last with its stamp; the first row is now level 15's.
  TableView* tiers = list()->panel()->widget<TableView>("svItems");
  ASSERT_NE(tiers->cellAt(0), nullptr);
  EXPECT_FALSE(tiers->cellAt(0)->find<Widget>("imgGet")->visibleInTree());
  tiers->scrollToIndex(6);
  step(2);
  TableCell* last = tiers->cellAt(6);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->find<Widget>("imgGet")->visibleInTree());
  EXPECT_FALSE(last->find<Widget>("btnGet")->visibleInTree());
  EXPECT_EQ(role().getGold(), gold + 10000) << "claimed once";
}

TEST_F(ActivityPanelsJourney, AGoldLotteryStageIsDrawnForItsPriceAfterTheChestOpens) {
  enterHub();
  openActivity("activity_lottery_gold");
  const int64_t gold = role().getGold();
  EXPECT_EQ(textOf("lblReqStone"), "10000");
  tap("btnChallenge");
  step(3);
  EXPECT_EQ(screen("GetItemsListView"), nullptr) << "the popup waits for the chest";
  closeRewardPopup();
  const int64_t prize = role().getGold() - gold + 10000;
  EXPECT_GE(prize, 10000);
  EXPECT_LE(prize, 15000);
  EXPECT_EQ(stored(102).sort, 1);
  EXPECT_EQ(textOf("lblReqStone"), "20000") << "the next stage";

  // Stage 4 needs VIP 4; the veteran is VIP 2 and is shown the top-up screen instead.
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE activity_rewards SET sort = 3 WHERE guid = ? AND catalog = 102")
        .with(role().getGUID())
        .run();
  });
  role().getActivityRewardByCatalog(102)->set("sort", 3);
  tap(list()->widget("btnClose"));
  settle();
  openActivity("activity_lottery_gold");
  EXPECT_EQ(textOf("lblReq"), "VIP4");
  tap("btnChallenge");
  stepUntil([this] { return screen("ChargeView") != nullptr; }, 60, "the top-up screen");
  EXPECT_EQ(stored(102).sort, 3) << "no draw was sent";
}

TEST_F(ActivityPanelsJourney, AnExchangeSpendsItsItemsAndCountsOnce) {
  giveBeforeSignIn(6005, 7);  // one exchange of the first row's price, 5
  signInAfterChanges();
  openActivity("activity_exchange");
  TableView* rows = list()->panel()->widget<TableView>("svItems");
  // The eggs held, beside the cost's own icon.
  const auto held = [rows] {
    return static_cast<Text*>(rows->cellAt(0)->find<Widget>("row")->child("lblAmount"))->text();
  };
  EXPECT_EQ(held(), "7");
  const int64_t before = savedItem(2001);
  tapInRow(0, "btnGet");
  closeRewardPopup();
  EXPECT_EQ(savedItem(6005), 2);
  EXPECT_EQ(savedItem(2001), before + 10);
  EXPECT_EQ(stored(104).data.substr(0, 2), "1 ");
  EXPECT_EQ(held(), "2");
  EXPECT_FALSE(rows->cellAt(0)->find<Widget>("btnGet")->enabledInTree()) << "2 left of 5";
}

// The cost stands after the amount held, however many digits that has.
TEST_F(ActivityPanelsJourney, TheCostFollowsALongAmountHeld) {
  giveBeforeSignIn(6005, 123456);
  signInAfterChanges();
  openActivity("activity_exchange");
  Widget* row = list()->panel()->widget<TableView>("svItems")->cellAt(0)->find<Widget>("row");
  const auto* held = static_cast<Text*>(row->child("lblAmount"));
  const auto* cost = row->find<Text>("lblReq");
  EXPECT_EQ(held->text(), "123456");
  EXPECT_FALSE(held->worldBounds().intersects(cost->worldBounds()))
      << "\"" << cost->text() << "\" lies over the amount held";
  EXPECT_GT(cost->worldBounds().left(), held->worldBounds().left());
}

// An offer of the equipment shop is bought after its confirmation and its stock falls; a paid
// refresh brings new stock.
TEST_F(ActivityPanelsJourney, TheEquipmentShopSellsAfterAConfirmationAndRefreshesForItsPrice) {
  enterHub();
  openActivity("activity_equip_shop");
  TableView* offers = list()->panel()->widget<TableView>("svItems");
  stepUntil([&] { return offers->cellAt(0) != nullptr; }, 60, "the offers");
  EXPECT_EQ(offers->cellAt(0)->find<Text>("lblNumber")->text(), "10/10");
  // The restock countdown follows its label, which is longer in traditional characters.
  auto* label = list()->panel()->widget<Text>("lblDescTime");
  label->setText("距離下次重新整理：");
  step(35);
  EXPECT_GT(list()->panel()->widget("lblTime")->worldBounds().left(), label->worldBounds().right());
  const int64_t stone = role().getStone();
  const int64_t price = std::stoll(offers->cellAt(0)->find<Text>("lblPrice")->text());
  tapInRow(0, "imgBg");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the confirmation");
  tap(screen("AlertView")->widget("btnOk"));
  closeRewardPopup();
  EXPECT_EQ(role().getStone(), stone - price);
  EXPECT_EQ(offers->cellAt(0)->find<Text>("lblNumber")->text(), "9/10");

  tap("btnRefresh");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the refresh's price");
  tap(screen("AlertView")->widget("btnOk"));
  settle();
  EXPECT_EQ(role().getStone(), stone - price - 50);
  EXPECT_EQ(offers->cellAt(0)->find<Text>("lblNumber")->text(), "10/10");
}

// Items enough for more than three exchanges open the picker, whose most is what they buy.
TEST_F(ActivityPanelsJourney, ThePickerExchangesSeveralAtOnce) {
  giveBeforeSignIn(6005, 32);  // six exchanges of the first row at 5 each
  signInAfterChanges();
  openActivity("activity_exchange");
  const int64_t before = savedItem(2001);
  tapInRow(0, "btnGet");
  stepUntil([this] { return screen("ItemChangeView") != nullptr; }, 30, "the picker");
  settle();
  tap("btnMax");
  tap("btnUse");
  closeRewardPopup();
  EXPECT_EQ(savedItem(6005), 2);
  EXPECT_EQ(savedItem(2001), before + 60);
  EXPECT_EQ(stored(104).data.substr(0, 2), "6 ");
}

TEST_F(ActivityPanelsJourney, AnEggIsSmashedWithAHammer) {
  giveBeforeSignIn(2007, 2);
  signInAfterChanges();
  openActivity("activity_smashing_eggs");
  EXPECT_EQ(textOf("lblAmount"), "X 2");
  tap("eggPanel2");
  step(3);
  EXPECT_EQ(textOf("lblAmount"), "X 1") << "the counter follows the reply at once";
  EXPECT_EQ(screen("GetItemsListView"), nullptr) << "the popup waits for the egg";
  closeRewardPopup();
  EXPECT_EQ(savedItem(2007), 1);
}

TEST_F(ActivityPanelsJourney, TheSevenDayGiftOpensOneDayAtATime) {
  enterHub();
  tap("btnLoginReward");
  stepUntil([this] { return screen("ActivityLoginSignView") != nullptr; }, 60, "the sign-in");
  settle();
  const int64_t stone = role().getStone();
  tapInRow(0, "btnGet");
  closeRewardPopup();
  EXPECT_EQ(role().getStone(), stone + 60);
  EXPECT_EQ(stored(2).sort, 1);
  EXPECT_TRUE(find("imgOk") != nullptr);
  EXPECT_EQ(find("btnGet"), nullptr) << "gift 2 only tomorrow";
  tap(screen("ActivityLoginSignView")->widget("btnClose"));
  settle();
  ASSERT_EQ(screen("ActivityLoginSignView"), nullptr);

  // The player comes back past the next local midnight of the realm's clock: the second day
  // opens, once.
  const int64_t now = clock().nowMilliseconds() / 1000;
  clock().advanceSeconds(clock().localMidnight(now) + 86400 + 60 - now);
  comeBackLater();
  tap("btnLoginReward");
  stepUntil([this] { return screen("ActivityLoginSignView") != nullptr; }, 60, "the sign-in");
  settle();
  const auto daysClaimed = [this] {
    return screen("ActivityLoginSignView")->widget("activityPanel")->child("lblDay");
  };
  ASSERT_NE(daysClaimed(), nullptr);
  EXPECT_EQ(static_cast<Text*>(daysClaimed())->text(), "已签到 1 天");
  tapInRow(1, "btnGet");
  closeRewardPopup();
  EXPECT_EQ(role().getStone(), stone + 60 + 80);
  EXPECT_EQ(stored(2).sort, 2);
  EXPECT_EQ(static_cast<Text*>(daysClaimed())->text(), "已签到 2 天");
  EXPECT_EQ(find("btnGet"), nullptr) << "gift 3 only the day after";
}

// Every listed activity, once opened, loses its new dot; closing the list then lowers the
// hub's activity badge, and the marks are kept per role on the device.
TEST_F(ActivityPanelsJourney, ViewingEveryActivityClearsTheDotsAndTheBadge) {
  enterHub();
  tap("btnAcitivity");
  stepUntil([this] { return list() != nullptr; }, 60, "the activity list");
  settle();
  EXPECT_EQ(ShowTips(app()).Activity(), 1);
  const size_t count = list()->shown().size();
  ASSERT_GE(count, 20u);
  TableView* rows = list()->widget<TableView>("svItems");
  for (size_t i = 0; i < count; ++i) {
    rows->scrollToIndex(i);
    step(2);
    tapInRow(i, "imgBg");
    settle();
    ASSERT_NE(list()->panel(), nullptr) << list()->shown()[i].view;
    EXPECT_FALSE(rows->cellAt(i)->find<Widget>("imgNewMsg")->visibleInTree()) << i;
  }
  const std::string key = ActivityView::seenKey(list()->shown()[0], role().getGUID());
  EXPECT_EQ(app().settings().getString(key), list()->shown()[0].startDate);
  tap(list()->widget("btnClose"));
  settle();
  EXPECT_EQ(ShowTips(app()).Activity(), 0);
}

// Today's top-up track: its go button leads to the top-up screen; a payment raises the
// progress beneath at once and the reached tier is claimed and moves last.
TEST_F(ActivityPanelsJourney, ADailyTopUpTierIsReachedByPayingAndClaimed) {
  enterHub();
  openActivity("activity_daily_charge");
  TableView* tiers = list()->panel()->widget<TableView>("svItems");
  EXPECT_EQ(tiers->cellAt(0)->find<Text>("lblCharge")->text(), "0/60");
  tapInRow(0, "btnGo");
  stepUntil([this] { return screen("ChargeView") != nullptr; }, 60, "the top-up screen");
  settle();
  ViewBase* topUp = screen("ChargeView");
  TableView* packages = topUp->widget<TableView>("listPanel");
  stepUntil([&] { return packages->cellAt(1) != nullptr; }, 60, "the packages");
  tap(packages->cellAt(1)->find<Widget>("imgBg"));  // 300 diamonds
  stepUntil([this] { return screen("AlertView") != nullptr; }, 400, "the pay alert");
  tap(screen("AlertView")->widget("btnClose"));
  settle();
  tap(topUp->widget("btnClose"));
  settle();
  EXPECT_EQ(tiers->cellAt(0)->find<Text>("lblCharge")->text(), "300/60");
  EXPECT_TRUE(tiers->cellAt(2)->find<Widget>("btnGet")->visibleInTree()) << "280 reached";
  EXPECT_TRUE(tiers->cellAt(3)->find<Widget>("btnGo")->visibleInTree()) << "560 not yet";
  tapInRow(0, "btnGet");
  closeRewardPopup();
  EXPECT_EQ(stored(5).data.substr(0, 3), "100");
  EXPECT_EQ(tiers->cellAt(0)->find<Text>("lblDesc")->text(), "今日累计充值180钻石");

  // The first top-up's gift is now there to take, once.
  tap(list()->widget("btnClose"));
  settle();
  tap("btnFirstCharge");
  stepUntil([this] { return screen("ActivityFirstChargeView") != nullptr; }, 60, "the gift");
  settle();
  EXPECT_FALSE(showing("btn_charge"));
  tap("btn_get");
  closeRewardPopup();
  EXPECT_EQ(screen("ActivityFirstChargeView"), nullptr);
  EXPECT_EQ(stored(1).sort, 1);
  EXPECT_EQ((*role().getActivityRewardByCatalog(1))["sort"].integer(), 1);
}

// A refused acknowledgement of the market visit leaves the buttons working; then the visit,
// the five-second check and the claim of the second hero.
TEST_F(ActivityPanelsJourney, RatingTheAppGivesTheChosenHeroAndARefusalFreesTheButtons) {
  enterHub();
  // Where no app market opens (the desktop's answer), the touch says so and sends nothing.
  app().showModal("ActivityFiveStarsView");
  settle();
  tap("btnZan");
  settle();
  ASSERT_NE(screen("AlertView"), nullptr) << "the tip that no market opens";
  EXPECT_EQ(screen("AlertView")->widget<Text>("lblText")->text(),
            app().texts().tip("FIVE_STARS_NO_MARKET"));
  EXPECT_EQ(stored(8).data, "") << "no visit was recorded";
  tap(screen("AlertView")->widget("btnClose"));
  settle();
  screen("ActivityFiveStarsView")->close();
  settle();

  bridge().setAnswer("launchAppMarket", BridgeAnswer{true, R"({"result":"success"})"});
  const auto setRating = [this](const char* sql) {
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare(sql).with(role().getGUID()).run();
    });
  };
  // The realm already counts the reward as taken; the client has not heard.
  setRating(
      "INSERT INTO activity_rewards (guid, catalog, sort, stamp, data) VALUES (?, 8, 1, 0, '0')");
  app().showModal("ActivityFiveStarsView");
  settle();
  tap("btnZan");
  settle();
  ASSERT_NE(screen("AlertView"), nullptr) << "the refusal's tip";
  tap(screen("AlertView")->widget("btnClose"));
  settle();
  tap("btnZan");
  settle();
  EXPECT_EQ(bridge().callsTo("launchAppMarket").size(), 3u) << "the button still works";
  tap(screen("AlertView")->widget("btnClose"));
  settle();

  setRating("DELETE FROM activity_rewards WHERE guid = ? AND catalog = 8");
  tap("btnZan");
  settle();
  step(40);  // the visit is acknowledged a second later
  EXPECT_EQ(stored(8).data, "1");
  EXPECT_FALSE(showing("btnZan"));
  tap("btnGo");
  stepUntil([this] { return screen("CheckView") != nullptr; }, 30, "the rating check");
  stepUntil([this] { return screen("CheckView") == nullptr; }, 200, "the check to run out");
  settle();
  EXPECT_EQ(stored(8).data, "2");
  Widget* second = screen("ActivityFiveStarsView")->widget("itemPnl2")->find<Widget>("btnGet");
  ASSERT_TRUE(second->visibleInTree());
  tap(second);
  closeRewardPopup();
  EXPECT_EQ(stored(8).sort, 1);
  EXPECT_FALSE(showing("btnGet")) << "nothing more to claim";
}

}  // namespace
}  // namespace hm::test
