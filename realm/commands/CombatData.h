#pragma once
// The combat data of a fight the client plays out: the player's saved line-up as the
// attacking side and a stage's enemies as the defending side, as the battle scene reads a
// record, with what a won fight pays (its loot, team and hero experience) for the submission
// to take. A hero's figures follow its definition at its level, its skill levels, its stars
// and stage, the pieces it wears and its role's guild skills; an enemy's follow its unit's
// definition at the stage's level.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Value.h"
#include "battle/BattleConfig.h"
#include "battle/BattleRecord.h"
#include "battle/FightCore.h"

namespace hm::realm {

struct CommandContext;

// The line-up that map fights take (the one edited from the dungeon and encounter screens).
inline constexpr int kMapLineUp = 2;
// The line-up the arena fights with, attacking and defending.
inline constexpr int kArenaLineUp = 1;

class CombatData {
 public:
  explicit CombatData(CommandContext& context) : context_(context) {}

  // The owned heroes of a saved line-up, front line and backups; a line-up never saved, or
  // one of heroes no longer owned, takes the role's strongest heroes in its place.
  BattleLineRecord playerLine(int troopIdx = kMapLineUp);
  // The enemies of a stage: waves separated by ",", NPC ids by blanks ("42 48,54").
  std::vector<BattleLineRecord> enemyWaves(std::string_view npcIds, int level);
  // The unit that stands for an NPC id, as the NPC unit table gives it.
  std::optional<int> unitOf(int npcId) const;

  // The whole record the client is sent; `pays` are the fields the submission reads.
  Value record(BattleLineRecord attackers, std::vector<BattleLineRecord> waves,
               const Value& pays) const;

  // A fight the realm decides itself: played out with the battle engine, every unit's route
  // recorded, so that the client replays the same fight. Nothing when the record names a
  // unit, skill or script the tables lack (logged).
  struct Decided {
    Value record;
    BattleOutcome outcome = BattleOutcome::Lose;
    int64_t defenderHpLost = 0;  // the health the defending side lost, summed
  };
  std::optional<Decided> decide(const BattleRecord& fight, BattleType type);
  // Another role's saved line-up, as the defending side of a decided fight.
  BattleLineRecord lineOf(int64_t guid, int troopIdx);
  // A line-up given as a `TroopString`, of the role's owned heroes.
  BattleLineRecord lineFrom(int64_t guid, std::string_view troop);

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
