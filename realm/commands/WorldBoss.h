#pragma once
// The world boss as the world overview shows it: where it stands, how much health it has
// left and the day it is awake for. The boss family keeps the health; the castle family's
// overview reply carries this record.
#include "base/Value.h"

namespace hm::realm {

struct CommandContext;

// The list of world bosses for "castle.castle_player": {bossId, catalog, skin, x, y,
// startStamp, endStamp, hp}.
Value worldBosses(CommandContext& context);

}  // namespace hm::realm
