#pragma once
// The guild family's records in the store, shared by its command files: memberships and
// titles, the guild's log and the news its members hear through the heartbeat, the records
// and lists the client reads, and the realm's bot guilds and bot applicants. Every right is
// read from here, never from what a request claims.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Value.h"

namespace hm::realm {

struct CommandContext;

// A member's title: 1 the leader, 2 a deputy, 3 and 4 members.
enum class GuildTitle : int64_t { Leader = 1, Deputy = 2, Elite = 3, Member = 4 };
// The kinds of the guild log (entries of the client's `GUILD_LOG` list).
enum class GuildLogKind { Founded = 1, Joined, Left, Kicked, Promoted, Demoted, Donated, Renamed };
// The guild news of the heartbeat (`type`, counted from 0).
enum class GuildNews { Joined = 0, Left, Kicked, Dismissed };

struct GuildMembership {
  int64_t guild = 0;
  int64_t title = 0;
  bool is(GuildTitle t) const { return title == static_cast<int64_t>(t); }
  // Leader or deputy: the officers' commands are theirs.
  bool officer() const { return title <= static_cast<int64_t>(GuildTitle::Deputy); }
};

class GuildRecords {
 public:
  static constexpr int kTalents = 5;
  static constexpr int64_t kGuildCoin = 6002;

  explicit GuildRecords(CommandContext& context) : context_(context) {}

  std::optional<GuildMembership> membership(int64_t guid);
  std::string name(int64_t guild);
  void log(int64_t guild, GuildLogKind kind, const std::string& text);
  void tell(int64_t guid, GuildNews news, const std::string& guild);
  // Joins a role to a guild (its applications elsewhere go), or takes it out of its guild.
  void enlist(int64_t guild, int64_t guid, GuildTitle title);
  void leave(int64_t guid);
  int64_t memberCount(int64_t guild);
  // How many members the guild's first talent lets in.
  int64_t memberCap(int64_t guild);
  // The signed-in role's donations today.
  int64_t donationsToday();

  // The signed-in role's `GuildRecord`, or nothing outside a guild.
  Value record();
  // Member rows, officers first; each member's power is worked out again as it is listed.
  Value members(int64_t guild);
  Value applications(int64_t guild);
  // The guilds of the realm whose names contain `name` (all for an empty one).
  Value list(const std::string& name);
  // A new guild of a player hears from the realm's bots that belong to no guild yet.
  void botsApply(int64_t guild);
  bool ledByBot(int64_t guild);

  // Blank-separated levels, always `kTalents` of them.
  static std::vector<int64_t> levels(const std::string& text);

 private:
  void ensureBotGuilds();
  void wordNotice(const std::string& key, Value& row);

  CommandContext& context_;
};

}  // namespace hm::realm
