/*
 * Translates guild data between the server's field names and the kept structs. A reply's record
 * becomes a GuildRecord, its rows become members or list entries, and toValue writes the record
 * back under the same keys that fromValue reads. A field added to GuildRecord therefore needs a
 * line in both, or it is lost on a round trip.
 */
#include "app/proxys/social/GuildRecord.h"

namespace hm {

GuildRecord GuildRecord::fromValue(const Value& info) {
  GuildRecord record;
  record.id = info["id"].integer();
  record.guildName = info["guild_name"].text();
  record.icon = info["icon"].toInt(1);
  record.title = info["title"].toInt();
  record.titleName = info["titleName"].text();
  record.number = info["number"].integer();
  record.talent = info["talent"].text();
  record.talentExp = info["talent_exp"].text();
  record.talentTimes = info["talent_times"].integer();
  record.bossTimes = info["boss_times"].integer();
  record.notice1 = info["notice1"].text();
  record.notice2 = info["notice2"].text();
  record.reqLevel = info["req_level"].integer(1);
  return record;
}

Value GuildRecord::toValue() const {
  return Value{{"id", id},
               {"guild_name", guildName},
               {"icon", icon},
               {"title", title},
               {"titleName", titleName},
               {"number", number},
               {"talent", talent},
               {"talent_exp", talentExp},
               {"talent_times", talentTimes},
               {"boss_times", bossTimes},
               {"notice1", notice1},
               {"notice2", notice2},
               {"req_level", reqLevel}};
}

// The values are positional and must follow the order in which GuildMember declares its fields.
GuildMember GuildMember::fromValue(const Value& row) {
  return {PlayerSummary::fromValue(row, "playerguid"), row["title"].toInt(),
          row["lastlogin_time"].integer()};
}

// Positional as well: `id` and `number` share a type, as do the texts, so a swapped pair would
// still compile and fill the wrong fields.
GuildListRow GuildListRow::fromValue(const Value& row) {
  return {row["id"].integer(),   row["guild_name"].text(),    row["icon"].toInt(1),
          row["notice1"].text(), row["chairman_name"].text(), row["number"].integer(),
          row["talent"].text()};
}

}  // namespace hm
