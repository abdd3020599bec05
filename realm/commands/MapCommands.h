#pragma once
// The map family's command groups, one per file; `addMapCommands` (Families.h) registers the
// regions' own commands and these.
#include <cstdint>

#include "base/Value.h"
#include "realm/Outcome.h"

namespace hm {
struct RandomMineralRow;
struct RandomTreasureRow;
}  // namespace hm

namespace hm::realm {

struct CommandContext;
struct RealmSetup;

// The stage fights' starts and the sweeps.
void addMapStageCommands(RealmSetup& setup);
// Mines, gold digs and the recruits' prestige at the region's points.
void addMapEventCommands(RealmSetup& setup);
// A mine's cut `sort` (1 to 3) costs that many times the mine's price and brings its first
// `sort` + 1 rewards, written into `reply`.
Outcome cutMineFor(CommandContext& context, const RandomMineralRow& mine, int64_t sort,
                   Value reply);
// A gold dig's choice `sort` pays its price; the free first choice may find nothing.
Outcome digFor(CommandContext& context, const RandomTreasureRow& treasure, int64_t sort, int level,
               Value reply);
// What walking meets, the treasure hunt and the other players on the road.
void addMapEncounterCommands(RealmSetup& setup);

}  // namespace hm::realm
