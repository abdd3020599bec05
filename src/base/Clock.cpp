/*
 * Converts between epoch seconds and calendar dates with integer arithmetic alone, and reads the
 * machine's clocks and time zone. Local times are made by adding the zone's offset to the epoch
 * seconds and splitting the sum as if it were UTC.
 */
#include "base/Clock.h"

#include <chrono>
#include <ctime>

namespace hm {

int64_t daysFromCivil(int year, int month, int day) {
  // Years are counted from March, so a leap day falls at the end. For 1970-01-01 the year becomes
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalTime civilFromEpochSeconds(int64_t seconds) {
  // Rounds down before 1970 too: -1 gives day -1 and rest 86399, which is 23:59:59.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t rest = seconds - days * 86400;
  LocalTime t;
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  return t;
}

LocalTime Clock::local(int64_t epochSeconds) const {
  return civilFromEpochSeconds(epochSeconds + utcOffsetSeconds(epochSeconds));
}

int64_t Clock::localMidnight(int64_t epochSeconds) const {
  const LocalTime t = local(epochSeconds);
  return epochSeconds - (t.hour * 3600 + t.minute * 60 + t.second);
}

int64_t Clock::lastLocalHour(int64_t epochSeconds, int hour) const {
  const int64_t at = localMidnight(epochSeconds) + int64_t{hour} * 3600;
  // At 03:00 with hour 5 the mark is two hours ahead, so the one 22 hours ago is returned. A
  // moment exactly on the mark returns itself.
  return at <= epochSeconds ? at : at - 86400;
}

int64_t SystemClock::nowMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::monotonicMilliseconds() const {
  using namespace std::chrono;
  // The starting point of steady_clock is unspecified, so only differences between two readings
  // mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int SystemClock::utcOffsetSeconds(int64_t epochSeconds) const {
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

SystemClock& SystemClock::instance() {
  static SystemClock clock;
  return clock;
}

}  // namespace hm
