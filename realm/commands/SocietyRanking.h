#pragma once
// The society's prestige ranking: the prestige each role gained on each day, the board of the
// last three days that the rankings screen shows, and the mail that pays the first ten places
// of the board as it stood when a day ended. The realm's bots gain prestige of their own each
// day, so that a player has places to fight for.
#include <cstdint>
#include <vector>

#include "realm/Store.h"

namespace hm::realm {

struct CommandContext;

class SocietyRanking {
 public:
  static constexpr int kDays = 3;  // the board counts today and the two days before
  static constexpr int kRewardHour = 0;

  struct Place {
    int64_t guid = 0;
    int64_t prestige = 0;
  };

  explicit SocietyRanking(CommandContext& context) : context_(context) {}
  static std::vector<Migration> schema();

  // Counts prestige the role gained now towards today.
  void gain(int64_t guid, int64_t amount);
  // Every role of the caller's realm, best first, by the prestige of the `kDays` days that end
  // with the day holding `moment` (ties: higher level, then the older role).
  std::vector<Place> board(int64_t moment);
  // The place (1 for the first, 0 when not on it) and the prestige of a role on a board.
  static Place find(const std::vector<Place>& board, int64_t guid, int64_t& place);
  // Mails the role the reward of its place on the board of the day that ended last, when that
  // place is paid; run once a day, when the role's new day begins.
  void payDayEnded(int64_t guid);

 private:
  // The local midnights of the board's days, the newest first.
  std::vector<int64_t> days(int64_t moment) const;

  CommandContext& context_;
};

}  // namespace hm::realm
