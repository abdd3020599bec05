// The chat family: lines written to the world channel of a realm or to a guild's channel,
// and reading every line since an index. One index counts the lines of both channels from 1,
// so a reader asks once for the world and its own guild. Who wrote a line, in which guild,
// with what portrait and level, is taken from the realm's own records, never from the
// request. A realm whose chat is still silent hears a few greetings from its bots, so that a
// lone player does not open an empty room.
#include <string>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/PlainText.h"
#include "realm/RealmTexts.h"
#include "realm/Roles.h"
#include "realm/commands/Bots.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

enum class Channel : int64_t { World = 1, Guild = 2 };

// Longer lines are cut, in whole characters.
constexpr size_t kLineLength = 120;
// The most lines one read returns: a reader far behind gets the latest ones.
constexpr int64_t kReadLimit = 50;

// Keys of the realm's texts: a greeting is kept by its key and read in each reader's language.
constexpr const char* kBotGreetings[] = {"CHAT_GREETING_1", "CHAT_GREETING_2", "CHAT_GREETING_3"};

int64_t realmOf(const CommandContext& context) {
  return context.realm ? context.realm->id : 1;
}

// The guild the role belongs to by the guild's own member list; 0 without one.
int64_t guildOf(CommandContext& context, int64_t guid) {
  auto st = context.store.prepare("SELECT guild_id FROM guild_members WHERE guid = ?");
  st.with(guid);
  return st.step() ? st.integer(0) : 0;
}

// `textKey` names a line of the realm's texts, for the lines the realm writes itself; a
// player's own line has none.
void post(CommandContext& context, int64_t guid, Channel channel, int64_t guild,
          const std::string& content, const std::string& textKey = {}) {
  Roles roles(context.store);
  context.store
      .prepare(
          "INSERT INTO chat_lines (realm_id, channel, guild_id, guid, name, content, head, frame,"
          " level, stamp, text_key) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .with(realmOf(context), static_cast<int64_t>(channel), guild, guid,
            roles.text(guid, "char_name"), content, roles.number(guid, "head"),
            roles.number(guid, "frame"), roles.number(guid, "level"), context.now(), textKey)
      .run();
}

void greetIfSilent(CommandContext& context) {
  auto st = context.store.prepare("SELECT 1 FROM chat_lines WHERE realm_id = ? LIMIT 1");
  st.with(realmOf(context));
  if (st.step()) return;
  const std::vector<int64_t> bots = Bots(context).ensure();
  size_t next = 0;
  const RealmTexts& texts = context.content().texts(kDefaultLocale);
  for (const char* greeting : kBotGreetings) {
    post(context, bots[next++ % bots.size()], Channel::World, 0, texts.text(greeting), greeting);
  }
}

// The lines of the world and of the role's guild from `index` on, oldest first, and the index
// that follows the last of them; Absent when there is nothing new.
Value linesSince(CommandContext& context, int64_t index) {
  greetIfSilent(context);
  const int64_t guild = guildOf(context, context.guid);
  auto st = context.store.prepare(
      "SELECT id, channel, name, content, guild_id, head, frame, level, text_key FROM ("
      "  SELECT * FROM chat_lines WHERE realm_id = ? AND id >= ?"
      "   AND (channel = 1 OR (channel = 2 AND guild_id = ? AND guild_id != 0))"
      "  ORDER BY id DESC LIMIT ?) ORDER BY id");
  st.with(realmOf(context), std::max<int64_t>(index, 1), guild, kReadLimit);
  const RealmTexts& texts = context.texts();
  Value lines = Value::list();
  int64_t last = 0;
  while (st.step()) {
    last = st.integer(0);
    lines.push(Value{{"channel", st.integer(1)},
                     {"name", st.text(2)},
                     {"content", st.text(8).empty() ? st.text(3) : texts.text(st.text(8))},
                     {"guild", st.integer(4)},
                     {"head", st.integer(5)},
                     {"frame", st.integer(6)},
                     {"level", st.integer(7)}});
  }
  if (lines.empty()) return Value();
  return Value{{"retval", lines}, {"index", last + 1}};
}

Outcome write(CommandContext& context) {
  // Control characters and direction marks would reach every reader's screen as they are.
  const std::string content =
      utf8Prefix(trim(plainText(context.request["content"].text())), kLineLength);
  if (content.empty()) return Outcome::refuse(Refusal::ChatEmpty);
  const int64_t asked = context.request["channel"].integer(1);
  if (asked != static_cast<int64_t>(Channel::World) &&
      asked != static_cast<int64_t>(Channel::Guild))
    return Outcome::refuse(Refusal::UnknownChannel);
  const auto channel = static_cast<Channel>(asked);
  const int64_t guild = guildOf(context, context.guid);
  if (channel == Channel::Guild && guild == 0) return Outcome::refuse(Refusal::NotInAGuild);
  greetIfSilent(context);
  post(context, context.guid, channel, channel == Channel::Guild ? guild : 0, content);
  return Outcome::reply();
}

Outcome read(CommandContext& context) {
  Value part = linesSince(context, context.request["index"].integer(1));
  if (!part.present()) part = Value{{"retval", Value::list()}};
  part.set("errorno", 0);
  return Outcome::reply(std::move(part));
}

Value news(CommandContext& context) {
  return linesSince(context, context.request["chatroomIdx"].integer(1));
}

}  // namespace

void addChatroomCommands(RealmSetup& setup) {
  setup.schema.push_back({"chat_lines_1",
                          "CREATE TABLE chat_lines ("
                          "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
                          "  realm_id INTEGER NOT NULL, channel INTEGER NOT NULL,"
                          "  guild_id INTEGER NOT NULL DEFAULT 0,"
                          "  guid INTEGER NOT NULL, name TEXT NOT NULL, content TEXT NOT NULL,"
                          "  head INTEGER NOT NULL, frame INTEGER NOT NULL,"
                          "  level INTEGER NOT NULL, stamp INTEGER NOT NULL);"
                          "CREATE INDEX chat_lines_by_realm ON chat_lines (realm_id, id);"});
  // Greetings a saved realm already heard get their keys too.
  setup.schema.push_back({"chat_line_keys_1",
                          "ALTER TABLE chat_lines ADD COLUMN text_key TEXT NOT NULL DEFAULT '';"
                          "UPDATE chat_lines SET text_key = 'CHAT_GREETING_1' WHERE content = "
                          "'有人组队去打地图首领吗？';"
                          "UPDATE chat_lines SET text_key = 'CHAT_GREETING_2' "
                          "  WHERE content = '新来的朋友欢迎加入我们的军团！';"
                          "UPDATE chat_lines SET text_key = 'CHAT_GREETING_3' "
                          "  WHERE content = '今天的抢夺次数用完了，明天再战。';"});
  setup.commands.addSignedIn({
      {"chatroom.write", write},
      {"chatroom.read", read},
  });
  setup.news.add("chatroom", news);
}

}  // namespace hm::realm
