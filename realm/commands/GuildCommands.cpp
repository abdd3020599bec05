// The guild family: the guilds of each realm, their members with titles (1 the leader, 2 a
// deputy, 3 and 4 members), applications, notices, settings and the log. A role in no guild is
// answered with no `info`, which the client takes as a success. Guilds led by the realm's bots
// take every applicant at once. Changes of a role's membership reach it as heartbeat news. The
// talents and skills, and the guild boss, have files of their own.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/PlainText.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/Families.h"
#include "realm/commands/GuildRecords.h"
#include "realm/commands/Payout.h"

namespace hm::realm {

namespace {

// The cap counts deputies only, so the leader is not part of it; retitle compares it with the rows
// whose title is 2.
constexpr int64_t kMaxDeputies = 2;
constexpr int64_t kMaxLevel = 60;  // the join level, as the settings dialog offers it
// Applies to each of the two notices on its own, not to both together.
constexpr size_t kNoticeLength = 60;

// ---- Commands ----

// The role's sign-in: its last login, as the member list shows it, and its guild.
Outcome init(CommandContext& context) {
  GuildRecords guilds(context);
  // For a role in no guild this update matches no row and changes nothing, so sign-in needs no
  // membership check first.
  context.store.prepare("UPDATE guild_members SET lastlogin = ? WHERE guid = ?")
      .with(context.now(), context.guid)
      .run();
  const Value record = guilds.record();
  return Outcome::reply(record.present() ? Value{{"info", record}} : Value::record());
}

// The guild screen has two answers. A role in no guild gets a list of guilds with an empty name
// filter, while a member gets the guild's record, its members and the boss's opening time.
Outcome getInfo(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine) return Outcome::reply(Value{{"list", guilds.list("")}});
  auto boss = context.store.prepare("SELECT boss_start FROM guilds WHERE id = ?");
  boss.with(mine->guild);
  // Moves the query onto the guild's row, which has to happen before the reply below reads
  // boss_start from it.
  boss.step();
  Value reply{{"info", guilds.record()},
              {"members", guilds.members(mine->guild)},
              {"boss", Value{{"startStamp", boss.integer(0)}}}};
  // Applications go only to those who can answer them; an ordinary member's reply has no "apply"
  // key at all.
  if (mine->officer()) reply.set("apply", guilds.applications(mine->guild));
  return Outcome::reply(std::move(reply));
}

Outcome getList(CommandContext& context) {
  GuildRecords guilds(context);
  return Outcome::reply(Value{{"list", guilds.list(context.request["guild_name"].text())}});
}

// Shared by create and changeName, which both trim the name first. Returns the refusal to send, or
// nullopt when the name may be used. It only reads, so it can run before anything is paid.
std::optional<Refusal> checkGuildName(CommandContext& context, const std::string& name) {
  // Text that is not plain gets length 0 and so falls into the length refusal below. Length is
  // counted in code points, not bytes: eight Chinese characters take 24 bytes in UTF-8 but still
  // count as 8 and pass.
  const size_t length = isPlainText(name) ? codePointCount(name) : 0;
  if (length < 2 || length > 8 || name.find(' ') != std::string::npos) {
    return Refusal::GuildNameInvalid;
  }
  // Names are unique within one realm, matching UNIQUE (realm_id, guild_name) in the table, so two
  // realms may each have a guild of the same name. The search does not leave out the caller's own
  // guild, so renaming a guild to its present name is answered as taken.
  auto st = context.store.prepare("SELECT 1 FROM guilds WHERE realm_id = ? AND guild_name = ?");
  st.with(context.realm->id, name);
  if (st.step()) return Refusal::GuildNameTaken;
  return std::nullopt;
}

// Founds a guild with the caller as its leader. Membership, level, name and icon are all checked
// before the stones are spent, so a refused request costs nothing.
Outcome create(CommandContext& context) {
  GuildRecords guilds(context);
  if (guilds.membership(context.guid)) return Outcome::refuse(Refusal::InAGuild);
  const Value& config = context.config();
  Roles roles(context.store);
  if (roles.number(context.guid, "level") < config["open_level_limit_new"]["l_guild"].integer()) {
    return Outcome::refuse(Refusal::LevelTooLow);
  }
  const std::string name(trim(context.request["guild_name"].text()));
  if (auto refused = checkGuildName(context, name)) return Outcome::refuse(*refused);
  const int64_t icon = context.request["icon"].integer();
  // Icons are numbered from 1 and guild_icon in the config is the highest number allowed, itself
  // included. An icon of 0 is refused.
  if (icon < 1 || icon > config["guild_icon"].integer()) return Outcome::refuse(Refusal::BadIcon);
  Payout payout(context);
  // Spending is also the test for having enough, so it comes last among the checks and before the
  // first insert.
  if (!payout.delta().spendStone(config["create_guild_consume_stone"].integer(), "guild")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  context.store
      .prepare("INSERT INTO guilds (realm_id, guild_name, icon, created) VALUES (?, ?, ?, ?)")
      .with(context.realm->id, name, icon, context.now())
      .run();
  // Read straight after the insert, because enlisting and logging may insert rows of their own and
  // the last id would then no longer be the guild's.
  const int64_t guild = context.store.lastInsertId();
  guilds.enlist(guild, context.guid, GuildTitle::Leader);
  guilds.log(guild, GuildLogKind::Founded, roles.text(context.guid, "char_name"));
  guilds.botsApply(guild);
  return payout.reply(Value{{"id", guild}, {"guild_name", name}, {"icon", icon}});
}

// Ends in one of two ways, told apart by "joined" in the reply: 1 when a bot-led guild took the
// role in at once, 0 when an application now waits for an officer.
Outcome apply(CommandContext& context) {
  GuildRecords guilds(context);
  if (guilds.membership(context.guid)) return Outcome::refuse(Refusal::InAGuild);
  const int64_t guild = context.request["id"].integer();
  // The realm is part of the search, so the id of a guild in another realm is answered as unknown.
  auto st = context.store.prepare("SELECT req_level FROM guilds WHERE id = ? AND realm_id = ?");
  st.with(guild, context.realm->id);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownGuild);
  Roles roles(context.store);
  if (roles.number(context.guid, "level") < st.integer(0)) {
    return Outcome::refuse(Refusal::LevelTooLow);
  }
  // Checked before the two ways part, so a full guild takes no applications either. With a cap of
  // 30, a guild of 29 still accepts one and a guild of 30 refuses.
  if (guilds.memberCount(guild) >= guilds.memberCap(guild)) {
    return Outcome::refuse(Refusal::GuildFull);
  }
  if (guilds.ledByBot(guild)) {
    guilds.enlist(guild, context.guid, GuildTitle::Member);
    guilds.log(guild, GuildLogKind::Joined, roles.text(context.guid, "char_name"));
    guilds.tell(context.guid, GuildNews::Joined, guilds.name(guild));
    return Outcome::reply(Value{{"id", guild}, {"joined", 1}});
  }
  // The table holds one row for each guild and role. Applying again to the same guild is ignored
  // and keeps the first row with its first stamp, yet the reply is the same. Applications to
  // several guilds can wait side by side.
  context.store
      .prepare("INSERT OR IGNORE INTO guild_applies (guild_id, guid, stamp) VALUES (?, ?, ?)")
      .with(guild, context.guid, context.now())
      .run();
  return Outcome::reply(Value{{"id", guild}, {"joined", 0}});
}

// An officers' command, run with the caller's own membership.
using OfficerCommand = Outcome (*)(CommandContext&, const GuildMembership&);

// Runs the command for a leader or deputy, by the realm's own records; anyone else is
// refused.
template <OfficerCommand command>
Outcome asOfficer(CommandContext& context) {
  // The command is a template argument, so each instance is a plain function of the context and
  // fits the command table like the unwrapped ones. The membership read here is handed on, which
  // spares the command a second lookup and gives it the caller's guild from the records, not from
  // the request.
  const auto mine = GuildRecords(context).membership(context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  if (!mine->officer()) return Outcome::refuse(Refusal::NotAnOfficer);
  return command(context, *mine);
}

Outcome getApply(CommandContext& context, const GuildMembership& mine) {
  GuildRecords guilds(context);
  return Outcome::reply(Value{{"list", guilds.applications(mine.guild)}});
}

// Answers one application: type 1 accepts it, and any other type turns it down, which only deletes
// the row.
Outcome applyManage(CommandContext& context, const GuildMembership& mine) {
  GuildRecords guilds(context);
  const int64_t id = context.request["id"].integer();
  // The guild is part of the search, so an officer can't answer an application made to another
  // guild by sending its id.
  auto st = context.store.prepare("SELECT guid FROM guild_applies WHERE id = ? AND guild_id = ?");
  st.with(id, mine.guild);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownApplication);
  const int64_t applicant = st.integer(0);
  context.store.prepare("DELETE FROM guild_applies WHERE id = ?").with(id).run();
  Value reply{{"id", id}, {"applyId", id}};
  if (context.request["type"].integer() == 1) {
    // Both checks made when applying are needed again, since time has passed: the applicant may
    // have joined another guild meanwhile, and this guild may have filled up.
    if (guilds.membership(applicant)) return Outcome::refuse(Refusal::InAGuild);
    if (guilds.memberCount(mine.guild) >= guilds.memberCap(mine.guild)) {
      return Outcome::refuse(Refusal::GuildFull);
    }
    guilds.enlist(mine.guild, applicant, GuildTitle::Member);
    guilds.log(mine.guild, GuildLogKind::Joined, Roles(context.store).text(applicant, "char_name"));
    guilds.tell(applicant, GuildNews::Joined, guilds.name(mine.guild));
    // Listed after the enlistment so that the newcomer is in it; the newcomer's row is then picked
    // out by guid and sent as "role".
    Value added = guilds.members(mine.guild);
    for (const Value& row : added.items()) {
      if (row["playerguid"].integer() == applicant) reply.set("role", row);
    }
  }
  return Outcome::reply(std::move(reply));
}

// A member below the officer, in the officer's guild.
std::optional<GuildMembership> below(CommandContext& context, const GuildMembership& mine,
                                     int64_t guid) {
  GuildRecords guilds(context);
  const auto other = guilds.membership(guid);
  // A smaller number is a higher title, so only a strictly larger one is below. A deputy (2) may
  // act on titles 3 and 4 but not on the other deputy, and nobody may act on themselves, their own
  // title being equal.
  if (!other || other->guild != mine.guild || other->title <= mine.title) return std::nullopt;
  return other;
}

Outcome kick(CommandContext& context, const GuildMembership& mine) {
  GuildRecords guilds(context);
  const int64_t other = context.request["playerguid"].integer();
  // One refusal covers a target in no guild, in another guild, or of equal or higher title.
  if (!below(context, mine, other)) return Outcome::refuse(Refusal::NotAnOfficer);
  guilds.leave(other);
  guilds.log(mine.guild, GuildLogKind::Kicked, Roles(context.store).text(other, "char_name"));
  guilds.tell(other, GuildNews::Kicked, guilds.name(mine.guild));
  return Outcome::reply(Value{{"d_guid", other}});
}

// Counts the deputies by the literal 2, which must stay equal to GuildTitle::Deputy, as retitle
// compares against that.
int64_t deputies(CommandContext& context, int64_t guild) {
  auto st =
      context.store.prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ? AND title = 2");
  st.with(guild);
  return st.step() ? st.integer(0) : 0;
}

// The leader moves members between elite and deputy, a deputy between member and elite.
Outcome retitle(CommandContext& context, const GuildMembership& mine, int64_t step) {
  GuildRecords guilds(context);
  const int64_t other = context.request["playerguid"].integer();
  const auto target = below(context, mine, other);
  if (!target) return Outcome::refuse(Refusal::NotAnOfficer);
  // A step of -1 promotes and +1 demotes, as title 1 is the highest.
  const int64_t title = target->title + step;
  // The new title must stay below the officer's own and not pass Member. A deputy (2) can raise a
  // 4 to 3, but raising a 3 would give 2 and is refused. The leader (1) raising a deputy would
  // give 1, so a second leader can't arise here.
  if (title <= mine.title || title > static_cast<int64_t>(GuildTitle::Member))
    return Outcome::refuse(Refusal::NotAnOfficer);
  // Matters for promotions only: a demotion could reach Deputy only from the leader's title, which
  // is never below the officer. With two deputies already, the leader raising a 3 is refused until
  // one of them is demoted or gone.
  if (title == static_cast<int64_t>(GuildTitle::Deputy) &&
      deputies(context, mine.guild) >= kMaxDeputies) {
    return Outcome::refuse(Refusal::TooManyDeputies);
  }
  context.store.prepare("UPDATE guild_members SET title = ? WHERE guid = ?")
      .with(title, other)
      .run();
  guilds.log(mine.guild, step < 0 ? GuildLogKind::Promoted : GuildLogKind::Demoted,
             Roles(context.store).text(other, "char_name"));
  return Outcome::reply(Value{{"d_guid", other}, {"d_title", title}});
}

Outcome titleUp(CommandContext& context, const GuildMembership& mine) {
  return retitle(context, mine, -1);
}

Outcome titleDown(CommandContext& context, const GuildMembership& mine) {
  return retitle(context, mine, +1);
}

// Both notices are written together on each call, while the join level changes only if the request
// carries it. The reply holds the notices as cut and stored, which may be shorter than what was
// sent.
Outcome modify(CommandContext& context, const GuildMembership& mine) {
  const std::string first = utf8Prefix(context.request["notice1"].text(), kNoticeLength);
  const std::string second = utf8Prefix(context.request["notice2"].text(), kNoticeLength);
  // Emptying notice_key marks the notice as an officer's own words; a key left in place would
  // still stand for the realm's ready-made notice.
  context.store.prepare("UPDATE guilds SET notice1 = ?, notice2 = ?, notice_key = '' WHERE id = ?")
      .with(first, second, mine.guild)
      .run();
  Value reply{{"notice1", first}, {"notice2", second}};
  if (context.request.has("level")) {
    // Pulled into range, not refused: 75 is stored as 60 and 0 as 1. setupGuild refuses the same
    // values, so the two commands differ on bad input.
    const int64_t level = std::clamp<int64_t>(context.request["level"].integer(), 1, kMaxLevel);
    context.store.prepare("UPDATE guilds SET req_level = ? WHERE id = ?")
        .with(level, mine.guild)
        .run();
    reply.set("req_level", level);
  }
  return Outcome::reply(std::move(reply));
}

Outcome setupGuild(CommandContext& context, const GuildMembership& mine) {
  const int64_t level = context.request["level"].integer();
  if (level < 1 || level > kMaxLevel) return Outcome::refuse(Refusal::BadGuildLevel);
  context.store.prepare("UPDATE guilds SET req_level = ? WHERE id = ?")
      .with(level, mine.guild)
      .run();
  return Outcome::reply(Value{{"req_level", level}});
}

// For the leader alone, so it is registered without asOfficer, which would let deputies in, and
// checks the title itself.
Outcome dismiss(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  if (!mine->is(GuildTitle::Leader)) return Outcome::refuse(Refusal::NotAnOfficer);
  // Taken while the guild's row still exists, because the news to the members below needs the
  // name.
  const std::string name = guilds.name(mine->guild);
  auto st = context.store.prepare("SELECT guid FROM guild_members WHERE guild_id = ?");
  st.with(mine->guild);
  // The members are collected first and removed afterwards, so that the query is not still
  // stepping through guild_members while leave changes it.
  std::vector<int64_t> everyone;
  while (st.step()) everyone.push_back(st.integer(0));
  for (int64_t guid : everyone) {
    guilds.leave(guid);
    // The leader learns of it from the reply and gets no news. News rows hold the guild's name as
    // text and no reference to the guild, so they outlast the delete below.
    if (guid != context.guid) guilds.tell(guid, GuildNews::Dismissed, name);
  }
  context.store.prepare("DELETE FROM guilds WHERE id = ?").with(mine->guild).run();
  return Outcome::reply(Value{{"id", mine->guild}});
}

// The leader hands the guild on or dismisses it; everyone else may leave.
Outcome quit(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  // Keeps a guild from being left without a leader.
  if (mine->is(GuildTitle::Leader)) return Outcome::refuse(Refusal::LeaderCannotQuit);
  // The membership was read before leaving, so the guild's id is still at hand for the log entry
  // and the reply.
  guilds.leave(context.guid);
  guilds.log(mine->guild, GuildLogKind::Left, Roles(context.store).text(context.guid, "char_name"));
  return Outcome::reply(Value{{"id", mine->guild}});
}

// Leader only, with the same icon range as create, but no stones are charged.
Outcome changeIcon(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine || !mine->is(GuildTitle::Leader)) return Outcome::refuse(Refusal::NotAnOfficer);
  const int64_t icon = context.request["icon"].integer();
  if (icon < 1 || icon > context.config()["guild_icon"].integer()) {
    return Outcome::refuse(Refusal::BadIcon);
  }
  context.store.prepare("UPDATE guilds SET icon = ? WHERE id = ?").with(icon, mine->guild).run();
  return Outcome::reply(Value{{"icon", icon}});
}

Outcome changeName(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine || !mine->is(GuildTitle::Leader)) return Outcome::refuse(Refusal::NotAnOfficer);
  const std::string name(trim(context.request["name"].text()));
  if (auto refused = checkGuildName(context, name)) return Outcome::refuse(*refused);
  Payout payout(context);
  // Charged only after the name has passed its checks, so a bad or taken name costs nothing;
  // without enough stones the old name stays.
  if (!payout.delta().spendStone(context.config()["guild_change_name"].integer(), "guild")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  context.store.prepare("UPDATE guilds SET guild_name = ? WHERE id = ?")
      .with(name, mine->guild)
      .run();
  guilds.log(mine->guild, GuildLogKind::Renamed, name);
  return payout.reply(Value{{"guild_name", name}});
}

// Open to every member, whatever the title. Gives the newest 50 entries, newest first; ordering by
// id keeps entries with the same stamp in the order they were written.
Outcome getLog(CommandContext& context) {
  GuildRecords guilds(context);
  const auto mine = guilds.membership(context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  auto st = context.store.prepare(
      "SELECT stamp, type, str FROM guild_logs WHERE guild_id = ? ORDER BY id DESC LIMIT 50");
  st.with(mine->guild);
  return Outcome::reply(
      Value{{"list", replyRows(st, {{"stamp"}, {"type"}, {"str", Column::Text}})}});
}

// Hands out one piece of news per call, the oldest first, and deletes it so that it is told once.
// A role that was kicked and then joined elsewhere hears of the two in that order, over two calls.
// With nothing waiting the value is empty.
Value guildNews(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT id, type, guild_name FROM guild_news WHERE guid = ? ORDER BY id LIMIT 1");
  st.with(context.guid);
  if (!st.step()) return Value();
  context.store.prepare("DELETE FROM guild_news WHERE id = ?").with(st.integer(0)).run();
  return Value{{"type", st.integer(1)}, {"guild_name", st.text(2)}};
}

}  // namespace

void addGuildCommands(RealmSetup& setup) {
  // guid alone is the primary key of guild_members, so a role can be in one guild at most, and
  // lookups by guid need no guild id.
  setup.schema.push_back(
      {"guilds_1",
       "CREATE TABLE guilds ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  realm_id INTEGER NOT NULL, guild_name TEXT NOT NULL, icon INTEGER NOT NULL DEFAULT 1,"
       "  talent TEXT NOT NULL DEFAULT '1 0 0 0 0', talent_exp TEXT NOT NULL DEFAULT '0 0 0 0 0',"
       "  boss_times INTEGER NOT NULL DEFAULT 0, notice1 TEXT NOT NULL DEFAULT '',"
       "  notice2 TEXT NOT NULL DEFAULT '', req_level INTEGER NOT NULL DEFAULT 1,"
       "  UNIQUE (realm_id, guild_name));"
       "CREATE TABLE guild_members ("
       "  guid INTEGER PRIMARY KEY REFERENCES roles(guid) ON DELETE CASCADE,"
       "  guild_id INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,"
       "  title INTEGER NOT NULL, talent_times INTEGER NOT NULL DEFAULT 0);"});
  // The added columns carry defaults because SQLite demands one for a NOT NULL column added to an
  // existing table. A boss_start of 0 lies before any server time, so the boss is open unless a
  // later time is set.
  setup.schema.push_back(
      {"guilds_2",
       "ALTER TABLE guilds ADD COLUMN created INTEGER NOT NULL DEFAULT 0;"
       "ALTER TABLE guilds ADD COLUMN boss_start INTEGER NOT NULL DEFAULT 0;"
       "ALTER TABLE guild_members ADD COLUMN lastlogin INTEGER NOT NULL DEFAULT 0;"
       "ALTER TABLE guild_members ADD COLUMN boss_times INTEGER NOT NULL DEFAULT 0;"
       "ALTER TABLE guild_members ADD COLUMN boss_damage INTEGER NOT NULL DEFAULT 0;"
       "CREATE TABLE guild_applies ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  guild_id INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,"
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  stamp INTEGER NOT NULL, UNIQUE (guild_id, guid));"
       "CREATE TABLE guild_logs ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  guild_id INTEGER NOT NULL REFERENCES guilds(id) ON DELETE CASCADE,"
       "  stamp INTEGER NOT NULL, type INTEGER NOT NULL, str TEXT NOT NULL);"
       "CREATE TABLE guild_news ("
       "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
       "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
       "  type INTEGER NOT NULL, guild_name TEXT NOT NULL);"
       "CREATE TABLE guild_boss ("
       "  guild_id INTEGER PRIMARY KEY REFERENCES guilds(id) ON DELETE CASCADE,"
       "  hp INTEGER NOT NULL);"});
  // The realm's own notice of a bot guild is kept by its key, so that each reader reads it in
  // their own language; a notice an officer writes has none. Saved bot guilds get theirs.
  setup.schema.push_back(
      {"guild_notice_keys_1",
       "ALTER TABLE guilds ADD COLUMN notice_key TEXT NOT NULL DEFAULT '';"
       "UPDATE guilds SET notice_key = 'GUILD_BOT_NOTICE' WHERE notice2 = '' AND notice1 IN "
       "  ('欢迎各位领主加入，一起变强！', '歡迎各位領主加入，一起變強！');"});
  // Commands wrapped in asOfficer are open to the leader and deputies; the others are registered
  // bare and make whatever membership or title checks they need themselves.
  setup.commands.addSignedIn({{"guild.init", init},
                              {"guild.getInfo", getInfo},
                              {"guild.getList", getList},
                              {"guild.create", create},
                              {"guild.apply", apply},
                              {"guild.getApply", asOfficer<getApply>},
                              {"guild.apply_manage", asOfficer<applyManage>},
                              {"guild.kick", asOfficer<kick>},
                              {"guild.titleUp", asOfficer<titleUp>},
                              {"guild.titleDown", asOfficer<titleDown>},
                              {"guild.modify", asOfficer<modify>},
                              {"guild.setup", asOfficer<setupGuild>},
                              {"guild.dismiss", dismiss},
                              {"guild.quit", quit},
                              {"guild.changeIcon", changeIcon},
                              {"guild.changeName", changeName},
                              {"guild.getLog", getLog}});
  setup.news.add("guild", guildNews);
  addGuildGrowthCommands(setup);
  // Adds a further column to guild_members, so it is called after the steps that create that table
  // have been listed.
  addGuildBossCommands(setup);
}

}  // namespace hm::realm
