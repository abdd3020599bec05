#pragma once
// One server-driven activity of the configuration's `system_activity_config`: what the
// activity list shows, which panel it opens, and the windows in which it is listed and runs.
// Times are local date-and-time texts ("2026-12-28 05:00:00"); daily times a time of day.
#include <string>

#include "base/Value.h"

namespace hm {

struct ActivityConfig {
  std::string id;  // unique; features look some activities up by it
  std::string title;
  std::string titleDesc;
  std::string view;  // the panel's class, under "activity/"
  std::string icon;  // "images/activity/<icon>.png"
  std::string content;
  std::string extra;  // activity-specific (an inn discount: four factors joined by ",")
  std::string startShowTime;
  std::string endShowTime;
  std::string startDate;  // may be empty; also the value that marks the activity as seen
  std::string endDate;
  std::string week;  // empty, or weekdays 0 (Sunday) to 6 joined by ","
  std::string startTime;
  std::string endTime;

  static ActivityConfig fromValue(const Value& row) {
    return {row["id"].text(),        row["title"].text(),         row["title_desc"].text(),
            row["view"].text(),      row["icon"].text(),          row["content"].text(),
            row["extra"].text(),     row["startShowTime"].text(), row["endShowTime"].text(),
            row["startDate"].text(), row["endDate"].text(),       row["week"].text(),
            row["startTime"].text(), row["endTime"].text()};
  }
};

}  // namespace hm
