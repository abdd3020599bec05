#pragma once
// What the ranked modes (arena, hall) share about the other players: their summary as a list
// row shows it, the roles a realm holds to match against, and the logs of decided fights with
// what each side's standing changed, read back from either side.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Value.h"
#include "realm/Store.h"
#include "realm/commands/BattleFights.h"
#include "tables/content/ShopTables.h"

namespace hm::realm {

struct CommandContext;

// {`char_name`, `level`, `power`, `head`, `frame`} of a role.
Value playerSummary(CommandContext& context, int64_t guid);

// The VIP level of the calling role, from its VIP experience and the rules' thresholds.
int64_t vipOf(CommandContext& context);
// The VIP row of the calling role; nothing when the table has none for its level.
const VipDataRow* vipRowOf(CommandContext& context);

// Every role of the calling role's realm but the caller, bots made first; by role id.
std::vector<int64_t> otherRoles(CommandContext& context);

// The modes that rank the realm's players.
enum class RankedMode { Arena, Hall };
// The other roles a ranked mode ranks: the realm's bots, who stand on it from the start, and
// the players who have opened the mode themselves; by role id.
std::vector<int64_t> rankedRivals(CommandContext& context, RankedMode mode);

// A fight's time as a log line shows it: "MM-DD HH:MM" in the realm's local time.
std::string logStamp(const CommandContext& context, int64_t seconds);

struct RankedFight {
  LogKind kind = LogKind::Arena;
  int64_t attacker = 0;
  int64_t defender = 0;
  bool attackerWon = false;
  int64_t attackerChange = 0;  // the attacker's change of standing (score, or places)
  int64_t defenderChange = 0;
};

// The arena board, kept by the arena family: the realm's scores, best first, at most `most`
// rows; `place` is the calling role's place (0 when absent) and `own` its score.
Value arenaBoard(CommandContext& context, size_t most, int64_t& place, int64_t& own);

class RankedLogs {
 public:
  explicit RankedLogs(CommandContext& context) : context_(context) {}
  static std::vector<Migration> schema();

  // Keeps the decided fight for both sides; its log id.
  int64_t log(const RankedFight& fight, const Value& record);
  // The latest fights the role fought on either side, newest first.
  std::vector<std::pair<int64_t, RankedFight>> of(LogKind kind, int64_t guid, size_t most);
  int64_t stampOf(int64_t id);
  // Drops a fight from one side's log; false when the role has no such fight.
  bool forget(LogKind kind, int64_t id, int64_t guid);

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
