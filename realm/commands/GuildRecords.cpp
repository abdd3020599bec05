/*
 * Reads and writes the guild tables for one request, through the store of its context. A
 * membership is a row in `guild_members` with a copy of the guild's id on the role, and joining
 * and leaving change both together. Talent levels are kept as text and pass through one parser
 * before they are used as numbers. The guild list and the bot applications first see to it that
 * the bot guilds exist, while the member and application lists first refresh the powers they show.
 */
#include "realm/commands/GuildRecords.h"

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/RealmTexts.h"
#include "realm/ReplyRows.h"
#include "realm/Roles.h"
#include "realm/commands/Bots.h"
#include "realm/commands/LineUpPower.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int kBotGuilds = 3;
constexpr int64_t kBotApplicants = 2;
// Stored beside the worded notice, so that each reader can be given the text in their own
// language.
constexpr const char* kBotNotice = "GUILD_BOT_NOTICE";

int64_t title(GuildTitle t) {
  return static_cast<int64_t>(t);
}

}  // namespace

std::optional<GuildMembership> GuildRecords::membership(int64_t guid) {
  auto st = context_.store.prepare("SELECT guild_id, title FROM guild_members WHERE guid = ?");
  st.with(guid);
  if (!st.step()) return std::nullopt;
  return GuildMembership{st.integer(0), st.integer(1)};
}

std::string GuildRecords::name(int64_t guild) {
  auto st = context_.store.prepare("SELECT guild_name FROM guilds WHERE id = ?");
  st.with(guild);
  return st.step() ? st.text(0) : std::string();
}

// The kind is stored as its number, so renumbering `GuildLogKind` would change the meaning of
// entries already saved.
void GuildRecords::log(int64_t guild, GuildLogKind kind, const std::string& text) {
  context_.store.prepare("INSERT INTO guild_logs (guild_id, stamp, type, str) VALUES (?, ?, ?, ?)")
      .with(guild, context_.now(), static_cast<int>(kind), text)
      .run();
}

void GuildRecords::tell(int64_t guid, GuildNews news, const std::string& guild) {
  context_.store.prepare("INSERT INTO guild_news (guid, type, guild_name) VALUES (?, ?, ?)")
      .with(guid, static_cast<int>(news), guild)
      .run();
}

// Neither the member cap nor an existing membership is checked here; that is up to the caller, as
// the bot code below does with `membership`.
void GuildRecords::enlist(int64_t guild, int64_t guid, GuildTitle t) {
  context_.store
      .prepare("INSERT INTO guild_members (guid, guild_id, title, lastlogin) VALUES (?, ?, ?, ?)")
      .with(guid, guild, title(t), context_.now())
      .run();
  context_.store.prepare("DELETE FROM guild_applies WHERE guid = ?").with(guid).run();
  // The role keeps its own copy of the guild id, which must change with the membership row;
  // `leave` sets it back to 0.
  Roles(context_.store).setNumber(guid, "guild_id", guild);
}

// Only the role's side is undone: the guild's row stays, even when its last member goes.
void GuildRecords::leave(int64_t guid) {
  context_.store.prepare("DELETE FROM guild_members WHERE guid = ?").with(guid).run();
  Roles(context_.store).setNumber(guid, "guild_id", 0);
}

int64_t GuildRecords::memberCount(int64_t guild) {
  auto st = context_.store.prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?");
  st.with(guild);
  return st.step() ? st.integer(0) : 0;
}

// Short text is filled with zeros and longer text cut, so "10 3" gives 10, 3, 0, 0, 0. Callers can
// therefore index talents 0 to 4 without asking for the size.
std::vector<int64_t> GuildRecords::levels(const std::string& text) {
  std::vector<int64_t> out = splitIntegers(text);
  out.resize(kTalents, 0);
  return out;
}

int64_t GuildRecords::memberCap(int64_t guild) {
  auto st = context_.store.prepare("SELECT talent FROM guilds WHERE id = ?");
  st.with(guild);
  // An unknown guild counts as level 0 of the first talent.
  const int64_t level = st.step() ? levels(st.text(0))[0] : 0;
  return context_.content().tables().guild().memberCap(static_cast<int>(level));
}

int64_t GuildRecords::donationsToday() {
  auto st = context_.store.prepare("SELECT talent_times FROM guild_members WHERE guid = ?");
  st.with(context_.guid);
  return st.step() ? st.integer(0) : 0;
}

// ---- The records the client reads ----

Value GuildRecords::record() {
  auto st = context_.store.prepare(
      "SELECT g.id, g.guild_name, g.icon, m.title, g.talent, g.talent_exp, m.talent_times, "
      "  m.boss_times, g.notice1, g.notice2, g.req_level, g.notice_key "
      "FROM guild_members m JOIN guilds g ON g.id = m.guild_id WHERE m.guid = ?");
  st.with(context_.guid);
  if (!st.step()) return Value();
  // The fields are matched to the selected columns by position, so both lists must change
  // together. The twelfth column, `notice_key`, is left out of the reply and only read by index
  // below.
  Value out = replyRow(st, {{"id"},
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
  wordNotice(st.text(11), out);
  out.set("number", memberCount(out["id"].integer()));
  return out;
}

Value GuildRecords::members(int64_t guild) {
  // This must run before the query, which reads `r.power` from the roles; otherwise the list would
  // show the old values.
  LineUpPower(context_).refreshEach("SELECT guid FROM guild_members WHERE guild_id = ?", guild);
  auto st = context_.store.prepare(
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

Value GuildRecords::applications(int64_t guild) {
  // Powers are refreshed first here as well. The `id` in these rows is the application's, not the
  // applicant's guid.
  LineUpPower(context_).refreshEach("SELECT guid FROM guild_applies WHERE guild_id = ?", guild);
  auto st = context_.store.prepare(
      "SELECT a.id, r.char_name, r.level, r.power, r.head, r.frame FROM guild_applies a "
      "JOIN roles r ON r.guid = a.guid WHERE a.guild_id = ? ORDER BY a.id");
  st.with(guild);
  return replyRows(
      st, {{"id"}, {"char_name", Column::Text}, {"level"}, {"power"}, {"head"}, {"frame"}});
}

// A few guilds of bots, so that a newcomer has guilds to join.
void GuildRecords::ensureBotGuilds() {
  const std::vector<int64_t> bots = Bots(context_).ensure();
  static const char* const kNames[kBotGuilds] = {"银月骑士团", "炉火守望", "风语者"};
  for (int g = 0; g < kBotGuilds; ++g) {
    // Leaders come from the end of the bot list: of 20 bots, indices 19, 18 and 17. The list must
    // hold at least `kBotGuilds` bots, or the unsigned index wraps around.
    const int64_t leader = bots[bots.size() - 1 - static_cast<size_t>(g)];
    // A leader who already has a guild marks this one as done, so later calls skip it, members
    // included.
    if (membership(leader)) continue;
    context_.store
        .prepare(
            "INSERT OR IGNORE INTO guilds (realm_id, guild_name, icon, notice1, notice_key, "
            "created) "
            "VALUES (?, ?, ?, ?, ?, ?)")
        .with(context_.realm->id, kNames[g], g + 1,
              context_.content().texts(kDefaultLocale).text(kBotNotice), kBotNotice, context_.now())
        .run();
    // The id is looked up by name because the insert may have been ignored, and then there is no
    // new row to take it from.
    auto st = context_.store.prepare("SELECT id FROM guilds WHERE realm_id = ? AND guild_name = ?");
    st.with(context_.realm->id, kNames[g]);
    st.step();
    const int64_t guild = st.integer(0);
    enlist(guild, leader, GuildTitle::Leader);
    // Members are dealt out in steps of three, stopping short of the leaders and of three more
    // bots. With 20 bots, guild 0 gets 0, 3, 6, 9 and 12, guild 1 gets 1, 4, 7, 10 and 13, guild 2
    // gets 2, 5, 8 and 11; 14 to 16 stay free to apply elsewhere.
    for (size_t b = static_cast<size_t>(g); b + kBotGuilds < bots.size() - kBotGuilds;
         b += kBotGuilds) {
      if (!membership(bots[b])) enlist(guild, bots[b], GuildTitle::Member);
    }
  }
}

void GuildRecords::botsApply(int64_t guild) {
  // The bot guilds are filled first, so that a bot meant for one of them isn't taken for a free
  // applicant.
  ensureBotGuilds();
  int64_t applied = 0;
  for (int64_t bot : Bots(context_).ensure()) {
    if (applied == kBotApplicants) break;
    if (membership(bot)) continue;
    context_.store
        .prepare("INSERT OR IGNORE INTO guild_applies (guild_id, guid, stamp) VALUES (?, ?, ?)")
        .with(guild, bot, context_.now())
        .run();
    // A bot counts even when its application was already there and the insert was ignored, so a
    // repeated call doesn't draw in further bots.
    ++applied;
  }
}

bool GuildRecords::ledByBot(int64_t guild) {
  auto st =
      context_.store.prepare("SELECT guid FROM guild_members WHERE guild_id = ? AND title = 1");
  st.with(guild);
  // The 1 in the query is `GuildTitle::Leader`. A guild without a leader gives false.
  return st.step() && Bots(context_).isBot(st.integer(0));
}

Value GuildRecords::list(const std::string& name) {
  ensureBotGuilds();
  // `instr` compares the name as plain text, so `%` and `_` in a search are ordinary characters,
  // unlike with LIKE.
  auto st = context_.store.prepare(
      "SELECT g.id, g.guild_name, g.icon, g.notice1, "
      "  (SELECT r.char_name FROM guild_members m JOIN roles r ON r.guid = m.guid "
      "   WHERE m.guild_id = g.id AND m.title = 1), "
      "  (SELECT COUNT(*) FROM guild_members m WHERE m.guild_id = g.id), g.talent, g.notice_key "
      "FROM guilds g WHERE g.realm_id = ? AND instr(g.guild_name, ?) > 0 ORDER BY g.id");
  st.with(context_.realm->id, name);
  Value rows = Value::list();
  while (st.step()) {
    Value row = replyRow(st, {{"id"},
                              {"guild_name", Column::Text},
                              {"icon"},
                              {"notice1", Column::Text},
                              {"chairman_name", Column::Text},
                              {"number"},
                              {"talent", Column::Text}});
    // Column 7 is `notice_key`; it has to be read before the next step moves the statement on.
    wordNotice(st.text(7), row);
    rows.push(std::move(row));
  }
  return rows;
}

// A notice the realm wrote reads in the caller's language.
void GuildRecords::wordNotice(const std::string& key, Value& row) {
  // A key wins over the stored notice, so a player's own words show only while the guild's key is
  // empty.
  if (!key.empty()) row.set("notice1", context_.texts().text(key));
}

}  // namespace hm::realm
