// Reward activities: a login gift a day, total top-up tiers claimed in order once reached,
// milestone flags claimed once, the first top-up gift only after a top-up, the exchange's
// counts, runs in cycles with the ranking activities paid when a run ends, and refusals that
// change nothing.
#include "base/Strings.h"
#include "realm/FamilyFixture.h"
#include "realm/RealmContent.h"
#include "tables/content/ContentTables.h"
#include "tables/content/EquipTables.h"

namespace hm::realm::test {

namespace {

// Adds two kinds of helper to the family fixture: one writes a role's paid total straight into the
// store, the others pick rows and times out of the realm's replies.
class ActivityRewardCommandsTest : public FamilyTest {
 protected:
  // Sets the paid total, counted in tens of diamonds: 10 stands for 100. The insert makes the row
  // if the role has none and leaves an existing one alone, so the update that follows has a row to
  // change. No payment is recorded, which matters to the rewards that look for one.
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
  // Finds a row by its id text, or gives an empty Value when there is none. The row is returned as
  // a copy because callers pass parts of a temporary reply, which is gone after the call.
  static Value activity(const Value& rows, std::string_view id) {
    for (const Value& row : rows.items()) {
      if (row["id"].text() == id) return row;
    }
    return Value();
  }
  // "year-month-day hh:mm:ss" in the realm's local time, as epoch seconds.
  int64_t epochOf(const std::string& text) const {
    const auto number = [&](size_t at, size_t length) {
      return static_cast<int>(toInteger(text.substr(at, length), 0));
    };
    const int64_t local = daysFromCivil(number(0, 4), number(5, 2), number(8, 2)) * 86400 +
                          int64_t{number(11, 2)} * 3600 + int64_t{number(14, 2)} * 60 +
                          number(17, 2);
    return local - clock_.utcOffsetSeconds(local);
  }
  // Asks the realm anew at each call, so it shows the progress as it stands after the latest
  // claim. A catalog without a row gives an empty Value, which a test can tell by present().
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
  // The claim just made is also found in the progress list, under catalog 2.
  EXPECT_EQ(record(player, 2)["sort"].integer(), 1);

  // The gift opens again by the calendar day, so a minute past the next local midnight is enough
  // even when less than 24 hours have gone by.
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
  // The two refusals differ: tier 1 is reached but already taken, while tier 2 is not reached with
  // 100 diamonds.
  refused(player, "activity_reward.charge_reward", {{"sort", 1}}, Refusal::NothingToClaim);
  refused(player, "activity_reward.charge_reward", {{"sort", 2}}, Refusal::QuestNotReady);
  setMoney(player, 500);
  // Tier 3 is asked for while tier 2 is still unclaimed. Tier 2 then succeeds with the same total,
  // so the refusal has used up nothing.
  refused(player, "activity_reward.charge_reward", {{"sort", 3}}, Refusal::QuestNotReady);
  EXPECT_EQ(ok(player, "activity_reward.charge_reward", {{"sort", 2}})["sort"].integer(), 2);
  // setMoney() raised the total without recording a payment, and the total alone does not open the
  // first top-up gift.
  refused(player, "activity_reward.first_charge", Value::record(), Refusal::QuestNotReady);
}

TEST_F(ActivityRewardCommandsTest, AMilestoneFlagIsClaimedOnceAndOnlyWhenReached) {
  const Player player = veteran();  // team level 25
  const Value claim = ok(player, "activity_reward.level_reward", {{"idx", 1}});
  // One character for each milestone, with idx counted from 1: claiming idx 1 turns the first
  // character to 1.
  EXPECT_EQ(claim["data"].text(), "100000000000000000");
  // Three different reasons: idx 1 is already claimed, idx 7 is not reached at team level 25, and
  // idx 99 does not exist.
  refused(player, "activity_reward.level_reward", {{"idx", 1}}, Refusal::NothingToClaim);
  refused(player, "activity_reward.level_reward", {{"idx", 7}}, Refusal::QuestNotReady);
  refused(player, "activity_reward.level_reward", {{"idx", 99}}, Refusal::UnknownQuest);
  // Reading the flags back shows that the claim was stored and that the three refusals changed
  // none of them.
  EXPECT_EQ(record(player, 100)["data"].text(), "100000000000000000");
}

TEST_F(ActivityRewardCommandsTest, TheExchangeCountsEachRowUpToItsLimit) {
  const Player player = veteran();
  refused(player, "activity_reward.activity_exchange", {{"id", 1}, {"times", 1}},
          Refusal::NotEnoughItems);
  // The goods to exchange are put straight into the bag; the request above was refused for lack of
  // them.
  realm().transact([&](CommandContext& context) {
    context.store.prepare("INSERT INTO items (guid, item_id, amount) VALUES (?, 6005, 200)")
        .with(player.guid)
        .run();
  });
  const int64_t stones = itemAmount(player, 2001);
  const Value done = ok(player, "activity_reward.activity_exchange", {{"id", 1}, {"times", 2}});
  // The first number counts the exchanges made on row 1. Two of them took 10 of item 6005, so 5
  // each, and gave 20 of item 2001, so 10 each.
  EXPECT_EQ(done["data"].text().substr(0, 4), "2 0 ");
  EXPECT_EQ(itemAmount(player, 6005), 190);
  EXPECT_EQ(itemAmount(player, 2001), stones + 20);
  // 19 more would cost 95 of the 190 items left, so the goods suffice and the limit is what
  // refuses: 2 + 19 = 21 goes past it. The request is refused whole and not cut down to what the
  // limit still allows.
  refused(player, "activity_reward.activity_exchange", {{"id", 1}, {"times", 19}},
          Refusal::ExchangesUsed);
  EXPECT_EQ(itemAmount(player, 6005), 190);
}

TEST_F(ActivityRewardCommandsTest, TheMallSellsItsPiecesAndSkinsForDiamonds) {
  const Player player = veteran();  // 2380 diamonds, owns hero 3, whose robe is for sale
  const Value shop = ok(player, "activity_reward.shop_info");
  ASSERT_FALSE(shop["list"].empty());
  const Value offer = shop["list"][0];
  // data1 starts with the flag of the first offer, which turns from 0 to 1 once that offer is
  // bought.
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
    // A reward is three words, and the second one is the equipment id. From it the check goes to
    // the piece, then to its suit, whose description has to begin with the offer's name.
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
  // stone was read before the first purchase, so the balance covers both: the offer's price and
  // 240 for the robe. The refused requests cost nothing.
  EXPECT_EQ(roleNumber(player, "stone"), stone - offer["sell"].integer() - 240);
}

// Activities run in cycles of whole days: the configuration sent to the client has the dates
// of the run that holds now, an upcoming one is listed before it runs, the limited top-up
// counts what was paid during its run, and the next run starts anew.
TEST_F(ActivityRewardCommandsTest, ActivitiesRunInCyclesWithTheirDatesWritten) {
  const Player player = veteran();
  const Value rows = onRealm(player, "config.get")["message"]["system_activity_config"];
  ASSERT_GE(rows.size(), 20u);
  const Value level = activity(rows, "activity_level");
  // 19 characters are a full date and time, and the time begins at character 11. A run goes from
  // midnight to 23:59:59, so endDate is the last second that still belongs to it.
  EXPECT_EQ(level["startDate"].text().size(), 19u) << level["startDate"].text();
  EXPECT_EQ(level["startDate"].text().substr(11), "00:00:00");
  EXPECT_EQ(level["endDate"].text().substr(11), "23:59:59");
  EXPECT_EQ(level["startShowTime"].text(), level["startDate"].text());
  const Value inn = activity(rows, "activity_inn_discount");
  // The dates can be compared as text because they have a fixed width and go from year down to
  // second, so their text order is their time order.
  EXPECT_LT(inn["startShowTime"].text(), inn["startDate"].text()) << "listed before it runs";
  EXPECT_EQ(inn["endShowTime"].text(), inn["endDate"].text());
  EXPECT_EQ(activity(rows, "activity_equip_shop")["extra"].text(), "50");

  // 60 diamonds paid during the limited top-up's run reach its first tier only.
  realm().transact([&](CommandContext& context) {
    context.store
        .prepare(
            "INSERT INTO payments (guid, orderid, pay_money, stone, stamp) "
            "VALUES (?, 'run-1', 6, 60, ?)")
        .with(player.guid, clock_.nowSeconds())
        .run();
  });
  EXPECT_EQ(ok(player, "activity_reward.getRewardActivity")["money_limit"].integer(), 6);
  ok(player, "activity_reward.activity_charge_reward", {{"id", 1}});
  refused(player, "activity_reward.activity_charge_reward", {{"id", 2}}, Refusal::QuestNotReady);
  refused(player, "activity_reward.activity_charge_reward", {{"id", 1}}, Refusal::NothingToClaim);

  // The next run begins the second after this one ends, with its tiers unclaimed and nothing
  // paid towards it yet.
  const Value charge = activity(rows, "activity_charge");
  // endDate is itself part of the run, so one second has to be added to reach the next one.
  clock_.setNowMilliseconds((epochOf(charge["endDate"].text()) + 1) * 1000);
  Player later = signIn("veteran");
  enterRealm(later);
  // The configuration is asked for again because its dates are those of the run that holds at the
  // time of the request.
  const Value next = activity(onRealm(later, "config.get")["message"]["system_activity_config"],
                              "activity_charge");
  EXPECT_EQ(epochOf(next["startDate"].text()), epochOf(charge["endDate"].text()) + 1);
  // Each difference is one second short of the run's length, so equal differences mean runs of
  // equal length.
  EXPECT_EQ(epochOf(next["endDate"].text()) - epochOf(next["startDate"].text()),
            epochOf(charge["endDate"].text()) - epochOf(charge["startDate"].text()));
  // The payment row is still in the store, but its stamp lies before the new run and no longer
  // counts. With the old claim gone too, tier 1 is refused as not reached and not as already
  // taken.
  EXPECT_EQ(ok(later, "activity_reward.getRewardActivity")["money_limit"].integer(), 0);
  EXPECT_FALSE(record(later, 105).present()) << "the last run's claims are gone";
  refused(later, "activity_reward.activity_charge_reward", {{"id", 1}}, Refusal::QuestNotReady);
}

// The day-login gift is the one its activity names, taken once a run.
TEST_F(ActivityRewardCommandsTest, TheDayLoginGiftIsItsActivitysOnceARun) {
  const Player player = veteran();
  const int64_t stone = roleNumber(player, "stone");
  const Value gift = ok(player, "activity_reward.activity_day_login");
  EXPECT_EQ(gift["sort"].integer(), 1);
  EXPECT_EQ(roleNumber(player, "stone"), stone + 100);
  const Value run = activity(onRealm(player, "config.get")["message"]["system_activity_config"],
                             "activity_day_login");
  clock_.advanceSeconds(86400);
  // The refusal below means something only if the next day falls in the same run; a run too short
  // for that stops the test here.
  ASSERT_LT(clock_.nowSeconds(), epochOf(run["endDate"].text()));
  Player tomorrow = signIn("veteran");
  enterRealm(tomorrow);
  // Unlike the seven-day gift, this one does not open again with a new day.
  refused(tomorrow, "activity_reward.activity_day_login", {}, Refusal::NothingToClaim);
  EXPECT_EQ(roleNumber(tomorrow, "stone"), stone + 100);

  clock_.setNowMilliseconds((epochOf(run["endDate"].text()) + 60) * 1000);
  Player nextRun = signIn("veteran");
  enterRealm(nextRun);
  ok(nextRun, "activity_reward.activity_day_login");
  // Two gifts of 100 in two runs; the refused request in between added nothing.
  EXPECT_EQ(roleNumber(nextRun, "stone"), stone + 200);
}

// A ranking activity's run ends: each player on a paid place of its board gets the band's
// reward by mail once, a restart pays nothing again, and the next run is under way.
TEST_F(ActivityRewardCommandsTest, ARankingActivityPaysItsPlacesOnceWhenItsRunEnds) {
  Player player = veteran();
  // The two values put the role on one board and keep it off the other: the highest power should
  // earn a letter, and a tower floor of 0 should earn none.
  setRoleNumber(player, "power", 99'000'000);  // first on the power board
  setRoleNumber(player, "tower", 0);
  const Value rows = onRealm(player, "config.get")["message"]["system_activity_config"];
  const Value power = activity(rows, "activity_power_rank");
  // Read before the clock moves, because after the end the configuration shows the dates of the
  // next run.
  const int64_t end = epochOf(power["endDate"].text());
  // count() fills the one placeholder with the player's guid, so the title goes into the query
  // text itself. The titles used here are literals without quotes.
  const auto letters = [&](const char* title) {
    return count(player, std::string("SELECT COUNT(*) FROM mails WHERE guid = ? AND title = '") +
                             title + "'");
  };
  // Nothing is paid while the run lasts, not even on a new day.
  clock_.setNowMilliseconds((end - 3600) * 1000);
  player = signIn("veteran");
  enterRealm(player);
  // The letters are counted after a sign-in, an entry and a command at the new time, so a payment
  // made at any of these steps would show.
  ok(player, "mail.getList");
  EXPECT_EQ(letters("战力排行奖励"), 0);

  clock_.setNowMilliseconds((end + 120) * 1000);
  player = signIn("veteran");
  enterRealm(player);
  const Value list = ok(player, "mail.getList");
  EXPECT_EQ(letters("战力排行奖励"), 1);
  EXPECT_EQ(letters("无尽之塔排行奖励"), 0) << "a floor of 0 is past the paid places";
  realm().transact([&](CommandContext& context) {
    auto st =
        context.store.prepare("SELECT content, reward FROM mails WHERE guid = ? AND title = ?");
    st.with(player.guid, std::string("战力排行奖励"));
    ASSERT_TRUE(st.step());
    // The letter names the first place, and its reward is compared with the first row of the
    // content table, so a change of the amounts there does not break the test.
    EXPECT_NE(st.text(0).find("第1名"), std::string::npos) << st.text(0);
    EXPECT_EQ(st.text(1), context.content().tables().rewards().rankingRewards().front().reward);
  });
  const Value next = activity(onRealm(player, "config.get")["message"]["system_activity_config"],
                              "activity_power_rank");
  EXPECT_EQ(epochOf(next["startDate"].text()), end + 1) << "the next run has begun";

  // The mark that this run has been paid has to outlast both the restart and a new day, or the
  // letter would be sent a second time.
  restart();
  clock_.advanceSeconds(86400);
  player = signIn("veteran");
  enterRealm(player);
  ok(player, "mail.getList");
  EXPECT_EQ(letters("战力排行奖励"), 1) << "paid once";
}

// The equipment shop restocks at 9, 12, 18 and 21 o'clock.
TEST_F(ActivityRewardCommandsTest, TheEquipmentShopRestocksByTheClock) {
  const Player player = veteran();
  const Value first = ok(player, "activity_reward.shop_info");
  ASSERT_FALSE(first["list"].empty());
  ok(player, "activity_reward.shop_buy", {{"id", first["list"][0]["id"]}});
  EXPECT_EQ(ok(player, "activity_reward.shop_info")["info"]["data1"].text().substr(0, 1), "1");
  // The restock hours are tried in order and the first one still ahead is taken. 33 stands for 9
  // o'clock tomorrow, so a late hour finds one too: at 21:30:00 the hour 21 gives -1800 and 33
  // gives 12 * 3600 - 1800 = 41400. On the very second of a restock the difference is 0, and the
  // next hour is chosen.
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
  // The whole text of flags is searched, so a purchase still marked under another offer would be
  // seen as well.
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
