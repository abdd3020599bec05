#pragma once
// Robberies of the society's captains, on the side of the one robbed: a fight between two
// roles' first line-ups, what a robbery takes from a mission's reward, and the reports a role
// reads at its next sign-in. While a role is away, one of the realm's bots tries each of its
// captains that has been out long enough, so that a lone player meets robbers too.
#include <cstdint>
#include <optional>
#include <string>

#include "realm/commands/CombatData.h"

namespace hm {
struct MissionRow;
}

namespace hm::realm {

struct CommandContext;
enum class Refusal : int;

// What a society mission yields (`reward_type`).
enum class MissionReward { Captain = 1, Gold, Stone, RefineStone, Screw, Gear };

class SocietyRobberies {
 public:
  static constexpr int64_t kSharePercent = 20;     // one robbery takes a fifth of a reward
  static constexpr int64_t kMostLostPercent = 60;  // however often a captain is robbed
  static constexpr int64_t kRaidAfter = 1800;      // seconds out before a bot tries

  explicit SocietyRobberies(CommandContext& context) : context_(context) {}

  // The attacker's first line-up against the defender's, decided here.
  std::optional<CombatData::Decided> duel(int64_t attacker, int64_t defender, BattleType type,
                                          Refusal& why);
  // What one robbery takes from the mission's reward, as a reward string; a mission that
  // yields a captain loses nothing.
  static std::string share(const MissionRow& mission);
  // The amount of a reward left after that many robberies.
  static int64_t left(int64_t amount, int64_t robberies);
  // The time of day of now, as reports show it.
  std::string stamp() const;
  // Tells the robbed role at its next sign-in: who, whether its side held, what it lost.
  void report(int64_t robbed, int64_t robber, bool held, const std::string& lost);
  // Each captain of the signed-in role out on a mission for long enough, and not yet tried
  // on it, meets one of the realm's bots.
  void botsRaid();

 private:
  CommandContext& context_;
};

}  // namespace hm::realm
