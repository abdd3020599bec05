#pragma once
// What a felled boss pays, the world boss and a guild's alike: every attacker a letter with
// the reward of its damage rank, and the one who dealt the last hit a letter more, from the
// realm's rules ("world_boss"). The letters name the boss that fell.
#include <cstdint>
#include <vector>

namespace hm::realm {

struct CommandContext;

// Whose boss fell: the letters name it.
enum class FelledBoss { World, Guild };

// `byDamage`: the attackers, most damage first.
void payBossKill(CommandContext& context, FelledBoss boss, const std::vector<int64_t>& byDamage,
                 int64_t killer);

}  // namespace hm::realm
