// The guild family: the guilds of each realm, their members with titles (1 the leader, 2 a
// deputy, 3 and 4 members), applications, notices, the log, the talents every member raises
// by donating, the guild skills each member buys with guild coins, and the guild boss. A role
// in no guild is answered with no `info`, which the client takes as a success. Guilds led by
// the realm's bots take every applicant at once. Changes of a role's membership reach it as
// heartbeat news.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "battle/StandardUnit.h"
#include "realm/CommandContext.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/Bots.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

enum Title : int64_t { Leader = 1, Deputy = 2, Elite = 3, Member = 4 };
// The kinds of the guild log (entries of the client's `GUILD_LOG` list).
enum class LogKind { Founded = 1, Joined, Left, Kicked, Promoted, Demoted, Donated, Renamed };
// The guild news of the heartbeat (`type`, counted from 0).
enum class News { Joined = 0, Left, Kicked, Dismissed };

constexpr int64_t kMaxDeputies = 2;
constexpr int kTalents = 5;
constexpr int64_t kGuildCoin = 6002;
constexpr int64_t kMaxLevel = 150;
constexpr size_t kNoticeLength = 60;
constexpr int kBotGuilds = 3;
constexpr int64_t kBotApplicants = 2;
constexpr int64_t kBossHp = 5'000'000;
constexpr int kBossUnit = 301;
constexpr int kBossLevel = 40;
constexpr int64_t kBossFights = 3;
constexpr int64_t kDamagePerCoin = 10'000;

struct Membership {
  int64_t guild = 0;
  int64_t title = 0;
};

std::optional<Membership> membership(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare("SELECT guild_id, title FROM guild_members WHERE guid = ?");
  st.with(guid);
  if (!st.step()) return std::nullopt;
  return Membership{st.integer(0), st.integer(1)};
}

std::string guildName(CommandContext& context, int64_t guild) {
  auto st = context.store.prepare("SELECT guild_name FROM guilds WHERE id = ?");
  st.with(guild);
  return st.step() ? st.text(0) : std::string();
}

void log(CommandContext& context, int64_t guild, LogKind kind, const std::string& text) {
  context.store.prepare("INSERT INTO guild_logs (guild_id, stamp, type, str) VALUES (?, ?, ?, ?)")
      .with(guild, context.now(), static_cast<int>(kind), text)
      .run();
}

void tell(CommandContext& context, int64_t guid, News news, const std::string& guild) {
  context.store.prepare("INSERT INTO guild_news (guid, type, guild_name) VALUES (?, ?, ?)")
      .with(guid, static_cast<int>(news), guild)
      .run();
}

void enlist(CommandContext& context, int64_t guild, int64_t guid, int64_t title) {
  context.store
      .prepare("INSERT INTO guild_members (guid, guild_id, title, lastlogin) VALUES (?, ?, ?, ?)")
      .with(guid, guild, title, context.now())
      .run();
  context.store.prepare("DELETE FROM guild_applies WHERE guid = ?").with(guid).run();
  Roles(context.store).setNumber(guid, "guild_id", guild);
}

void leave(CommandContext& context, int64_t guid) {
  context.store.prepare("DELETE FROM guild_members WHERE guid = ?").with(guid).run();
  Roles(context.store).setNumber(guid, "guild_id", 0);
}

int64_t memberCount(CommandContext& context, int64_t guild) {
  auto st = context.store.prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?");
  st.with(guild);
  return st.step() ? st.integer(0) : 0;
}

std::vector<int64_t> talentLevels(const std::string& text) {
  std::vector<int64_t> levels;
  for (const std::string& word : splitWords(text)) levels.push_back(toInteger(word, 0));
  levels.resize(kTalents, 0);
  return levels;
}

std::string joined(const std::vector<int64_t>& values) {
  std::vector<std::string> words;
  for (int64_t value : values) words.push_back(std::to_string(value));
  return join(words, " ");
}

int64_t memberCap(CommandContext& context, int64_t guild) {
  auto st = context.store.prepare("SELECT talent FROM guilds WHERE id = ?");
  st.with(guild);
  const int64_t level = st.step() ? talentLevels(st.text(0))[0] : 0;
  return context.content().tables().guild().memberCap(static_cast<int>(level));
}

int64_t donationsToday(CommandContext& context) {
  auto st = context.store.prepare("SELECT talent_times FROM guild_members WHERE guid = ?");
  st.with(context.guid);
  return st.step() ? st.integer(0) : 0;
}

// ---- The records the client reads ----

Value guildRecord(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT g.id, g.guild_name, g.icon, m.title, g.talent, g.talent_exp, m.talent_times, "
      "  m.boss_times, g.notice1, g.notice2, g.req_level "
      "FROM guild_members m JOIN guilds g ON g.id = m.guild_id WHERE m.guid = ?");
  st.with(context.guid);
  if (!st.step()) return Value();
  Value record = replyRow(st, {{"id"},
                               {"guild_name", Column::Text},
                               {"icon"},
                               {"title"},
                               {"talent", Column::Text},
                               {"talent_exp", Column::Text},
                               {"talent_times"},
                               {"boss_times"},
                               {"notice1", Column::Text},
                               {"notice2", Column::Text},
                               {"req_level"}});
  record.set("number", memberCount(context, record["id"].integer()));
  return record;
}

Value members(CommandContext& context, int64_t guild) {
  auto st = context.store.prepare(
      "SELECT m.guid, r.char_name, r.level, r.power, r.head, r.frame, m.title, m.lastlogin "
      "FROM guild_members m JOIN roles r ON r.guid = m.guid WHERE m.guild_id = ? "
      "ORDER BY m.title, r.level DESC");
  st.with(guild);
  return replyRows(st, {{"playerguid"},
                        {"char_name", Column::Text},
                        {"level"},
                        {"power"},
                        {"head"},
                        {"frame"},
                        {"title"},
                        {"lastlogin_time"}});
}

Value applications(CommandContext& context, int64_t guild) {
  auto st = context.store.prepare(
      "SELECT a.id, r.char_name, r.level, r.power, r.head, r.frame FROM guild_applies a "
      "JOIN roles r ON r.guid = a.guid WHERE a.guild_id = ? ORDER BY a.id");
  st.with(guild);
  return replyRows(
      st, {{"id"}, {"char_name", Column::Text}, {"level"}, {"power"}, {"head"}, {"frame"}});
}

// A few guilds of bots, so that a newcomer has guilds to join.
void ensureBotGuilds(CommandContext& context) {
  const std::vector<int64_t> bots = Bots(context).ensure();
  static const char* const kNames[kBotGuilds] = {"银月骑士团", "炉火守望", "风语者"};
  for (int g = 0; g < kBotGuilds; ++g) {
    const int64_t leader = bots[bots.size() - 1 - static_cast<size_t>(g)];
    if (membership(context, leader)) continue;
    context.store
        .prepare(
            "INSERT OR IGNORE INTO guilds (realm_id, guild_name, icon, notice1, created) "
            "VALUES (?, ?, ?, ?, ?)")
        .with(context.realm->id, kNames[g], g + 1, context.texts().text("GUILD_BOT_NOTICE"),
              context.now())
        .run();
    auto st = context.store.prepare("SELECT id FROM guilds WHERE realm_id = ? AND guild_name = ?");
    st.with(context.realm->id, kNames[g]);
    st.step();
    const int64_t guild = st.integer(0);
    enlist(context, guild, leader, Leader);
    for (size_t b = static_cast<size_t>(g); b + kBotGuilds < bots.size() - kBotGuilds;
         b += kBotGuilds) {
      if (!membership(context, bots[b])) enlist(context, guild, bots[b], Member);
    }
  }
}

// A new guild of a player hears from the realm's bots that belong to no guild yet, so that a
// lone player has applications to answer.
void botsApply(CommandContext& context, int64_t guild) {
  ensureBotGuilds(context);
  int64_t applied = 0;
  for (int64_t bot : Bots(context).ensure()) {
    if (applied == kBotApplicants) break;
    if (membership(context, bot)) continue;
    context.store
        .prepare("INSERT OR IGNORE INTO guild_applies (guild_id, guid, stamp) VALUES (?, ?, ?)")
        .with(guild, bot, context.now())
        .run();
    ++applied;
  }
}

Value guildList(CommandContext& context, const std::string& name) {
  ensureBotGuilds(context);
  auto st = context.store.prepare(
      "SELECT g.id, g.guild_name, g.icon, g.notice1, "
      "  (SELECT r.char_name FROM guild_members m JOIN roles r ON r.guid = m.guid "
      "   WHERE m.guild_id = g.id AND m.title = 1), "
      "  (SELECT COUNT(*) FROM guild_members m WHERE m.guild_id = g.id), g.talent "
      "FROM guilds g WHERE g.realm_id = ? AND instr(g.guild_name, ?) > 0 ORDER BY g.id");
  st.with(context.realm->id, name);
  return replyRows(st, {{"id"},
                        {"guild_name", Column::Text},
                        {"icon"},
                        {"notice1", Column::Text},
                        {"chairman_name", Column::Text},
                        {"number"},
                        {"talent", Column::Text}});
}

// ---- Commands ----

// The role's sign-in: its last login, as the member list shows it, and its guild.
Outcome init(CommandContext& context) {
  context.store.prepare("UPDATE guild_members SET lastlogin = ? WHERE guid = ?")
      .with(context.now(), context.guid)
      .run();
  const Value record = guildRecord(context);
  return Outcome::reply(record.present() ? Value{{"info", record}} : Value::record());
}

Outcome getInfo(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine) return Outcome::reply(Value{{"list", guildList(context, "")}});
  auto boss = context.store.prepare("SELECT boss_start FROM guilds WHERE id = ?");
  boss.with(mine->guild);
  boss.step();
  Value reply{{"info", guildRecord(context)},
              {"members", members(context, mine->guild)},
              {"boss", Value{{"startStamp", boss.integer(0)}}}};
  if (mine->title <= Deputy) reply.set("apply", applications(context, mine->guild));
  return Outcome::reply(std::move(reply));
}

Outcome getList(CommandContext& context) {
  return Outcome::reply(Value{{"list", guildList(context, context.request["guild_name"].text())}});
}

std::optional<Refusal> checkGuildName(CommandContext& context, const std::string& name) {
  const size_t length = codePointCount(name);
  if (length < 2 || length > 8 || name.find(' ') != std::string::npos) {
    return Refusal::GuildNameInvalid;
  }
  auto st = context.store.prepare("SELECT 1 FROM guilds WHERE realm_id = ? AND guild_name = ?");
  st.with(context.realm->id, name);
  if (st.step()) return Refusal::GuildNameTaken;
  return std::nullopt;
}

Outcome create(CommandContext& context) {
  if (membership(context, context.guid)) return Outcome::refuse(Refusal::InAGuild);
  const Value& config = context.config();
  Roles roles(context.store);
  if (roles.number(context.guid, "level") < config["open_level_limit_new"]["l_guild"].integer()) {
    return Outcome::refuse(Refusal::LevelTooLow);
  }
  const std::string name(trim(context.request["guild_name"].text()));
  if (auto refused = checkGuildName(context, name)) return Outcome::refuse(*refused);
  const int64_t icon = context.request["icon"].integer();
  if (icon < 1 || icon > config["guild_icon"].integer()) return Outcome::refuse(Refusal::BadIcon);
  Payout payout(context);
  if (!payout.delta().spendStone(config["create_guild_consume_stone"].integer(), "guild")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  context.store
      .prepare("INSERT INTO guilds (realm_id, guild_name, icon, created) VALUES (?, ?, ?, ?)")
      .with(context.realm->id, name, icon, context.now())
      .run();
  const int64_t guild = context.store.lastInsertId();
  enlist(context, guild, context.guid, Leader);
  log(context, guild, LogKind::Founded, roles.text(context.guid, "char_name"));
  botsApply(context, guild);
  Value reply{{"id", guild}, {"guild_name", name}, {"icon", icon}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

bool ledByBot(CommandContext& context, int64_t guild) {
  auto st =
      context.store.prepare("SELECT guid FROM guild_members WHERE guild_id = ? AND title = 1");
  st.with(guild);
  return st.step() && Bots(context).isBot(st.integer(0));
}

Outcome apply(CommandContext& context) {
  if (membership(context, context.guid)) return Outcome::refuse(Refusal::InAGuild);
  const int64_t guild = context.request["id"].integer();
  auto st = context.store.prepare("SELECT req_level FROM guilds WHERE id = ? AND realm_id = ?");
  st.with(guild, context.realm->id);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownGuild);
  Roles roles(context.store);
  if (roles.number(context.guid, "level") < st.integer(0)) {
    return Outcome::refuse(Refusal::LevelTooLow);
  }
  if (memberCount(context, guild) >= memberCap(context, guild)) {
    return Outcome::refuse(Refusal::GuildFull);
  }
  if (ledByBot(context, guild)) {
    enlist(context, guild, context.guid, Member);
    log(context, guild, LogKind::Joined, roles.text(context.guid, "char_name"));
    tell(context, context.guid, News::Joined, guildName(context, guild));
    return Outcome::reply(Value{{"id", guild}, {"joined", 1}});
  }
  context.store
      .prepare("INSERT OR IGNORE INTO guild_applies (guild_id, guid, stamp) VALUES (?, ?, ?)")
      .with(guild, context.guid, context.now())
      .run();
  return Outcome::reply(Value{{"id", guild}, {"joined", 0}});
}

// The officer's own guild, or a refusal.
std::optional<Membership> officer(CommandContext& context, Refusal& why) {
  const auto mine = membership(context, context.guid);
  why = mine ? Refusal::NotAnOfficer : Refusal::NotInAGuild;
  if (!mine || mine->title > Deputy) return std::nullopt;
  return mine;
}

Outcome getApply(CommandContext& context) {
  Refusal why{};
  const auto mine = officer(context, why);
  if (!mine) return Outcome::refuse(why);
  return Outcome::reply(Value{{"list", applications(context, mine->guild)}});
}

Outcome applyManage(CommandContext& context) {
  Refusal why{};
  const auto mine = officer(context, why);
  if (!mine) return Outcome::refuse(why);
  const int64_t id = context.request["id"].integer();
  auto st = context.store.prepare("SELECT guid FROM guild_applies WHERE id = ? AND guild_id = ?");
  st.with(id, mine->guild);
  if (!st.step()) return Outcome::refuse(Refusal::UnknownApplication);
  const int64_t applicant = st.integer(0);
  context.store.prepare("DELETE FROM guild_applies WHERE id = ?").with(id).run();
  Value reply{{"id", id}, {"applyId", id}};
  if (context.request["type"].integer() == 1) {
    if (membership(context, applicant)) return Outcome::refuse(Refusal::InAGuild);
    if (memberCount(context, mine->guild) >= memberCap(context, mine->guild)) {
      return Outcome::refuse(Refusal::GuildFull);
    }
    enlist(context, mine->guild, applicant, Member);
    log(context, mine->guild, LogKind::Joined, Roles(context.store).text(applicant, "char_name"));
    tell(context, applicant, News::Joined, guildName(context, mine->guild));
    Value added = members(context, mine->guild);
    for (const Value& row : added.items()) {
      if (row["playerguid"].integer() == applicant) reply.set("role", row);
    }
  }
  return Outcome::reply(std::move(reply));
}

// A member below the officer, in the officer's guild.
std::optional<Membership> below(CommandContext& context, const Membership& mine, int64_t guid) {
  const auto other = membership(context, guid);
  if (!other || other->guild != mine.guild || other->title <= mine.title) return std::nullopt;
  return other;
}

Outcome kick(CommandContext& context) {
  Refusal why{};
  const auto mine = officer(context, why);
  if (!mine) return Outcome::refuse(why);
  const int64_t other = context.request["playerguid"].integer();
  if (!below(context, *mine, other)) return Outcome::refuse(Refusal::NotAnOfficer);
  leave(context, other);
  log(context, mine->guild, LogKind::Kicked, Roles(context.store).text(other, "char_name"));
  tell(context, other, News::Kicked, guildName(context, mine->guild));
  return Outcome::reply(Value{{"d_guid", other}});
}

int64_t deputies(CommandContext& context, int64_t guild) {
  auto st =
      context.store.prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ? AND title = 2");
  st.with(guild);
  return st.step() ? st.integer(0) : 0;
}

// The leader moves members between elite and deputy, a deputy between member and elite.
Outcome retitle(CommandContext& context, int64_t step) {
  Refusal why{};
  const auto mine = officer(context, why);
  if (!mine) return Outcome::refuse(why);
  const int64_t other = context.request["playerguid"].integer();
  const auto target = below(context, *mine, other);
  if (!target) return Outcome::refuse(Refusal::NotAnOfficer);
  const int64_t title = target->title + step;
  if (title <= mine->title || title > Member) return Outcome::refuse(Refusal::NotAnOfficer);
  if (title == Deputy && deputies(context, mine->guild) >= kMaxDeputies) {
    return Outcome::refuse(Refusal::TooManyDeputies);
  }
  context.store.prepare("UPDATE guild_members SET title = ? WHERE guid = ?")
      .with(title, other)
      .run();
  log(context, mine->guild, step < 0 ? LogKind::Promoted : LogKind::Demoted,
      Roles(context.store).text(other, "char_name"));
  return Outcome::reply(Value{{"d_guid", other}, {"d_title", title}});
}

Outcome titleUp(CommandContext& context) {
  return retitle(context, -1);
}

Outcome titleDown(CommandContext& context) {
  return retitle(context, +1);
}

Outcome modify(CommandContext& context) {
  Refusal why{};
  const auto mine = officer(context, why);
  if (!mine) return Outcome::refuse(why);
  const std::string first = utf8Prefix(context.request["notice1"].text(), kNoticeLength);
  const std::string second = utf8Prefix(context.request["notice2"].text(), kNoticeLength);
  context.store.prepare("UPDATE guilds SET notice1 = ?, notice2 = ? WHERE id = ?")
      .with(first, second, mine->guild)
      .run();
  Value reply{{"notice1", first}, {"notice2", second}};
  if (context.request.has("level")) {
    const int64_t level = std::clamp<int64_t>(context.request["level"].integer(), 1, kMaxLevel);
    context.store.prepare("UPDATE guilds SET req_level = ? WHERE id = ?")
        .with(level, mine->guild)
        .run();
    reply.set("req_level", level);
  }
  return Outcome::reply(std::move(reply));
}

Outcome setupGuild(CommandContext& context) {
  Refusal why{};
  const auto mine = officer(context, why);
  if (!mine) return Outcome::refuse(why);
  const int64_t level = context.request["level"].integer();
  if (level < 1 || level > kMaxLevel) return Outcome::refuse(Refusal::BadGuildLevel);
  context.store.prepare("UPDATE guilds SET req_level = ? WHERE id = ?")
      .with(level, mine->guild)
      .run();
  return Outcome::reply(Value{{"req_level", level}});
}

Outcome dismiss(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  if (mine->title != Leader) return Outcome::refuse(Refusal::NotAnOfficer);
  const std::string name = guildName(context, mine->guild);
  auto st = context.store.prepare("SELECT guid FROM guild_members WHERE guild_id = ?");
  st.with(mine->guild);
  std::vector<int64_t> everyone;
  while (st.step()) everyone.push_back(st.integer(0));
  for (int64_t guid : everyone) {
    leave(context, guid);
    if (guid != context.guid) tell(context, guid, News::Dismissed, name);
  }
  context.store.prepare("DELETE FROM guilds WHERE id = ?").with(mine->guild).run();
  return Outcome::reply(Value{{"id", mine->guild}});
}

// The leader hands the guild on or dismisses it; everyone else may leave.
Outcome quit(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  if (mine->title == Leader) return Outcome::refuse(Refusal::LeaderCannotQuit);
  leave(context, context.guid);
  log(context, mine->guild, LogKind::Left, Roles(context.store).text(context.guid, "char_name"));
  return Outcome::reply(Value{{"id", mine->guild}});
}

// One donation to a talent: gold or diamonds for talent experience and guild coins.
Outcome talentUp(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  const int64_t talent = context.request["idx"].integer();
  const int64_t way = context.request["type"].integer();
  const Value& donation = context.config()["guild_talent_req"][static_cast<size_t>(way - 1)];
  if (talent < 1 || talent > kTalents || (way != 1 && way != 2)) {
    return Outcome::refuse(Refusal::BadDonation);
  }
  if (donationsToday(context) >= context.config()["talent_times"].integer()) {
    return Outcome::refuse(Refusal::DonationsUsed);
  }
  auto st = context.store.prepare("SELECT talent, talent_exp FROM guilds WHERE id = ?");
  st.with(mine->guild);
  st.step();
  auto levels = talentLevels(st.text(0));
  auto exps = talentLevels(st.text(1));
  const auto& tables = context.content().tables().guild();
  const auto t = static_cast<size_t>(talent - 1);
  const GuildTalentRow* row = tables.talent(static_cast<int>(talent), static_cast<int>(levels[t]));
  if (!row || row->exp <= 0) return Outcome::refuse(Refusal::TalentAtTop);
  Payout payout(context);
  const bool paid = way == 1 ? payout.delta().spendGold(donation["req"].integer())
                             : payout.delta().spendStone(donation["req"].integer(), "guild");
  if (!paid) return Outcome::refuse(way == 1 ? Refusal::NotEnoughGold : Refusal::NotEnoughStone);
  exps[t] += donation["exp"].integer();
  while (row && row->exp > 0 && exps[t] >= row->exp) {
    exps[t] -= row->exp;
    ++levels[t];
    row = tables.talent(static_cast<int>(talent), static_cast<int>(levels[t]));
  }
  if (!row || row->exp <= 0) exps[t] = 0;
  context.store.prepare("UPDATE guilds SET talent = ?, talent_exp = ? WHERE id = ?")
      .with(joined(levels), joined(exps), mine->guild)
      .run();
  context.store.prepare("UPDATE guild_members SET talent_times = talent_times + 1 WHERE guid = ?")
      .with(context.guid)
      .run();
  payout.delta().addItem(kGuildCoin, donation["amount"].integer());
  log(context, mine->guild, LogKind::Donated, Roles(context.store).text(context.guid, "char_name"));
  Value reply{{"talent", joined(levels)},
              {"talent_exp", joined(exps)},
              {"talent_times", donationsToday(context)}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// A guild skill's next level, for its price in guild coins, once the guild's talent allows.
Outcome skillUp(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  const auto& tables = context.content().tables().guild();
  const int64_t skill = context.request["id"].integer();
  if (skill < 1 || skill > static_cast<int64_t>(tables.skills().size())) {
    return Outcome::refuse(Refusal::BadDonation);
  }
  Roles roles(context.store);
  auto skills = talentLevels(roles.text(context.guid, "guild_skill"));
  skills.resize(std::max(skills.size(), tables.skills().size()), 0);
  const auto s = static_cast<size_t>(skill - 1);
  const GuildSkillRow* row = tables.skill(static_cast<int>(skill), static_cast<int>(skills[s]));
  if (!row || !tables.skill(static_cast<int>(skill), static_cast<int>(skills[s] + 1))) {
    return Outcome::refuse(Refusal::SkillAtTop);
  }
  auto talents = context.store.prepare("SELECT talent FROM guilds WHERE id = ?");
  talents.with(mine->guild);
  talents.step();
  const auto levels = talentLevels(talents.text(0));
  const auto need = splitWords(row->condition);
  const auto t = need.size() == 2 ? toInteger(need[0], 0) : 0;
  if (t >= 1 && t <= kTalents && levels[static_cast<size_t>(t - 1)] < toInteger(need[1], 0)) {
    return Outcome::refuse(Refusal::TalentTooLow);
  }
  Payout payout(context);
  if (!payout.delta().spendItem(kGuildCoin, row->exp)) {
    return Outcome::refuse(Refusal::NotEnoughItems);
  }
  ++skills[s];
  roles.setText(context.guid, "guild_skill", joined(skills));
  Value reply{{"id", skill}, {"guild_skill", joined(skills)}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome changeIcon(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine || mine->title != Leader) return Outcome::refuse(Refusal::NotAnOfficer);
  const int64_t icon = context.request["icon"].integer();
  if (icon < 1 || icon > context.config()["guild_icon"].integer()) {
    return Outcome::refuse(Refusal::BadIcon);
  }
  context.store.prepare("UPDATE guilds SET icon = ? WHERE id = ?").with(icon, mine->guild).run();
  return Outcome::reply(Value{{"icon", icon}});
}

Outcome changeName(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine || mine->title != Leader) return Outcome::refuse(Refusal::NotAnOfficer);
  const std::string name(trim(context.request["name"].text()));
  if (auto refused = checkGuildName(context, name)) return Outcome::refuse(*refused);
  Payout payout(context);
  if (!payout.delta().spendStone(context.config()["guild_change_name"].integer(), "guild")) {
    return Outcome::refuse(Refusal::NotEnoughStone);
  }
  context.store.prepare("UPDATE guilds SET guild_name = ? WHERE id = ?")
      .with(name, mine->guild)
      .run();
  log(context, mine->guild, LogKind::Renamed, name);
  Value reply{{"guild_name", name}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome getLog(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  auto st = context.store.prepare(
      "SELECT stamp, type, str FROM guild_logs WHERE guild_id = ? ORDER BY id DESC LIMIT 50");
  st.with(mine->guild);
  return Outcome::reply(
      Value{{"list", replyRows(st, {{"stamp"}, {"type"}, {"str", Column::Text}})}});
}

// The one guild boss: its health and the members' damage ranking.
Outcome getBossInfo(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine) return Outcome::refuse(Refusal::NotInAGuild);
  context.store.prepare("INSERT OR IGNORE INTO guild_boss (guild_id, hp) VALUES (?, ?)")
      .with(mine->guild, kBossHp)
      .run();
  auto boss = context.store.prepare("SELECT hp FROM guild_boss WHERE guild_id = ?");
  boss.with(mine->guild);
  boss.step();
  auto ranking = context.store.prepare(
      "SELECT r.char_name, r.level, r.head, r.frame, m.boss_damage FROM guild_members m "
      "JOIN roles r ON r.guid = m.guid WHERE m.guild_id = ? AND m.boss_damage > 0 "
      "ORDER BY m.boss_damage DESC");
  ranking.with(mine->guild);
  Value list =
      replyRows(ranking, {{"char_name", Column::Text}, {"level"}, {"head"}, {"frame"}, {"damage"}});
  for (size_t i = 0; i < list.size(); ++i) {
    list.mutableItems()[i].set("ladder", static_cast<int64_t>(i + 1));
  }
  return Outcome::reply(Value{
      {"boss",
       Value{{"bossId", 1}, {"guildId", mine->guild}, {"hp", boss.integer(0)}, {"maxHp", kBossHp}}},
      {"list", std::move(list)}});
}

// A fight with the guild boss, decided here: the role's first line-up against what health the
// boss has left; the damage counts towards the guild's ranking, a few fights a day.
Outcome bossFight(CommandContext& context) {
  const auto mine = membership(context, context.guid);
  if (!mine || mine->guild != context.request["guildId"].integer()) {
    return Outcome::refuse(Refusal::NotInAGuild);
  }
  auto times = context.store.prepare("SELECT boss_times FROM guild_members WHERE guid = ?");
  times.with(context.guid);
  times.step();
  if (times.integer(0) >= kBossFights) return Outcome::refuse(Refusal::BossFightsUsed);
  context.store.prepare("INSERT OR IGNORE INTO guild_boss (guild_id, hp) VALUES (?, ?)")
      .with(mine->guild, kBossHp)
      .run();
  auto boss = context.store.prepare("SELECT hp FROM guild_boss WHERE guild_id = ?");
  boss.with(mine->guild);
  boss.step();
  const int64_t hp = boss.integer(0);
  if (hp <= 0) return Outcome::refuse(Refusal::BossDown);
  CombatData combat(context);
  BattleRecord fight;
  fight.attacks.push_back(combat.playerLine(1));
  if (fight.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  BattleLineRecord line;
  BattleUnitRecord unit =
      StandardUnit::record(*context.content().heroes().hero(kBossUnit), kBossLevel, 1, 3);
  unit.attributes[1] = static_cast<double>(kBossHp);
  unit.initHp = static_cast<double>(hp);
  unit.extra = Value{{"hp", "ui"}};
  line.list.push_back(std::move(unit));
  fight.defences.push_back(std::move(line));
  auto decided = combat.decide(fight, BattleType::BossGuildBoss);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  const int64_t damage = std::min(hp, decided->defenderHpLost);
  context.store.prepare("UPDATE guild_boss SET hp = ? WHERE guild_id = ?")
      .with(hp - damage, mine->guild)
      .run();
  context.store
      .prepare(
          "UPDATE guild_members SET boss_times = boss_times + 1, boss_damage = boss_damage + ? "
          "WHERE guid = ?")
      .with(damage, context.guid)
      .run();
  Payout payout(context);
  payout.delta().addItem(kGuildCoin, 1 + damage / kDamagePerCoin);
  Value reply = std::move(decided->record);
  reply.set("damage", damage);
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Value guildNews(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT id, type, guild_name FROM guild_news WHERE guid = ? ORDER BY id LIMIT 1");
  st.with(context.guid);
  if (!st.step()) return Value();
  context.store.prepare("DELETE FROM guild_news WHERE id = ?").with(st.integer(0)).run();
  return Value{{"type", st.integer(1)}, {"guild_name", st.text(2)}};
}

void renewDonations(CommandContext& context, int64_t guid) {
  context.store.prepare("UPDATE guild_members SET talent_times = 0, boss_times = 0 WHERE guid = ?")
      .with(guid)
      .run();
}

}  // namespace

void addGuildCommands(RealmSetup& setup) {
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
  const struct {
    const char* name;
    CommandHandler handler;
  } commands[] = {{"guild.init", init},
                  {"guild.getInfo", getInfo},
                  {"guild.getList", getList},
                  {"guild.create", create},
                  {"guild.apply", apply},
                  {"guild.getApply", getApply},
                  {"guild.apply_manage", applyManage},
                  {"guild.kick", kick},
                  {"guild.titleUp", titleUp},
                  {"guild.titleDown", titleDown},
                  {"guild.modify", modify},
                  {"guild.setup", setupGuild},
                  {"guild.dismiss", dismiss},
                  {"guild.quit", quit},
                  {"guild.talent_up", talentUp},
                  {"guild.skillUp", skillUp},
                  {"guild.changeIcon", changeIcon},
                  {"guild.changeName", changeName},
                  {"guild.getLog", getLog},
                  {"guild.getBossInfo", getBossInfo},
                  {"guild.bossFight", bossFight}};
  for (const auto& command : commands) {
    setup.commands.add({command.name, Server::Realm, Access::SignedIn, command.handler});
  }
  setup.news.add("guild", guildNews);
  setup.resets.add("guild_donations", 0, renewDonations);
}

}  // namespace hm::realm
