// What the realm writes for players to read (letters, its bots' greetings in chat, the notices
// of its bot guilds) reads in the reader's own language, whatever language the command that
// wrote it spoke; what players write themselves, their names among it, stays as they wrote it.
#include "realm/FamilyFixture.h"
#include "realm/RealmTexts.h"
#include "realm/commands/GuildRecords.h"
#include "realm/commands/Mailbox.h"

namespace hm::realm::test {

namespace {

constexpr const char* kSimplified = "zh_CN";
constexpr const char* kTraditional = "zh_TW";

class ReaderLanguageTest : public FamilyTest {
 protected:
  Value in(const char* locale, Value request = Value::record()) {
    request.set("locale", locale);
    return request;
  }
  // The traditional copy must be the simplified one converted, and must differ from it.
  void expectConverted(const std::string& simplified, const std::string& traditional) {
    const auto converted = toTraditionalChinese(simplified);
    ASSERT_TRUE(converted) << converted.error();
    EXPECT_EQ(traditional, *converted);
    EXPECT_NE(traditional, simplified);
  }
};

TEST_F(ReaderLanguageTest, ALetterReadsInTheReadersLanguageAndKeepsTheNamesInIt) {
  const Player player = newRole();
  realm().transact([&](CommandContext& context) {
    postLetter(context, player.guid,
               {.title = "INVITE_REWARD_TITLE",
                .text = "INVITE_REWARD_TEXT",
                .sender = "INVITE_SENDER",
                .args = {Value("飞龙")}});
    postLetter(context, player.guid,
               {.title = "ARENA_SEASON_TITLE",
                .text = "ARENA_SEASON_TEXT",
                .sender = "ARENA_SENDER",
                .args = {Value{{"key", "ARENA_TIER_3"}}, Value(12)},
                .reward = "3 2 50"});
  });
  const Value cn = ok(player, "mail.getList", in(kSimplified))["list"];
  const Value tw = ok(player, "mail.getList", in(kTraditional))["list"];
  ASSERT_EQ(cn.size(), 2u);
  ASSERT_EQ(tw.size(), 2u);
  for (size_t i = 0; i < cn.size(); ++i) {
    SCOPED_TRACE(i);
    expectConverted(cn[i]["title"].text(), tw[i]["title"].text());
    EXPECT_EQ(tw[i]["id"].integer(), cn[i]["id"].integer());
  }
  // The newest first: the arena's letter names the tier in the reader's words and the place.
  expectConverted(cn[0]["content"].text(), tw[0]["content"].text());
  EXPECT_NE(cn[0]["content"].text().find("12"), std::string::npos);
  EXPECT_EQ(tw[0]["reward"].text(), "3 2 50");
  // The inviter's name is a player's: the same in both, and the words after it converted.
  const std::string name = "飞龙";
  ASSERT_EQ(cn[1]["content"].text().rfind(name, 0), 0u);
  ASSERT_EQ(tw[1]["content"].text().rfind(name, 0), 0u);
  expectConverted(cn[1]["content"].text().substr(name.size()),
                  tw[1]["content"].text().substr(name.size()));
}

TEST_F(ReaderLanguageTest, TheBotsGreetingsReadInTheReadersLanguageAndAPlayersLineAsWritten) {
  const Player player = seasoned("amy", "晨风");
  // The first read comes from a traditional client: the greetings it makes are kept by key.
  const Value tw = ok(player, "chatroom.read", in(kTraditional, {{"index", 1}, {"channel", 1}}));
  ok(player, "chatroom.write", {{"content", "这里说的话"}, {"channel", 1}});
  const Value cn = ok(player, "chatroom.read", in(kSimplified, {{"index", 1}, {"channel", 1}}));
  const Value again = ok(player, "chatroom.read", in(kTraditional, {{"index", 1}, {"channel", 1}}));
  ASSERT_GE(tw["retval"].size(), 1u);
  ASSERT_EQ(cn["retval"].size(), tw["retval"].size() + 1);
  ASSERT_EQ(again["retval"].size(), cn["retval"].size());
  for (size_t i = 0; i < tw["retval"].size(); ++i) {
    SCOPED_TRACE(i);
    expectConverted(cn["retval"][i]["content"].text(), tw["retval"][i]["content"].text());
  }
  EXPECT_EQ(again["retval"][tw["retval"].size()]["content"].text(), "这里说的话");
}

TEST_F(ReaderLanguageTest, ABotGuildsNoticeReadsInTheReadersLanguageUntilAnOfficerWritesOne) {
  const Player player = seasoned("amy", "晨风", 30);
  const Value tw = ok(player, "guild.getList", in(kTraditional, {{"guild_name", ""}}))["list"];
  const Value cn = ok(player, "guild.getList", in(kSimplified, {{"guild_name", ""}}))["list"];
  ASSERT_FALSE(tw.empty());
  ASSERT_EQ(cn.size(), tw.size());
  expectConverted(cn[0]["notice1"].text(), tw[0]["notice1"].text());

  // A member of the guild reads the same in its own record.
  realm().transact([&](CommandContext& context) {
    CommandContext as = context;
    as.guid = player.guid;
    GuildRecords(as).enlist(cn[0]["id"].integer(), player.guid, GuildTitle::Deputy);
  });
  const Value mine = ok(player, "guild.getInfo", in(kTraditional));
  EXPECT_EQ(mine["info"]["notice1"].text(), tw[0]["notice1"].text());

  // Written by an officer, the notice is the officer's words in every language.
  ok(player, "guild.modify", in(kTraditional, {{"notice1", "今晚一起打首领"}, {"notice2", ""}}));
  const Value after = ok(player, "guild.getList", in(kTraditional, {{"guild_name", ""}}))["list"];
  EXPECT_EQ(after[0]["notice1"].text(), "今晚一起打首领");
}

}  // namespace

}  // namespace hm::realm::test
