// The activity panels' own rules, on a signed-in veteran: the two forms of the date line at
// their bounds, the order and state of a reward track's tiers, the stock that never shows
// below zero, and the weekdays of the daily top-up heroes.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/views/activity/ActivityChargeHeroView.h"
#include "app/views/activity/ActivityEquipShopView.h"
#include "app/views/activity/ActivityFiveStarsView.h"
#include "app/views/activity/ActivityTrackView.h"
#include "app/views/activity/ActivityViewBase.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm::test {
namespace {

// Signs a role in, edits its reward records, top-up totals or the config's time, then builds a
// panel and reads its tiers, labels and buttons. Signing in comes first in each test, since the
// panels draw on the loaded role, config and texts, and the records are changed before the panel
// that should show them is made. The helpers build an activity row whose dates lie a given number
// of seconds from the config's present, create a panel by name and hand it the row. A few rules
// are checked directly through static functions, without any panel.
class ActivityPanelsTest : public ServiceTest {
 protected:
  // "year-month-day hh:mm:ss" of a moment, in the device's local time.
  std::string written(int64_t seconds) const {
    // The config's own clock does the conversion, the same config that the date functions are
    // given to read the row with, so no time zone is fixed here.
    const LocalTime t = app().config().clock().local(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
  }
  ActivityConfig running(int64_t fromNow, int64_t toNow) const {
    // The present is read once for both ends, so the range is exactly toNow - fromNow seconds
    // long: -60 and 86400 give an activity that began a minute ago and ends in a day.
    const int64_t now = app().config().now();
    ActivityConfig row;
    row.id = "activity_test";
    row.startDate = written(now + fromNow);
    row.endDate = written(now + toNow);
    return row;
  }
  std::unique_ptr<ActivityViewBase> panel(const char* name, const ActivityConfig& row) {
    std::unique_ptr<ViewBase> view = app().createView(name);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_NE(dynamic_cast<ActivityViewBase*>(view.get()), nullptr) << name;
    // release gives up the base pointer's ownership and the derived pointer takes it over at once,
    // so the view has one owner throughout.
    std::unique_ptr<ActivityViewBase> owned(static_cast<ActivityViewBase*>(view.release()));
    owned->update(row);
    return owned;
  }
  // Like panel, but it keeps the track type, since the tests need tiers() and progress().
  std::unique_ptr<ActivityTrackView> track(const char* name, const ActivityConfig& row) {
    std::unique_ptr<ViewBase> view = app().createView(name);
    EXPECT_NE(dynamic_cast<ActivityTrackView*>(view.get()), nullptr) << name;
    std::unique_ptr<ActivityTrackView> owned(static_cast<ActivityTrackView*>(view.release()));
    owned->update(row);
    return owned;
  }
};

TEST_F(ActivityPanelsTest, TheDateLineAtItsBounds) {
  signInAndLoad();
  const Config& config = app().config();
  const TextTables& texts = app().texts();
  constexpr int64_t kYear = int64_t{365} * 86400;
  // The first range is exactly 365 days long and still shows its dates; the second is one second
  // longer and reads as long-term. The third is two years long but unchecked, so it shows its
  // dates all the same.
  const struct {
    int64_t from, to;
    bool checked;
    const char* shown;  // empty: the dates themselves
  } ranges[] = {{-100, kYear - 100, true, ""},
                {-100, kYear - 99, true, "长期有效"},
                {-100, 2 * kYear, false, ""}};
  for (const auto& r : ranges) {
    const ActivityConfig row = running(r.from, r.to);
    const std::string line = ActivityViewBase::rangeText(row, r.checked, config, texts);
    // The first 16 characters are "yyyy-mm-dd hh:mm", which drops the seconds.
    const std::string dates =
        row.startDate.substr(0, 16) + "~" + row.endDate.substr(0, 16) + " GMT+8";
    EXPECT_EQ(line, *r.shown ? std::string(r.shown) : dates) << r.to - r.from;
  }
  // Before the start the time to the start counts, afterwards the time to the end. 90 seconds give
  // one whole minute and 59 are raised to one; 7259 seconds give two hours. An end more than a
  // year off reads as long-term, and one a second past as over.
  const struct {
    int64_t from, to;
    const char* shown;
  } countdowns[] = {
      {90, 86400, "距离活动开始还有1分钟"},    {59, 86400, "距离活动开始还有1分钟"},
      {-60, 7200 + 59, "活动剩余时间：2小时"}, {-60, 3 * 86400 + 5, "活动剩余时间：3天"},
      {-60, int64_t{400} * 86400, "长期有效"}, {-86400, -1, "活动已结束"}};
  for (const auto& c : countdowns) {
    EXPECT_EQ(ActivityViewBase::countdownText(running(c.from, c.to), config, texts), c.shown)
        << c.from << ".." << c.to;
  }
  // The input holds a backslash followed by the letter n, two characters; each such pair becomes a
  // real line break, the trailing one included.
  EXPECT_EQ(ActivityViewBase::contentText("一\\n二\\n"), "一\n二\n");
}

// Total top-up with three tiers claimed: they stand last; every other reached tier offers its
// claim, not only the fourth.
TEST_F(ActivityPanelsTest, ClaimedTiersStandLastAndEveryReachedTierCounts) {
  signInAndLoad();
  // A sort of 3 marks the tiers with keys 1 to 3 as claimed.
  role().addActivityReward(Value{{"catalog", 3}, {"sort", 3}, {"stamp", 0}});
  role().attach("money", 200);  // 2000 diamonds
  auto total = track("activity/ActivityTotalChargeView", running(-60, 86400));
  const auto& tiers = total->tiers();
  // The indexes up to 14 below rely on this size, so a mismatch has to end the test here.
  ASSERT_EQ(tiers.size(), 15u);
  EXPECT_EQ(total->progress(), 2000);
  // Of 15 tiers, 12 are unclaimed and fill places 0 to 11 from key 4 on; the claimed ones follow
  // at 12 to 14, key 1 first.
  EXPECT_EQ(tiers[0].key, 4);
  EXPECT_FALSE(tiers[0].claimed);
  EXPECT_EQ(tiers[12].key, 1);
  EXPECT_TRUE(tiers[12].claimed && tiers[13].claimed && tiers[14].claimed);
  EXPECT_LE(tiers[0].require, total->progress()) << "2000 reaches tier 4";

  // Today's top-up of 28 units is 280 diamonds; a flag text of the second tier alone.
  role().addActivityReward(Value{{"catalog", 5}, {"data", "01"}, {"stamp", 0}});
  role().attach("money_today", 28);
  auto daily = track("activity/ActivityDailyChargeView", running(-60, 86400));
  EXPECT_EQ(daily->progress(), 280);
  ASSERT_EQ(daily->tiers().size(), 10u);
  // Each character of the flag text belongs to one tier by position: in "01" the 60 tier is open
  // and the 180 tier claimed. Tiers past the end of the text, such as 280, count as unclaimed.
  EXPECT_EQ(daily->tiers()[0].require, 60);
  EXPECT_EQ(daily->tiers()[1].require, 280) << "the claimed 180 tier moved last";
  EXPECT_EQ(daily->tiers().back().require, 180);
  EXPECT_TRUE(daily->tiers().back().claimed);
}

TEST_F(ActivityPanelsTest, StockNeverShowsBelowZeroAndHeroWeekdaysRead) {
  signInAndLoad();
  // The argument is the number already bought out of a stock of ten: 12 bought would leave -2,
  // which is held at 0.
  EXPECT_EQ(ActivityEquipShopView::left(0), 10);
  EXPECT_EQ(ActivityEquipShopView::left(10), 0);
  EXPECT_EQ(ActivityEquipShopView::left(12), 0) << "the mall sells 20 of the same offers";
  const TextTables& texts = app().texts();
  // Weekdays count from 0 for Sunday, so 1 and 4 are Monday and Thursday; the word for week is
  // written once, before the first day.
  EXPECT_EQ(ActivityChargeHeroView::weekText({1, 4}, texts), "周一、四");
  EXPECT_EQ(ActivityChargeHeroView::weekText({0}, texts), "周日");
}

// The day's offer is the one of the server's weekday, which the realm sells, even when the
// device's clock stands on another day.
TEST_F(ActivityPanelsTest, TheDailyHeroOfferFollowsTheServersWeekday) {
  signInAndLoad();
  Config& config = app().config();
  const int device = config.clock().local(clock().nowSeconds()).weekday;
  // The remainder wraps the week: a device on Saturday, 6, gives a server on Sunday, 0.
  const int server = (device + 1) % 7;
  // init is given the current data with only the time replaced, so the rest of the config stays as
  // it was after signing in.
  Value message = config.data();
  message.set("fix_time", clock().nowSeconds() + 86400);
  config.init(message);
  // If the config's time had not moved to the next weekday, the comparison below would prove
  // nothing.
  ASSERT_EQ(config.clock().local(config.now()).weekday, server);
  // -1 means that no row was found for that weekday, which the check after the loop refuses for
  // the server's day.
  int64_t deviceAsks = -1, serverAsks = -1;
  for (const ActivityChargeHeroRow& row : role().data().content->activities().chargeHero()) {
    if (row.week == device) deviceAsks = row.require;
    if (row.week == server) serverAsks = row.require;
  }
  ASSERT_GE(serverAsks, 0);
  std::unique_ptr<ViewBase> view = app().createView("ActivityChargeHeroView");
  // The label is read straight after createView; no update call is needed for the offer to appear.
  EXPECT_EQ(view->widget<Text>("lblReqStone")->text(), std::to_string(serverAsks))
      << "the device's weekday asks " << deviceAsks;
}

// The rate-the-app buttons by record: the claim buttons stand only while `sort` is 0.
TEST_F(ActivityPanelsTest, TheRateTheAppButtonsFollowTheRecord) {
  signInAndLoad();
  // As data goes 0, 1, 2, first btnZan and btnGo show, then btnGo alone, then btnGet in its place.
  // With data at 2, a sort of 1 or 2 hides all three.
  const struct {
    int64_t data, sort;
    bool zan, go, get;
  } cases[] = {{0, 0, true, true, false},
               {1, 0, false, true, false},
               {2, 0, false, false, true},
               {2, 1, false, false, false},
               {2, 2, false, false, false}};
  for (const auto& c : cases) {
    // The role lives through all the cases, so a record that is already there is edited in place
    // and no second one for catalog 8 is added.
    if (Value* held = role().getActivityRewardByCatalog(8)) {
      held->set("data", c.data);
      held->set("sort", c.sort);
    } else {
      role().addActivityReward(Value{{"catalog", 8}, {"data", c.data}, {"sort", c.sort}});
    }
    std::unique_ptr<ViewBase> view = app().createView("ActivityFiveStarsView");
    // The same empty record is passed each time, so the differing buttons can only come from the
    // role's record.
    view->update(Value::record());
    const std::string which = std::to_string(c.data) + "/" + std::to_string(c.sort);
    EXPECT_EQ(view->widget("btnZan")->visible(), c.zan) << which;
    for (int i = 1; i <= ActivityFiveStarsView::kHeroes; ++i) {
      // Each hero's panel holds its own btnGo and btnGet under the same names, so they are looked
      // up inside the panel.
      Widget* panel = view->widget("itemPnl" + std::to_string(i));
      EXPECT_EQ(panel->find<Widget>("btnGo")->visible(), c.go) << which;
      EXPECT_EQ(panel->find<Widget>("btnGet")->visible(), c.get) << which;
    }
  }
}

// A lottery whose stages are all drawn offers no draw; the time-door button belongs to the
// doubling activity alone.
TEST_F(ActivityPanelsTest, AFinishedLotteryAndTheDoorButtonOfItsOwnActivity) {
  signInAndLoad();
  role().addActivityReward(Value{{"catalog", 101}, {"sort", 6}, {"stamp", 0}});
  auto lottery = panel("activity/ActivityLotteryStoneView", running(-60, 86400));
  EXPECT_FALSE(lottery->widget("btnChallenge")->visible());
  EXPECT_TRUE(lottery->widget("lblFullDesc")->visible());
  // With no stage left to describe, the price, amount and VIP labels fall back to zero.
  EXPECT_EQ(lottery->widget<Text>("lblReqStone")->text(), "0");
  EXPECT_EQ(lottery->widget<Text>("lblAmount")->text(), "0");
  EXPECT_EQ(lottery->widget<Text>("lblReq")->text(), "VIP0");

  ActivityConfig door = running(-60, 86400);
  // The id is all that sets this row apart from the one below, whose "activity_test" hides the
  // button.
  door.id = "activity_door_double";
  EXPECT_TRUE(panel("activity/ActivityDoubleView", door)->widget("btnChallenge")->visible());
  EXPECT_FALSE(
      panel("activity/ActivityDoubleView", running(-60, 86400))->widget("btnChallenge")->visible());
}

}  // namespace
}  // namespace hm::test
