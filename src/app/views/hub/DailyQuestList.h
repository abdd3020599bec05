#pragma once
// What the daily quest screen lists: the daily quests open at the role's team level, each
// with its state (claimable now, claimable, in progress, claimed today) and the count and
// goal it shows, from today's quest record, the month card and the server clock; and the
// time left to the 05:00 renewal.
#include <cstdint>
#include <string>
#include <vector>

namespace hm {

class ServerClock;
struct DailyQuestRow;

enum class DailyState { Claimed = 0, InProgress = 1, Claimable = 2, ClaimableNow = 3 };

struct DailyQuestEntry {
  const DailyQuestRow* row = nullptr;
  DailyState state = DailyState::InProgress;
  int64_t count = 0;
  int64_t goal = 1;
};

struct DailyQuestFacts {
  std::string dailyQuest;     // today's counts by quest id, blank-separated
  std::string dailyComplete;  // one digit per quest id, 1 claimed
  int64_t teamLevel = 0;
  int64_t monthStart = 0;  // the month card's start; 0 without a card
  std::string monthGet;    // one digit per card day, 1 claimed
};

class DailyQuestList {
 public:
  static constexpr int64_t kMonthCardDays = 30;
  static constexpr int kResetHour = 5;

  // The rows to show, claimable first (the order within one state is not fixed).
  static std::vector<DailyQuestEntry> build(const std::vector<DailyQuestRow>& table,
                                            const DailyQuestFacts& facts, const ServerClock& clock);
  // Seconds to the next renewal at 05:00 local time.
  static int64_t secondsToReset(const ServerClock& clock);
  // "h:mm:ss", hours unpadded.
  static std::string countdownText(int64_t seconds);
};

}  // namespace hm
