// The configuration: the server clock it synchronises and the day it counts from, the
// activity windows, and the fixed look tables.
#include <gtest/gtest.h>

#include <array>

#include "app/models/Config.h"
#include "base/Clock.h"
#include "support/LogCheck.h"

namespace hm {
namespace {

constexpr int kEightHours = 8 * 3600;

// Epoch seconds of a local date and time at UTC+8.
int64_t at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return daysFromCivil(year, month, day) * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 +
         second - kEightHours;
}

class ConfigTest : public ::testing::Test {
 protected:
  // The device runs `deviceBehind` seconds behind the server, whose time is `serverNow`.
  void load(int64_t serverNow, int64_t deviceBehind, Value activities = Value::list()) {
    device_.setNowMilliseconds((serverNow - deviceBehind) * 1000);
    config_.init({{"fix_time", serverNow},
                  {"max_action_point", 60},
                  {"system_activity_config", std::move(activities)}});
  }

  test::LogCheck log_;
  ManualClock device_{0, kEightHours};
  Config config_{device_};
};

TEST_F(ConfigTest, ServerTimeRunsAheadOfTheDeviceByTheOffsetMeasuredAtLoading) {
  const int64_t server = at(2027, 3, 10, 12);
  load(server, 3600);
  EXPECT_EQ(config_.fixTime(), 3600);
  EXPECT_EQ(config_.now(), server);
  device_.advanceSeconds(90);
  EXPECT_EQ(config_.now(), server + 90);
  EXPECT_EQ(config_.maxActionPoint(), 60);
}

TEST_F(ConfigTest, TheDayBeginsAtTheLocalMidnightOfServerTime) {
  // The device reads 00:30 on the 11th while the server is an hour ahead, at 01:30.
  load(at(2027, 3, 11, 1, 30), 3600);
  const int64_t midnight = at(2027, 3, 11);
  EXPECT_EQ(config_.clock().dayStart(), midnight);
  EXPECT_TRUE(config_.clock().newDaySince(midnight - 1));  // claimed yesterday: open again
  EXPECT_FALSE(config_.clock().newDaySince(midnight));     // claimed at the turn: not yet
  EXPECT_FALSE(config_.clock().newDaySince(midnight + 60));
  // Daily quests turn at five in the morning: before it, the last turn was yesterday's.
  EXPECT_EQ(config_.clock().lastResetAt(5), at(2027, 3, 10, 5));
  device_.advanceSeconds(int64_t{24} * 3600);
  EXPECT_TRUE(config_.clock().newDaySince(midnight + 60));
}

// The realm counts days by its own clock, which is server time: whatever the device's clock
// says, the client's day, daily hour and weekday are the realm's.
TEST_F(ConfigTest, TheDayTurnsWhenTheRealmsDoesHoweverFarTheDeviceIsOff) {
  const struct {
    int64_t server;
    int64_t deviceBehind;
  } cases[] = {
      {at(2027, 3, 14, 0, 0, 1), 3 * 3600},         // the device still on Saturday evening
      {at(2027, 3, 13, 23, 59, 59), -90 * 60},      // the device already on Sunday
      {at(2027, 3, 14, 4, 59, 59), 1},              // a second before the daily quests turn
      {at(2027, 3, 14, 5, 0, 0), 26 * 3600 + 17},   // a day and more behind
      {at(2027, 3, 14, 12, 0, 0), -86400 * 2 + 5},  // days ahead
  };
  const ManualClock realm{0, kEightHours};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deviceBehind);
    load(c.server, c.deviceBehind);
    EXPECT_EQ(config_.clock().dayStart(), realm.localMidnight(c.server));
    EXPECT_EQ(config_.clock().lastResetAt(5), realm.lastLocalHour(c.server, 5));
    EXPECT_EQ(config_.clock().local(config_.now()).weekday, realm.local(c.server).weekday);
  }
}

TEST_F(ConfigTest, DateTextsReadAsLocalTimeAndMalformedOnesReadAsNothing) {
  load(at(2027, 3, 10), 0);
  EXPECT_EQ(config_.getTimeTableByString("2027-03-10 05:06:07"), at(2027, 3, 10, 5, 6, 7));
  EXPECT_EQ(config_.getTimeTableByString("2028-2-29 23:59:59"), at(2028, 2, 29, 23, 59, 59));
  for (const char* bad : {"", "2027-03-10", "2027-02-29 00:00:00", "2027-13-01 00:00:00",
                          "2027-03-10 25:00:00", "2027/03/10 00:00:00", "soon"}) {
    EXPECT_FALSE(config_.getTimeTableByString(bad)) << bad;
  }
}

Value activity(const Value& fields) {
  Value row{{"id", "a"}, {"startTime", "00:00:00"}, {"endTime", "23:59:59"}};
  for (const auto& [key, value] : fields.fields()) row.set(key, value);
  return row;
}

TEST_F(ConfigTest, AnActivityRunsInsideItsDatesWeekdaysAndDailyWindowWithEveryBoundInside) {
  // 2027-03-14 is a Sunday.
  const int64_t sunday = at(2027, 3, 14, 12);
  struct Case {
    const char* what;
    Value fields;
    int64_t now;
    bool open;
  } cases[] = {
      {"no restriction", Value::record(), sunday, true},
      {"starts exactly now", {{"startDate", "2027-03-14 12:00:00"}}, sunday, true},
      {"starts a second later", {{"startDate", "2027-03-14 12:00:01"}}, sunday, false},
      {"ends exactly now", {{"endDate", "2027-03-14 12:00:00"}}, sunday, true},
      {"ended a second ago", {{"endDate", "2027-03-14 11:59:59"}}, sunday, false},
      {"Monday, Wednesday, Friday on a Sunday", {{"week", "1,3,5"}}, sunday, false},
      {"Monday, Wednesday, Friday on a Monday", {{"week", "1,3,5"}}, sunday + 86400, true},
      {"Sunday is 0", {{"week", "0,6"}}, sunday, true},
      {"daily window ends at noon", {{"endTime", "12:00:00"}}, sunday, true},
      {"daily window ended", {{"endTime", "11:59:59"}}, sunday, false},
      {"daily window not yet begun", {{"startTime", "18:00:00"}}, sunday, false},
      {"unreadable start date", {{"startDate", "someday"}}, sunday, false},
  };
  for (const Case& c : cases) {
    load(c.now, 600, Value::list({activity(c.fields)}));
    EXPECT_EQ(config_.checkActivityOpened(config_.getActivityById("a")), c.open) << c.what;
  }
}

TEST_F(ConfigTest, AnActivityWithoutADailyWindowRunsAllDayAndNoActivityNeverRuns) {
  Value noTimes{{"id", "bare"}, {"startTime", ""}};
  load(at(2027, 3, 14, 3), 0, Value::list({noTimes}));
  EXPECT_TRUE(config_.checkActivityOpened(config_.getActivityById("bare")));
  EXPECT_FALSE(config_.checkActivityOpened(config_.getActivityById("missing")));
  EXPECT_FALSE(config_.checkActivityOpened(nullptr));
  config_.clear();
  EXPECT_TRUE(config_.getActivity().empty());
  EXPECT_FALSE(config_.loaded());
}

TEST_F(ConfigTest, StagesNameTheirQualityColourAndSuffix) {
  struct Case {
    int stage;
    int quality;
    std::string_view suffix;
  } cases[] = {{1, 1, ""},   {2, 2, ""},    {4, 2, "+2"}, {5, 3, ""},
               {8, 3, "+3"}, {13, 4, "+4"}, {14, 5, ""},  {18, 5, "+4"}};
  for (const Case& c : cases) {
    const StageLook* look = Config::stageColor(c.stage);
    ASSERT_NE(look, nullptr) << c.stage;
    EXPECT_EQ(look->quality, c.quality) << c.stage;
    EXPECT_EQ(look->suffix, c.suffix) << c.stage;
    EXPECT_EQ(look->color, Config::starColor(c.quality)) << c.stage;
  }
  EXPECT_EQ(Config::stageColor(0), nullptr);
  EXPECT_EQ(Config::stageColor(19), nullptr);
  EXPECT_EQ(Config::starColor(3), (Color{97, 197, 239, 255}));
  EXPECT_EQ(Config::castleIcons(3).size(), 3u);
  EXPECT_TRUE(Config::castleIcons(1).empty());
}

// A piece's name on the cream of a row or panel reads at 4.5 to 1, as body text should, and
// keeps its quality's hue: orange stays orange, only darker.
TEST_F(ConfigTest, QualityNamesOnParchmentReadClearly) {
  EXPECT_NEAR(contrastRatio(Color::black(), Color::white()), 21.0, 1e-9);
  const Color papers[] = {Config::kParchment, Color::fromHex("#fdf3dc")};
  for (int quality = 1; quality <= Config::kQualityClasses; ++quality) {
    const Color shown = Config::starColorOnPaper(quality);
    for (const Color paper : papers) {
      EXPECT_GE(contrastRatio(shown, paper), 4.5) << "class " << quality;
    }
    if (quality == 1) continue;
    const Color plain = Config::starColor(quality);
    const auto order = [](Color c) { return std::array{c.r >= c.g, c.g >= c.b, c.r >= c.b}; };
    EXPECT_EQ(order(shown), order(plain)) << "class " << quality << " keeps its hue";
  }
  EXPECT_LT(contrastRatio(Config::starColor(5), Config::kParchment), 4.5)
      << "the plain orange is the one that needed it";
}

}  // namespace
}  // namespace hm
