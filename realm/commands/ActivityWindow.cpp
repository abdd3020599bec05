/*
 * Works out in epoch seconds when an activity runs and whether it is open now. runOf does the
 * cycle arithmetic in whole local days; activityRows writes its result as local date text over the
 * row's own dates, and activityOpen parses that text back, so rows with a cycle and rows with
 * fixed dates pass the same check. Nothing is kept between calls: each answer comes from the
 * configuration and the context's clock.
 */
#include "realm/commands/ActivityWindow.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/Strings.h"
#include "realm/CommandContext.h"

namespace hm::realm {

namespace {

// "year-month-day hour:minute:second" in local time.
std::optional<int64_t> dateTime(const CommandContext& context, std::string_view text) {
  const auto parts = splitWords(text);
  // Text of any other shape gives no value, which activityOpen takes as no bound on that side.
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

// A daily hour as a moment of the current local day: "08:30:00" is today's local midnight plus
// 30600 seconds.
std::optional<int64_t> timeToday(const CommandContext& context, std::string_view text) {
  const auto time = split(trim(text), ':');
  if (time.size() != 3) return std::nullopt;
  return context.clock().localMidnight(context.now()) + toInteger(time[0], 0) * 3600 +
         toInteger(time[1], 0) * 60 + toInteger(time[2], 0);
}

std::string two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Must keep the layout dateTime reads, since activityOpen parses what activityRows writes with
// this.
std::string written(const CommandContext& context, int64_t seconds) {
  const LocalTime t = context.clock().local(seconds);
  return std::to_string(t.year) + "-" + two(t.month) + "-" + two(t.day) + " " + two(t.hour) + ":" +
         two(t.minute) + ":" + two(t.second);
}

constexpr int64_t kDay = 86400;

// C++ division rounds toward zero; this rounds down, so that moments before the `from` day fall in
// the right cycle: floorDiv(-1, 15) is -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// Local days are counted from 1970-01-01; a day begins at its local midnight.
int64_t localDay(const CommandContext& context, int64_t moment) {
  return floorDiv(moment + context.clock().utcOffsetSeconds(moment), kDay);
}
int64_t midnight(const CommandContext& context, int64_t day) {
  const int64_t local = day * kDay;
  return local - context.clock().utcOffsetSeconds(local);
}

// The run of a cyclic row in the cycle holding `moment`.
std::optional<ActivityRun> runOf(const CommandContext& context, const Value& row, int64_t moment) {
  const Value& cycle = row["cycle"];
  const int64_t days = cycle["days"].integer();
  const auto from = split(cycle["from"].text(), '-');
  // A length below 1 cannot divide the days into cycles, so such a row counts as having none.
  if (days < 1 || from.size() != 3) return std::nullopt;
  const int64_t first = daysFromCivil(static_cast<int>(toInteger(from[0], 0)),
                                      static_cast<int>(toInteger(from[1], 0)),
                                      static_cast<int>(toInteger(from[2], 0)));
  // With `from` 2026-01-02 and 15 days, 2026-01-20 is 18 days on, one full cycle, so its cycle
  // begins on 2026-01-17; 2026-01-01 is -1 days on and belongs to the one begun on 2025-12-18.
  const int64_t begins = first + floorDiv(localDay(context, moment) - first, days) * days;
  const Value& part = cycle["run"];
  const int64_t runFirst =
      part.size() == 2 ? std::clamp<int64_t>(part[0].integer(), 0, days - 1) : 0;
  // Clamped from runFirst up, so a run lasts at least one day and never leaves its cycle. Without
  // a `run` pair it fills the cycle.
  const int64_t runLast =
      part.size() == 2 ? std::clamp<int64_t>(part[1].integer(), runFirst, days - 1) : days - 1;
  // The ends are the last second before a midnight, because every bound counts as inside.
  return ActivityRun{.showFrom = midnight(context, begins),
                     .showTo = midnight(context, begins + days) - 1,
                     .start = midnight(context, begins + runFirst),
                     .end = midnight(context, begins + runLast + 1) - 1};
}

const Value* configured(const CommandContext& context, std::string_view id) {
  for (const Value& row : context.config()["system_activity_config"].items()) {
    if (row["id"].text() == id) return &row;
  }
  return nullptr;
}

}  // namespace

Value activityRows(const CommandContext& context) {
  Value rows = Value::list();
  for (const Value& configured : context.config()["system_activity_config"].items()) {
    Value row = configured;
    // A row without a usable cycle keeps the dates it was configured with.
    if (const auto run = runOf(context, configured, context.now())) {
      row.set("startDate", written(context, run->start));
      row.set("endDate", written(context, run->end));
      row.set("startShowTime", written(context, run->showFrom));
      row.set("endShowTime", written(context, run->showTo));
    }
    rows.push(std::move(row));
  }
  return rows;
}

std::optional<ActivityRun> activityRunAt(const CommandContext& context, std::string_view id,
                                         int64_t moment) {
  const Value* row = configured(context, id);
  return row ? runOf(context, *row, moment) : std::nullopt;
}

std::optional<ActivityRun> lastEndedRun(const CommandContext& context, std::string_view id) {
  const int64_t now = context.now();
  const auto run = activityRunAt(context, id, now);
  // A run whose last second is now has not ended yet. In that case, or before the run begins, the
  // answer lies in the previous cycle, which holds the second before this one's showFrom.
  if (!run || run->end < now) return run;
  return activityRunAt(context, id, run->showFrom - 1);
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
    // An empty `week` sets no limit, whether split gives no parts or one empty part. Days are
    // compared as text in the clock's numbering, where 1 is Monday.
    if (!week.empty() && !week.front().empty()) {
      const std::string today = std::to_string(context.clock().local(now).weekday);
      bool listed = false;
      for (const std::string& day : week) listed = listed || trim(day) == today;
      if (!listed) return false;
    }
    const auto from = timeToday(context, row["startTime"].text());
    const auto to = timeToday(context, row["endTime"].text());
    // The daily hours apply only when both of them can be read.
    if (from && to && (now < *from || now > *to)) return false;
    return true;
  }
  return false;
}

}  // namespace hm::realm
