#pragma once
// Whether an activity of the configuration's `system_activity_config` runs now, by the same
// rule the client applies: inside its dates, on one of its weekdays, inside its daily hours.
// Every bound counts as inside; an activity the configuration does not list never runs.
#include <string_view>

namespace hm::realm {

struct CommandContext;

bool activityOpen(const CommandContext& context, std::string_view id);

}  // namespace hm::realm
