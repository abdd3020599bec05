#pragma once
// The role's society record: its prestige and the day's robbery, raid and duel counts, made
// with every count at zero the first time it is asked for.
#include "base/Value.h"

namespace hm::realm {

struct CommandContext;

Value prestigeOf(CommandContext& context);

}  // namespace hm::realm
