#pragma once
// Remaining time in its largest whole unit, for activity panels: "3" and the word for days,
// "5" and the word for hours, or minutes. The unit words are the `tips` list "TIME".
#include <cstdint>
#include <string>

namespace hm {

class TextTables;

struct RemainingTime {
  int64_t count = 1;
  std::string unit;
};

class DatetimeFormator {
 public:
  // The first of day, hour and minute that fits into `seconds`; below a minute (also 0 or
  // less) it is one minute.
  static RemainingTime remainActivityDateTime(int64_t seconds, const TextTables& texts);
};

}  // namespace hm
