#pragma once
// The base of the panels the activity list hosts beside its list. A panel is created by the
// class name its configuration row names, loads its own layout, receives the row once and
// goes when another row is chosen or the list closes; everything it listens to and every
// timer it runs goes with it. Its layout fills the screen like a screen's, and its
// "activityPanel" stands where the list keeps its detail area.
//
// Most panels open with the same header: the title, the subtitle, the background picture and
// one date line, either the fixed range of the run or the time left, written once.
#include <cstdint>
#include <string>

#include "app/frame/ViewBase.h"
#include "app/models/ActivityConfig.h"

namespace hm {

class TextTables;

// The two forms of a panel's date line.
enum class DateLine { Range, RangeChecked, Countdown };

class ActivityViewBase : public ViewBase {
 public:
  // A run longer than this shows the long-term text instead of its dates.
  static constexpr int64_t kLongTerm = int64_t{365} * 86400;

  // The list hands the panel its row once, right after adding it.
  using ViewBase::update;
  virtual void update(const ActivityConfig& row) { row_ = row; }
  void update(const Value& data) override { update(ActivityConfig::fromValue(data)); }
  const ActivityConfig& row() const { return row_; }

  // "2026-12-01 05:00~2026-12-31 23:59 GMT+8"; with `checkSpan`, a run of more than 365 days
  // is the long-term text instead.
  static std::string rangeText(const ActivityConfig& row, bool checkSpan, const Config& config,
                               const TextTables& texts);
  // Before the start, the time to it; before the end, the time left, or the long-term text
  // beyond 365 days; afterwards, the ended text.
  static std::string countdownText(const ActivityConfig& row, const Config& config,
                                   const TextTables& texts);
  // The row's content with each backslash-n written as a line break.
  static std::string contentText(std::string_view content);

 protected:
  // Title, subtitle, background and date line of the header, for the widgets the layout has.
  void fillHeader(const ActivityConfig& row, DateLine line, bool withContent = false);

 private:
  ActivityConfig row_;
};

}  // namespace hm
