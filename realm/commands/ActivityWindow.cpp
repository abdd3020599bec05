#include "realm/commands/ActivityWindow.h"

#include <optional>
#include <string>

#include "base/Strings.h"
#include "realm/CommandContext.h"

namespace hm::realm {

namespace {

// "year-month-day hour:minute:second" in local time.
std::optional<int64_t> dateTime(const CommandContext& context, std::string_view text) {
  const auto parts = splitWords(text);
  if (parts.size() != 2) return std::nullopt;
  const auto date = split(parts[0], '-');
  const auto time = split(parts[1], ':');
  if (date.size() != 3 || time.size() != 3) return std::nullopt;
  const int64_t days = daysFromCivil(static_cast<int>(toInteger(date[0], 0)),
                                     static_cast<int>(toInteger(date[1], 0)),
                                     static_cast<int>(toInteger(date[2], 0)));
  const int64_t local = days * 86400 + toInteger(time[0], 0) * 3600 + toInteger(time[1], 0) * 60 +
                        toInteger(time[2], 0);
  return local - context.clock().utcOffsetSeconds(local);
}

std::optional<int64_t> timeToday(const CommandContext& context, std::string_view text) {
  const auto time = split(trim(text), ':');
  if (time.size() != 3) return std::nullopt;
  return context.clock().localMidnight(context.now()) + toInteger(time[0], 0) * 3600 +
         toInteger(time[1], 0) * 60 + toInteger(time[2], 0);
}

std::string two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string written(const CommandContext& context, int64_t seconds) {
  const LocalTime t = context.clock().local(seconds);
  return std::to_string(t.year) + "-" + two(t.month) + "-" + two(t.day) + " " + two(t.hour) + ":" +
         two(t.minute) + ":" + two(t.second);
}

constexpr int64_t kDay = 86400;

}  // namespace

Value activityRows(const CommandContext& context) {
  Value rows = Value::list();
  const int64_t today = context.clock().localMidnight(context.now());
  for (const Value& configured : context.config()["system_activity_config"].items()) {
    Value row = configured;
    const auto days = [&](const Value& span, const char* from, const char* to) {
      if (span.size() != 2) return;
      row.set(from, written(context, today + span[0].integer() * kDay));
      row.set(to, written(context, today + (span[1].integer() + 1) * kDay - 1));
    };
    days(configured["run"], "startDate", "endDate");
    days(configured["run"], "startShowTime", "endShowTime");
    days(configured["show"], "startShowTime", "endShowTime");
    rows.push(std::move(row));
  }
  return rows;
}

bool activityOpen(const CommandContext& context, std::string_view id) {
  const int64_t now = context.now();
  const Value rows = activityRows(context);
  for (const Value& row : rows.items()) {
    if (row["id"].text() != id) continue;
    const auto start = dateTime(context, row["startDate"].text());
    if (start && now < *start) return false;
    const auto end = dateTime(context, row["endDate"].text());
    if (end && *end < now) return false;
    const auto week = split(row["week"].text(), ',');
    if (!week.empty() && !week.front().empty()) {
      const std::string today = std::to_string(context.clock().local(now).weekday);
      bool listed = false;
      for (const std::string& day : week) listed = listed || trim(day) == today;
      if (!listed) return false;
    }
    const auto from = timeToday(context, row["startTime"].text());
    const auto to = timeToday(context, row["endTime"].text());
    if (from && to && (now < *from || now > *to)) return false;
    return true;
  }
  return false;
}

}  // namespace hm::realm
