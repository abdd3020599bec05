#pragma once
// A role's VIP level, from its VIP experience and the thresholds of `basic_vip_data`: the
// level of the last row whose experience the role has reached. Every rule that asks for a
// VIP level reads it here, so that the realm and the client agree on one table.
#include <cstdint>

namespace hm::realm {

struct CommandContext;

int64_t vipLevelFor(const CommandContext& context, int64_t vipExp);
// The signed-in role's level.
int64_t vipLevelOf(const CommandContext& context);

}  // namespace hm::realm
