#pragma once
// The activities of the configuration's `system_activity_config`, as this realm runs them,
// and whether one runs now by the same rule the client applies: inside its dates, on one of
// its weekdays, inside its daily hours. Every bound counts as inside; an activity the
// configuration does not list never runs.
//
// A row may give its run as days around today instead of dates, `"run": [-2, 28]`: it began
// at the local midnight two days ago and ends at the last second of the 28th day from now,
// and it is listed for as long as it runs, or for the days of its `show` when it has one.
// Such a realm always has its activities under way.
#include <string_view>

#include "base/Value.h"

namespace hm::realm {

struct CommandContext;

// The configured rows with their dates written out.
Value activityRows(const CommandContext& context);
bool activityOpen(const CommandContext& context, std::string_view id);

}  // namespace hm::realm
