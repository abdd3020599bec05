#pragma once
// The other players of a realm: seeded bots that stand in for the people a real server would
// have, so that searches, rankings, robbing targets and guild lists are never empty. Each bot
// is a role of its own account (one nobody can sign in to), with a level, heroes and two
// line-ups; they are made once per realm, the first time a feature asks for them.
#include <cstdint>
#include <vector>

namespace hm::realm {

struct CommandContext;

class Bots {
 public:
  static constexpr int kCount = 12;

  explicit Bots(CommandContext& context);
  // The bots of the calling role's realm, made on first use; their role ids.
  std::vector<int64_t> ensure();
  // Whether a role is a bot.
  bool isBot(int64_t guid);

 private:
  // Missions a player runs for every level it gains once the society is open.
  static constexpr int64_t kMissionsPerLevel = 2;

  int64_t makeBot(int index, int64_t realm);
  void giveRenown(int64_t realm);
  CommandContext& context_;
};

}  // namespace hm::realm
