/*
 * Builds the texts an activity panel's header shows and puts them into whichever header widgets
 * the layout has. fillHeader takes one configuration row and gets its date line from countdownText
 * or rangeText; both read the row's dates through Config and the wording through TextTables.
 */
#include "app/views/activity/ActivityViewBase.h"

#include "app/frame/DatetimeFormator.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

namespace {

constexpr size_t kMinutePrefix = 16;  // "2026-12-01 05:00" of "2026-12-01 05:00:00"
constexpr const char* kDateTime = "ACTIVITY_DATETIME";

// A picture name from the server may only name a file of the activity pictures.
bool plainName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Dots and slashes are refused too, so "../x" cannot lead out of the folder fillHeader builds
    // its path from.
    if (!letter && c != '_' && c != '-') return false;
  }
  return true;
}

std::string remaining(int64_t seconds, const TextTables& texts) {
  const RemainingTime time = DatetimeFormator::remainActivityDateTime(seconds, texts);
  return std::to_string(time.count) + time.unit;
}

}  // namespace

std::string ActivityViewBase::rangeText(const ActivityConfig& row, bool checkSpan,
                                        const Config& config, const TextTables& texts) {
  if (checkSpan) {
    const auto start = config.getTimeTableByString(row.startDate);
    const auto end = config.getTimeTableByString(row.endDate);
    // A date that does not parse skips the span check, and the dates are printed as written. A run
    // of exactly 365 days still shows its dates.
    if (start && end && *end - *start > kLongTerm) {
      return texts.listItem(TextTable::Tips, kDateTime, 4);
    }
  }
  return row.startDate.substr(0, kMinutePrefix) + "~" + row.endDate.substr(0, kMinutePrefix) +
         " GMT+8";
}

std::string ActivityViewBase::countdownText(const ActivityConfig& row, const Config& config,
                                            const TextTables& texts) {
  const int64_t now = config.now();
  const auto start = config.getTimeTableByString(row.startDate);
  const auto end = config.getTimeTableByString(row.endDate);
  if (start && now < *start) {
    return formatText(texts.listItem(TextTable::Tips, kDateTime, 1),
                      {remaining(*start - now, texts)});
  }
  // An end that does not parse counts as not reached: it is given 366 days, one more than the
  // long-term limit. At the end second itself the run is already over.
  if (!end || now < *end) {
    const int64_t left = end ? *end - now : kLongTerm + 86400;
    const RemainingTime time = DatetimeFormator::remainActivityDateTime(left, texts);
    // The count comes with a unit of its own, so it is held against 365 only from one day up.
    if (left >= 86400 && time.count > 365) return texts.listItem(TextTable::Tips, kDateTime, 4);
    return formatText(texts.listItem(TextTable::Tips, kDateTime, 2), {remaining(left, texts)});
  }
  return texts.listItem(TextTable::Tips, kDateTime, 3);
}

std::string ActivityViewBase::contentText(std::string_view content) {
  std::string out;
  out.reserve(content.size());
  for (size_t i = 0; i < content.size(); ++i) {
    // Two characters become one, so the reserved size is enough. A backslash at the very end, or
    // before another character, is copied as it is.
    if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += content[i];
    }
  }
  return out;
}

void ActivityViewBase::fillHeader(const ActivityConfig& row, DateLine line, bool withContent) {
  if (auto* title = optionalWidget<Text>("lblTitle")) title->setText(row.title);
  if (auto* desc = optionalWidget<Text>("lblDesc")) desc->setText(row.titleDesc);
  // An empty or refused name leaves the background the layout came with.
  if (auto* back = optionalWidget<ImageView>("imgBg"); back && plainName(row.icon)) {
    back->setPicture("images/activity/" + row.icon + ".png");
  }
  if (auto* date = optionalWidget<Text>("lblDate")) {
    date->setText(line == DateLine::Countdown
                      ? countdownText(row, config(), texts())
                      : rangeText(row, line == DateLine::RangeChecked, config(), texts()));
  }
  if (withContent) {
    if (auto* content = optionalWidget<Text>("lblContent")) {
      content->setText(contentText(row.content));
    }
  }
}

}  // namespace hm
