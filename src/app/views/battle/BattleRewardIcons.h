#pragma once
// The entries of a reward string ("type id count,…") as loot icons: their pictures and frames
// from the tables, their amounts signed and coloured for a gain or a loss.
#include <string>
#include <vector>

#include "app/views/battle/BattleLootIcons.h"

namespace hm {

struct GameData;

// A loss reads in the fight log's red; the replay's result screen writes it in its own.
inline constexpr Color kLogLossColour{242, 53, 15, 255};
inline constexpr Color kReplayLossColour{253, 38, 16, 255};

std::vector<LootIcon> rewardIcons(const GameData& data, const std::string& rewards, bool gain,
                                  Color lossColour = kLogLossColour);

}  // namespace hm
