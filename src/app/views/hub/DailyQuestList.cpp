/*
 * Turns the quest record into sorted display entries and works out the renewal countdown. The
 * build walks the record by quest id, drops quests that are unknown or above the team level, and
 * then treats meal windows, the month card and ordinary counted quests by separate rules. Nothing
 * is kept between calls.
 */
#include "app/views/hub/DailyQuestList.h"

#include <algorithm>

#include "app/models/ServerClock.h"
#include "base/Strings.h"
#include "tables/content/QuestTables.h"

namespace hm {

namespace {

constexpr int kMonthCardCatalog = 8;
constexpr int kTimeWindowCatalog = 9;
constexpr int64_t kDay = 86400;

// Reads leading digits only: "12,5" gives 12, and text that is empty or starts with another
// character gives 0.
int64_t toNumber(const std::string& text) {
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return value;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool insideWindow(const DailyQuestRow& row, const ServerClock& clock) {
  const std::vector<std::string> bounds = split(row.require, ',');
  if (bounds.size() != 2) return false;
  const int64_t now = clock.now();
  const auto start = clock.timeOnDay(bounds[0], now);
  const auto end = clock.timeOnDay(bounds[1], now);
  // Both ends belong to the window.
  return start && end && now >= *start && now <= *end;
}

DailyQuestEntry monthCard(const DailyQuestRow& row, const DailyQuestFacts& facts,
                          const ServerClock& clock) {
  DailyQuestEntry entry{&row, DailyState::InProgress, 0, toNumber(row.require)};
  if (facts.monthStart <= 0) return entry;
  const int64_t first = clock.midnightOf(facts.monthStart);
  // The card runs from the midnight of its first day, so one started in the evening has already
  // used day 1 by the next midnight.
  if (clock.now() >= first + DailyQuestList::kMonthCardDays * kDay) return entry;
  const int64_t today = clock.dayStart();
  // Days count from 1 while the digits count from 0: a card started yesterday gives 86400 / 86400
  // + 1 = 2 and reads monthGet[1].
  const int64_t day = (today - first) / kDay + 1;
  const auto at = static_cast<size_t>(day - 1);
  if (day >= 1 && at < facts.monthGet.size() && facts.monthGet[at] == '0') {
    return {&row, DailyState::ClaimableNow, day, DailyQuestList::kMonthCardDays};
  }
  return {&row, DailyState::Claimed, 1, 1};
}

}  // namespace

std::vector<DailyQuestEntry> DailyQuestList::build(const std::vector<DailyQuestRow>& table,
                                                   const DailyQuestFacts& facts,
                                                   const ServerClock& clock) {
  const std::vector<std::string> counts = split(facts.dailyQuest, ' ');
  std::vector<DailyQuestEntry> out;
  for (size_t n = 1; n <= counts.size(); ++n) {
    const auto found = std::find_if(table.begin(), table.end(), [n](const DailyQuestRow& row) {
      return row.id == static_cast<int>(n);
    });
    if (found == table.end() || found->level > facts.teamLevel) continue;
    const DailyQuestRow& row = *found;
    // Position stands for quest id, so id 3 reads the third digit. A string too short for the id
    // means not claimed.
    const bool claimed = n <= facts.dailyComplete.size() && facts.dailyComplete[n - 1] == '1';
    if (row.catalog == kTimeWindowCatalog) {
      // A meal is listed only while it can be taken, so it never appears as claimed or in
      // progress.
      if (!claimed && insideWindow(row, clock))
        out.push_back({&row, DailyState::ClaimableNow, 1, 1});
      continue;
    }
    if (row.catalog == kMonthCardCatalog) {
      out.push_back(monthCard(row, facts, clock));
      continue;
    }
    const int64_t count = toNumber(counts[n - 1]);
    const int64_t goal = toNumber(row.require);
    const DailyState state = claimed         ? DailyState::Claimed
                             : count >= goal ? DailyState::Claimable
                                             : DailyState::InProgress;
    out.push_back({&row, state, count, goal});
  }
  // The enum's numbers are the sort key, highest first, so renumbering DailyState would reorder
  // the screen.
  std::stable_sort(out.begin(), out.end(), [](const DailyQuestEntry& a, const DailyQuestEntry& b) {
    return static_cast<int>(a.state) > static_cast<int>(b.state);
  });
  return out;
}

int64_t DailyQuestList::secondsToReset(const ServerClock& clock) {
  int64_t reset = clock.dayStart() + int64_t{kResetHour} * 3600;
  // At 06:00 today's renewal has passed, so a day is added and 82800 seconds remain; at exactly
  // 05:00 the result is 0.
  if (clock.now() > reset) reset += kDay;
  return reset - clock.now();
}

std::string DailyQuestList::countdownText(int64_t seconds) {
  const auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(seconds / 3600) + ":" + two((seconds / 60) % 60) + ":" + two(seconds % 60);
}

}  // namespace hm
