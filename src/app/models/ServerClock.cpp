#include "app/models/ServerClock.h"

#include <vector>

#include "base/Strings.h"

namespace hm {

namespace {

constexpr int64_t kDaySeconds = 86400;

// Whole numbers separated by `separator`, exactly `count` of them.
std::optional<std::vector<int>> numbers(std::string_view text, char separator, size_t count) {
  const std::vector<std::string> parts = split(trim(text), separator);
  if (parts.size() != count) return std::nullopt;
  std::vector<int> out;
  for (const std::string& part : parts) {
    const int64_t n = toInteger(trim(part), -1);
    if (n < 0) return std::nullopt;
    out.push_back(static_cast<int>(n));
  }
  return out;
}

std::optional<LocalTime> timeOfDay(std::string_view text, LocalTime day) {
  const auto hms = numbers(text, ':', 3);
  if (!hms || (*hms)[0] > 24 || (*hms)[1] > 59 || (*hms)[2] > 59) return std::nullopt;
  day.hour = (*hms)[0];
  day.minute = (*hms)[1];
  day.second = (*hms)[2];
  return day;
}

bool validDate(const LocalTime& t) {
  if (t.month < 1 || t.month > 12 || t.day < 1) return false;
  // The day must exist in its month: the first of the next month lies after it.
  const int64_t days = daysFromCivil(t.year, t.month, t.day);
  const int nextMonth = t.month == 12 ? 1 : t.month + 1;
  const int nextYear = t.month == 12 ? t.year + 1 : t.year;
  return days < daysFromCivil(nextYear, nextMonth, 1);
}

}  // namespace

std::optional<int64_t> ServerClock::parseDateTime(std::string_view text) const {
  const std::vector<std::string> parts = splitWords(text);
  if (parts.size() != 2) return std::nullopt;
  const auto ymd = numbers(parts[0], '-', 3);
  if (!ymd) return std::nullopt;
  LocalTime date;
  date.year = (*ymd)[0];
  date.month = (*ymd)[1];
  date.day = (*ymd)[2];
  if (!validDate(date)) return std::nullopt;
  const auto at = timeOfDay(parts[1], date);
  if (!at) return std::nullopt;
  return localToEpoch(*at);
}

std::optional<int64_t> ServerClock::timeOnDay(std::string_view text, int64_t on) const {
  const auto at = timeOfDay(text, local(on));
  if (!at) return std::nullopt;
  return localToEpoch(*at);
}

// The zone's offset may differ on either side of the moment (summer time); the second guess
// takes the offset that holds at the first.
int64_t ServerClock::localToEpoch(const LocalTime& t) const {
  const int64_t wall = daysFromCivil(t.year, t.month, t.day) * kDaySeconds +
                       int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 + t.second;
  const int64_t guess = wall - device_.utcOffsetSeconds(wall);
  return wall - device_.utcOffsetSeconds(guess);
}

}  // namespace hm
