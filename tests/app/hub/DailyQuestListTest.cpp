// The daily quest list: which rows show, in which state, and the wait for the 05:00 renewal.
#include <gtest/gtest.h>

#include "app/models/ServerClock.h"
#include "app/views/hub/DailyQuestList.h"
#include "base/Clock.h"
#include "tables/content/QuestTables.h"

namespace hm {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
// 2027-01-15 00:00:00 in a zone 8 hours ahead of UTC.
constexpr int64_t kMidnight = 1'800'000'000 - (1'800'000'000 + 8 * kHour) % kDay;

class DailyQuestListTest : public ::testing::Test {
 protected:
  void at(int64_t secondsAfterMidnight) {
    device_.setNowMilliseconds((kMidnight + secondsAfterMidnight) * 1000);
  }
  std::vector<DailyQuestEntry> build(const DailyQuestFacts& facts) {
    return DailyQuestList::build(table_, facts, clock_);
  }
  ManualClock device_;
  ServerClock clock_{device_};
  std::vector<DailyQuestRow> table_ = {
      {.id = 1, .catalog = 1, .level = 1, .require = "3", .name = "dungeons"},
      {.id = 2, .catalog = 9, .level = 1, .require = "12:00:00,14:00:00", .name = "lunch"},
      {.id = 3, .catalog = 8, .level = 1, .require = "1", .name = "month card"},
      {.id = 4, .catalog = 2, .level = 999, .require = "1", .name = "hidden"},
      {.id = 5, .catalog = 3, .level = 30, .require = "2", .name = "later"},
  };
};

TEST_F(DailyQuestListTest, AMealWindowShowsOnlyInsideItsHoursUntilClaimed) {
  struct Case {
    int64_t at;
    std::string complete;
    bool shown;
  };
  const Case cases[] = {{12 * kHour - 1, "00000", false},
                        {12 * kHour, "00000", true},
                        {14 * kHour, "00000", true},
                        {14 * kHour + 1, "00000", false},
                        {13 * kHour, "01000", false}};
  for (const Case& c : cases) {
    at(c.at);
    const auto rows =
        build({.dailyQuest = "0 0 0 0 0", .dailyComplete = c.complete, .teamLevel = 20});
    const bool shown = std::any_of(rows.begin(), rows.end(),
                                   [](const DailyQuestEntry& e) { return e.row->id == 2; });
    EXPECT_EQ(shown, c.shown) << c.at;
  }
}

TEST_F(DailyQuestListTest, CountsLevelsAndTheMonthCard) {
  at(10 * kHour);
  // A card started three days ago, its fourth day not yet claimed.
  const int64_t started = kMidnight - 3 * kDay + 9 * kHour;
  auto rows = build({.dailyQuest = "3 0 0 0 0",
                     .dailyComplete = "00000",
                     .teamLevel = 20,
                     .monthStart = started,
                     .monthGet = std::string(30, '0')});
  ASSERT_EQ(rows.size(), 2u);  // the hidden row and the one above the level do not show
  EXPECT_EQ(rows[0].row->id, 3);
  EXPECT_EQ(rows[0].state, DailyState::ClaimableNow);
  EXPECT_EQ(rows[0].count, 4);
  EXPECT_EQ(rows[0].goal, 30);
  EXPECT_EQ(rows[1].state, DailyState::Claimable);

  std::string got(30, '0');
  got[3] = '1';
  rows = build({.dailyQuest = "1 0 0 0 0",
                .dailyComplete = "00000",
                .teamLevel = 30,
                .monthStart = started,
                .monthGet = got});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].state, DailyState::InProgress);
  EXPECT_EQ(rows.back().row->id, 3);
  EXPECT_EQ(rows.back().state, DailyState::Claimed);

  // Thirty days on, or with no card, the card row waits.
  rows = build({.dailyQuest = "0 0 0", .teamLevel = 20, .monthStart = kMidnight - 30 * kDay});
  EXPECT_EQ(rows.back().state, DailyState::InProgress);
  EXPECT_EQ(rows.back().count, 0);
  // A record shorter than the table lists only the quests it counts.
  rows = build({.dailyQuest = "1", .teamLevel = 99});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].count, 1);
}

TEST_F(DailyQuestListTest, TheCountdownRunsToFiveInTheMorning) {
  const std::pair<int64_t, const char*> cases[] = {
      {5 * kHour - 1, "0:00:01"}, {5 * kHour, "0:00:00"}, {5 * kHour + 1, "23:59:59"}};
  for (const auto& [when, text] : cases) {
    at(when);
    EXPECT_EQ(DailyQuestList::countdownText(DailyQuestList::secondsToReset(clock_)), text);
  }
}

}  // namespace
}  // namespace hm
