// Reward activities: a login gift a day, total top-up tiers claimed in order once reached,
// milestone flags claimed once, the first top-up gift only after a top-up, the exchange's
// counts, and refusals that change nothing.
#include "base/Strings.h"
#include "realm/FamilyFixture.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

namespace hm::realm::test {

namespace {

class ActivityRewardCommandsTest : public FamilyTest {
 protected:
  void setMoney(const Player& player, int64_t tens) {
    realm().transact([&](CommandContext& context) {
      context.store.prepare("INSERT OR IGNORE INTO role_money (guid) VALUES (?)")
          .with(player.guid)
          .run();
      context.store.prepare("UPDATE role_money SET money = ? WHERE guid = ?")
          .with(tens, player.guid)
          .run();
    });
  }
  Value record(const Player& player, int64_t catalog) {
    const Value info = ok(player, "activity_reward.getRewardActivity")["info"];
    for (const Value& row : info.items()) {
      if (row["catalog"].integer() == catalog) return row;
    }
    return Value();
  }
};

TEST_F(ActivityRewardCommandsTest, TheSevenDayGiftIsClaimedOnceADay) {
  Player player = newRole();
  const Value first = ok(player, "activity_reward.login_reward");
  EXPECT_EQ(first["sort"].integer(), 1);
  EXPECT_EQ(first["stamp"].integer(), clock_.nowSeconds());
  EXPECT_EQ(first["inc_stone"].integer(), 60);
  refused(player, "activity_reward.login_reward", Value::record(), Refusal::ComeBackTomorrow);
  EXPECT_EQ(record(player, 2)["sort"].integer(), 1);

  clock_.setNowMilliseconds((clock_.localMidnight(clock_.nowSeconds()) + 86400 + 60) * 1000);
  player = signIn("amy");
  enterRealm(player, 1);
  EXPECT_EQ(ok(player, "activity_reward.login_reward")["sort"].integer(), 2);
}

TEST_F(ActivityRewardCommandsTest, TotalTopUpTiersAreClaimedInOrderOnceReached) {
  const Player player = newRole();
  refused(player, "activity_reward.charge_reward", {{"sort", 1}}, Refusal::QuestNotReady);
  setMoney(player, 10);  // 100 diamonds
  const Value tier = ok(player, "activity_reward.charge_reward", {{"sort", 1}});
  EXPECT_EQ(tier["sort"].integer(), 1);
  EXPECT_EQ(tier["inc_gold"].integer(), 10000);
  refused(player, "activity_reward.charge_reward", {{"sort", 1}}, Refusal::NothingToClaim);
  refused(player, "activity_reward.charge_reward", {{"sort", 2}}, Refusal::QuestNotReady);
  setMoney(player, 500);
  refused(player, "activity_reward.charge_reward", {{"sort", 3}}, Refusal::QuestNotReady);
  EXPECT_EQ(ok(player, "activity_reward.charge_reward", {{"sort", 2}})["sort"].integer(), 2);
  refused(player, "activity_reward.first_charge", Value::record(), Refusal::QuestNotReady);
}

TEST_F(ActivityRewardCommandsTest, AMilestoneFlagIsClaimedOnceAndOnlyWhenReached) {
  const Player player = veteran();  // team level 25
  const Value claim = ok(player, "activity_reward.level_reward", {{"idx", 1}});
  EXPECT_EQ(claim["data"].text(), "100000000000000000");
  refused(player, "activity_reward.level_reward", {{"idx", 1}}, Refusal::NothingToClaim);
  refused(player, "activity_reward.level_reward", {{"idx", 7}}, Refusal::QuestNotReady);
  refused(player, "activity_reward.level_reward", {{"idx", 99}}, Refusal::UnknownQuest);
  EXPECT_EQ(record(player, 100)["data"].text(), "100000000000000000");
}

TEST_F(ActivityRewardCommandsTest, TheExchangeCountsEachRowUpToItsLimit) {
  const Player player = veteran();
  refused(player, "activity_reward.activity_exchange", {{"id", 1}, {"times", 1}},
          Refusal::NotEnoughItems);
  realm().transact([&](CommandContext& context) {
    context.store.prepare("INSERT INTO items (guid, item_id, amount) VALUES (?, 6005, 200)")
        .with(player.guid)
        .run();
  });
  const int64_t stones = itemAmount(player, 2001);
  const Value done = ok(player, "activity_reward.activity_exchange", {{"id", 1}, {"times", 2}});
  EXPECT_EQ(done["data"].text().substr(0, 4), "2 0 ");
  EXPECT_EQ(itemAmount(player, 6005), 190);
  EXPECT_EQ(itemAmount(player, 2001), stones + 20);
  refused(player, "activity_reward.activity_exchange", {{"id", 1}, {"times", 19}},
          Refusal::ExchangesUsed);
  EXPECT_EQ(itemAmount(player, 6005), 190);
}

TEST_F(ActivityRewardCommandsTest, TheMallSellsItsPiecesAndSkinsForDiamonds) {
  const Player player = veteran();  // 2380 diamonds, owns hero 3, whose robe is for sale
  const Value shop = ok(player, "activity_reward.shop_info");
  ASSERT_FALSE(shop["list"].empty());
  const Value offer = shop["list"][0];
  EXPECT_EQ(shop["info"]["data1"].text().substr(0, 1), "0");
  const int64_t stone = roleNumber(player, "stone");
  const Value bought = ok(player, "activity_reward.shop_buy", {{"id", offer["id"]}});
  EXPECT_EQ(bought["dec_stone"].integer(), offer["sell"].integer());
  EXPECT_FALSE(bought["inc_equip"].text().empty());
  EXPECT_EQ(bought["data1"].text().substr(0, 1), "1");
  refused(player, "activity_reward.shop_buy", {{"id", 999}}, Refusal::UnknownOffer);
  // Each offer sells a piece of the suit it is named after.
  const EquipTables& equipment = realm().content().tables().equipment();
  for (const Value& each : shop["list"].items()) {
    const auto words = splitWords(each["reward"].text());
    ASSERT_EQ(words.size(), 3u) << each["reward"].text();
    const EquipRow* piece = equipment.equip(static_cast<int>(toInteger(words[1], 0)));
    ASSERT_NE(piece, nullptr) << each["reward"].text();
    const EquipSuitRow* suit = equipment.suit(piece->suit);
    ASSERT_NE(suit, nullptr) << piece->name;
    EXPECT_TRUE(startsWith(suit->desc, each["name"].text()))
        << each["name"].text() << ": " << piece->name << ", " << suit->desc;
  }

  const Value skins = ok(player, "activity_reward.shop_skin_info")["info"];
  ASSERT_FALSE(skins.empty());
  const Value robe = ok(player, "activity_reward.shop_skin_buy", {{"id", 3}, {"sort", 1}});
  EXPECT_EQ(robe["inc_skin"].text(), "3 1");
  refused(player, "activity_reward.shop_skin_buy", {{"id", 3}, {"sort", 1}}, Refusal::OfferTaken);
  EXPECT_EQ(roleNumber(player, "stone"), stone - offer["sell"].integer() - 240);
}

// Activities run on days around today: the configuration sent to the client has their dates
// written out, an upcoming one is listed before it runs, and the limited top-up claims while
// its activity runs.
TEST_F(ActivityRewardCommandsTest, ActivitiesRunOnDaysAroundTodayWithTheirDatesWritten) {
  const Player player = veteran();
  const Value rows = onRealm(player, "config.get")["message"]["system_activity_config"];
  ASSERT_GE(rows.size(), 20u);
  const auto row = [&](std::string_view id) {
    for (const Value& r : rows.items()) {
      if (r["id"].text() == id) return r;
    }
    return Value();
  };
  const Value level = row("activity_level");
  EXPECT_EQ(level["startDate"].text().size(), 19u) << level["startDate"].text();
  EXPECT_EQ(level["startDate"].text().substr(11), "00:00:00");
  EXPECT_EQ(level["endDate"].text().substr(11), "23:59:59");
  EXPECT_EQ(level["startShowTime"].text(), level["startDate"].text());
  const Value inn = row("activity_inn_discount");
  EXPECT_LT(inn["startShowTime"].text(), inn["startDate"].text()) << "listed before it runs";
  EXPECT_EQ(row("activity_equip_shop")["extra"].text(), "50");

  setMoney(player, 0);
  realm().transact([&](CommandContext& context) {
    context.store.prepare("UPDATE role_money SET money_limit = 6 WHERE guid = ?")
        .with(player.guid)
        .run();
  });
  ok(player, "activity_reward.activity_charge_reward", {{"id", 1}});  // 60 diamonds
  refused(player, "activity_reward.activity_charge_reward", {{"id", 2}}, Refusal::QuestNotReady);
  // Days around today move with the clock: a week later the activity still runs.
  clock_.advanceSeconds(int64_t{8} * 86400);
  Player later = signIn("veteran");
  enterRealm(later);
  const Value again = onRealm(later, "config.get")["message"]["system_activity_config"];
  EXPECT_NE(again[0]["startDate"].text(), rows[0]["startDate"].text());
}

// The day-login gift is the one its activity names, taken once.
TEST_F(ActivityRewardCommandsTest, TheDayLoginGiftIsItsActivitysOnce) {
  const Player player = veteran();
  const int64_t stone = roleNumber(player, "stone");
  const Value gift = ok(player, "activity_reward.activity_day_login");
  EXPECT_EQ(gift["sort"].integer(), 1);
  EXPECT_EQ(roleNumber(player, "stone"), stone + 100);
  clock_.advanceSeconds(86400);
  Player tomorrow = signIn("veteran");
  enterRealm(tomorrow);
  refused(tomorrow, "activity_reward.activity_day_login", {}, Refusal::NothingToClaim);
  EXPECT_EQ(roleNumber(tomorrow, "stone"), stone + 100);
}

// The equipment shop restocks at 9, 12, 18 and 21 o'clock.
TEST_F(ActivityRewardCommandsTest, TheEquipmentShopRestocksByTheClock) {
  const Player player = veteran();
  const Value first = ok(player, "activity_reward.shop_info");
  ASSERT_FALSE(first["list"].empty());
  ok(player, "activity_reward.shop_buy", {{"id", first["list"][0]["id"]}});
  EXPECT_EQ(ok(player, "activity_reward.shop_info")["info"]["data1"].text().substr(0, 1), "1");
  const LocalTime now = clock_.local(clock_.nowSeconds());
  int64_t toNext = 0;
  for (const int hour : {9, 12, 18, 21, 33}) {
    const int64_t seconds = (hour - now.hour) * 3600 - now.minute * 60 - now.second;
    if (seconds > 0) {
      toNext = seconds;
      break;
    }
  }
  clock_.advanceSeconds(toNext + 1);
  Player later = signIn("veteran");
  enterRealm(later);
  const std::string bought = ok(later, "activity_reward.shop_info")["info"]["data1"].text();
  EXPECT_EQ(bought.find('1'), std::string::npos) << "restocked: " << bought;
}

// The beta gift pays once; a second press is refused and pays nothing.
TEST_F(ActivityRewardCommandsTest, TheBetaGiftPaysOnce) {
  const Player player = veteran();
  const int64_t stone = roleNumber(player, "stone");
  const Value gift = ok(player, "betaReward.getReward");
  EXPECT_EQ(gift["inc_stone"].integer(), 300);
  EXPECT_EQ(roleNumber(player, "stone"), stone + 300);
  refused(player, "betaReward.getReward", {}, Refusal::NothingToClaim);
  EXPECT_EQ(roleNumber(player, "stone"), stone + 300);
}

}  // namespace

}  // namespace hm::realm::test
