#pragma once
// The server's clock as the client sees it: the device clock plus `fix_time`, the offset
// measured when the configuration arrived. Every countdown, daily reset and activity window
// reads it. Days are the calendar dates of server time in the device's time zone: a day
// begins at the local midnight of server time, so the client's day turns when the realm's
// does, however far the device's own clock is off. Daily hours (05:00 for the daily quests)
// count from that midnight, and weekdays are those of server time.
//
//   if (clock.dayStart() > record.stamp) offerTodaysClaim();
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Clock.h"

namespace hm {

class ServerClock {
 public:
  explicit ServerClock(const Clock& device) : device_(device) {}

  // Takes the server's own time of a reply: the offset from the device is kept.
  void sync(int64_t serverSeconds) { fixTime_ = serverSeconds - device_.nowSeconds(); }
  void reset() { fixTime_ = 0; }
  int64_t fixTime() const { return fixTime_; }

  // Server time in seconds.
  int64_t now() const { return device_.nowSeconds() + fixTime_; }
  // The calendar date and time of a server time, in the device's time zone.
  LocalTime local(int64_t serverSeconds) const { return device_.local(serverSeconds); }
  // The start of the day holding a server time: its local midnight.
  int64_t midnightOf(int64_t serverSeconds) const { return device_.localMidnight(serverSeconds); }
  // The start of today, in server time.
  int64_t dayStart() const { return midnightOf(now()); }
  // Today's weekday, 0 Sunday to 6 Saturday.
  int weekday() const { return local(now()).weekday; }
  // The last local `hour`:00 of server time (daily quests renew at 05:00).
  int64_t lastResetAt(int hour) const { return device_.lastLocalHour(now(), hour); }
  // A daily claim stamped at `stamp` is open again once today began after it.
  bool newDaySince(int64_t stamp) const { return dayStart() > stamp; }

  // The epoch seconds of a local date and time written "year-month-day hour:minute:second";
  // nothing for a text of another shape or an impossible date.
  std::optional<int64_t> parseDateTime(std::string_view text) const;
  // The epoch seconds of a time of day ("hour:minute:second") on the local date of `on`.
  std::optional<int64_t> timeOnDay(std::string_view timeOfDay, int64_t on) const;

 private:
  int64_t localToEpoch(const LocalTime& t) const;

  const Clock& device_;
  int64_t fixTime_ = 0;
};

}  // namespace hm
