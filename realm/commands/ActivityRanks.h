#pragma once
// The activities that rank their players, the battle power and the tower floor rankings: when a
// run has ended, every player of the realm on a paid place of its board gets that band's reward
// by mail, once. The board is read at the first command after the run's end, when nothing has
// moved it since.
#include <cstdint>
#include <vector>

#include "realm/Store.h"

namespace hm::realm {

struct CommandContext;

class ActivityRanks {
 public:
  // The last place of each reward band, best band first, as the bands' texts give them.
  static constexpr int64_t kBandEnds[] = {1, 2, 3, 10, 20, 50, 100};
  // The daily reset that settles them.
  static constexpr const char* kReset = "activity_ranks";

  static std::vector<Migration> schema();
  // Run once a day for a role, when its new day begins: settles, for the role's realm, each
  // ranking activity's run that ended since the role was last here.
  static void settleEnded(CommandContext& context, int64_t guid);
};

}  // namespace hm::realm
