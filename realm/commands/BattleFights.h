#pragma once
// The fights the realm has handed out and the logs of the fights it decided. A start command
// (a map point's fight, a time door's level, a challenge stage) leaves its fight waiting here
// with the combat data it sent; the fight's submission is accepted only while it waits, and
// only once. Fights the realm decides itself are kept as logs that the players on either side
// may watch again.
//
//   BattleFights(context).begin(FightKind::MapDungeon, pointKey(catalog, mapid), record);
//   …
//   auto fight = BattleFights(context).settle(FightKind::MapDungeon, pointKey(catalog, mapid));
//   if (!fight) return Outcome::refuse(Refusal::NoFightWaiting);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "realm/Store.h"

namespace hm::realm {

struct CommandContext;

enum class FightKind { MapNpc, MapDungeon, MapRecruit, MapRandom, TimeDoor, ChallengeNpc };

// The features whose decided fights are logged.
enum class LogKind { Arena, Hall, Association };

std::string pointKey(int64_t catalog, int64_t mapid);

class BattleFights {
 public:
  explicit BattleFights(CommandContext& context) : context_(context) {}
  static std::vector<Migration> schema();

  // Leaves a fight waiting for its result; an earlier one of the same kind and key is
  // replaced (the player walked away from it).
  void begin(FightKind kind, std::string_view key, const Value& record);
  bool waiting(FightKind kind, std::string_view key);
  // The combat data of a waiting fight, which then waits no more; nothing when none waits.
  std::optional<Value> settle(FightKind kind, std::string_view key);

  // A fight the realm decided: the whole record, kept for both sides; the log's id.
  int64_t log(LogKind kind, int64_t attacker, int64_t defender, const Value& record);
  // A logged fight that `guid` fought on either side; nothing for any other.
  std::optional<Value> logged(LogKind kind, int64_t id, int64_t guid);

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
