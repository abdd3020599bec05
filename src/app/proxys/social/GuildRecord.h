#pragma once
// The guild the player belongs to, its members, the applications to it, the rows of a guild
// list and the guild boss, as the guild service keeps them. Numbers may arrive as text.
#include <cstdint>
#include <string>
#include <vector>

#include "app/proxys/social/PlayerSummary.h"
#include "base/Value.h"

namespace hm {

// The player's own guild.
struct GuildRecord {
  int64_t id = 0;
  std::string guildName;
  int icon = 1;             // "guild/icon/<icon>.png"
  int title = 0;            // the player's own: 1 leader, 2 deputy, 3 and 4 members
  std::string titleName;    // `titleName`: the title's text, set at sign-in
  int64_t number = 0;       // members
  std::string talent;       // the five talents' levels, blank-separated
  std::string talentExp;    // `talent_exp`
  int64_t talentTimes = 0;  // donations made today
  int64_t bossTimes = 0;
  std::string notice1;
  std::string notice2;
  int64_t reqLevel = 1;  // `req_level`: the team level a player needs to join

  static GuildRecord fromValue(const Value& info);
  Value toValue() const;
};

// A member: a player with its role id (`playerguid`), title and last sign-in.
struct GuildMember {
  PlayerSummary player;  // `id` is the member's `playerguid`
  int title = 0;
  int64_t lastLogin = 0;  // `lastlogin_time`, server time in seconds

  static GuildMember fromValue(const Value& row);
  bool operator==(const GuildMember&) const = default;
};

// A row of a guild list.
struct GuildListRow {
  int64_t id = 0;
  std::string guildName;
  int icon = 1;
  std::string notice1;
  std::string chairmanName;
  int64_t number = 0;
  std::string talent;  // its first value fixes the member cap

  static GuildListRow fromValue(const Value& row);
};

template <class Row>
std::vector<Row> rowsOf(const Value& list) {
  std::vector<Row> rows;
  for (const Value& row : list.items()) rows.push_back(Row::fromValue(row));
  return rows;
}

}  // namespace hm
