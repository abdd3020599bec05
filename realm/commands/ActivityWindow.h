#pragma once
// The activities of the configuration's `system_activity_config`, as this realm runs them,
// and whether one runs now by the same rule the client applies: inside its dates, on one of
// its weekdays, inside its daily hours. Every bound counts as inside; an activity the
// configuration does not list never runs.
//
// A row gives its runs as a cycle of whole local days, `"cycle": {"from": "2026-01-02",
// "days": 15}`: a run began on the `from` day, and runs follow one another every `days` days,
// before and after it, so one always holds today. A row may run on part of its cycle only,
// `"run": [3, 5]` counting the cycle's days from 0; it is listed for the whole cycle, so that
// it shows before it begins. The dates the client reads are written out for the cycle that
// holds now; a new run has new dates, and an activity that ranks its players pays its places
// once its run has ended (ActivityRanks).
#include <optional>
#include <string_view>

#include "base/Value.h"

namespace hm::realm {

struct CommandContext;

// One run of an activity, in epoch seconds; every bound is inside.
struct ActivityRun {
  int64_t showFrom = 0;
  int64_t showTo = 0;
  int64_t start = 0;
  int64_t end = 0;
};

// The configured rows with their dates written out.
Value activityRows(const CommandContext& context);
bool activityOpen(const CommandContext& context, std::string_view id);
// The run of the cycle holding `moment`, and the last run that ended at or before it; nothing
// for an activity that is not configured or has no cycle.
std::optional<ActivityRun> activityRunAt(const CommandContext& context, std::string_view id,
                                         int64_t moment);
std::optional<ActivityRun> lastEndedRun(const CommandContext& context, std::string_view id);

}  // namespace hm::realm
