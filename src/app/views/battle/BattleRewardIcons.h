#pragma once
// The entries of a reward string ("type id count,…") as loot icons: their pictures and frames
// from the tables, their amounts signed and coloured for a gain or a loss.
#include <string>
#include <vector>

#include "app/views/battle/BattleLootIcons.h"

namespace hm {

struct GameData;

std::vector<LootIcon> rewardIcons(const GameData& data, const std::string& rewards, bool gain);

}  // namespace hm
