// The social services against the real realm: chat lines by channel under one index, the
// guild id forgotten when the realm says the player has no guild, a robbery's losses that
// never leave a debt, and the invitation code asked for only once.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/social/AssociationProxy.h"
#include "app/proxys/social/ChatroomProxy.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/proxys/social/InviteProxy.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

class SocialServicesTest : public ServiceTest {};

TEST_F(SocialServicesTest, ChatKeepsLinesByChannelAndAnEmptyReadChangesNothing) {
  signInAndLoad();
  auto& chat = app().sharedProxy<ChatroomProxy>();
  auto read = record<ChatroomReadSuccess>(chat);
  chat.read2(Value{{"retval", Value::list()}, {"index", 40}});
  chat.read2(Value::record());
  EXPECT_TRUE(read->empty());
  EXPECT_EQ(chat.getIndex(), 1);

  // Lines without an index leave the index as it was.
  chat.read2(
      Value{{"retval", Value::list({Value{{"channel", 2}, {"name", "甲"}, {"content", "a"}},
                                    Value{{"channel", 1}, {"name", "乙"}, {"content", "b"}}})}});
  EXPECT_EQ(chat.getIndex(), 1);
  EXPECT_EQ(chat.getList(1).size(), 1u);
  EXPECT_EQ(chat.getList(2).size(), 1u);
  EXPECT_TRUE(chat.getList(3).empty());

  // A written line comes back with the read that follows, in the realm's name for the writer.
  auto said = record<ChatroomSaySuccess>(chat);
  chat.say(nullptr, "你好，世界", 1);
  answer();
  ASSERT_EQ(said->size(), 1u);
  const Value& world = chat.getList(1);
  ASSERT_GE(world.size(), 2u);
  EXPECT_EQ(world[world.size() - 1]["content"].text(), "你好，世界");
  EXPECT_EQ(world[world.size() - 1]["name"].text(), role().getCharName());
  EXPECT_GT(chat.getIndex(), 1);

  // A guild line without a guild is the realm's to refuse; nothing is stored.
  const size_t guildLines = chat.getList(2).size();
  chat.say(nullptr, "混进来", 2);
  answer();
  EXPECT_EQ(takeTip(), "你还没有加入军团");
  EXPECT_EQ(chat.getList(2).size(), guildLines);
}

TEST_F(SocialServicesTest, AnExpelledPlayerForgetsTheGuildId) {
  signInAndLoad();
  auto guild = service<GuildProxy>();
  // The client still believes in a guild the realm no longer lists it in.
  role().mutableRecord().set("guild_id", 77);
  guild->getInfo();
  answer();
  EXPECT_FALSE(guild->guild().has_value());
  EXPECT_EQ(role().getGuild(), 0);
}

TEST_F(SocialServicesTest, ARobberyNeverTakesMoreThanIsHeld) {
  signInAndLoad();
  auto& society = app().sharedProxy<AssociationProxy>();
  const int64_t potions = role().itemAmount(1001);
  ASSERT_GT(potions, 0);
  society.writeLog(Value{{"code", "x2"}, {"d_loot", "1001 " + std::to_string(potions + 50)}});
  EXPECT_EQ(role().itemAmount(1001), 0);
}

TEST_F(SocialServicesTest, TheInvitationCodeIsAskedForOnceAndKept) {
  signInAndLoad();
  auto invite = service<InviteProxy>();
  auto got = record<InviteGetSuccess>(*invite);
  invite->get();
  answer();
  ASSERT_EQ(got->size(), 1u);
  const std::string code = invite->code();
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(storedCount("SELECT COUNT(*) FROM roles WHERE invite_code != '' AND guid = ?"), 1);

  // A wrong code is refused with the realm's message, and pays nothing.
  auto bound = record<InviteBindingSuccess>(*invite);
  const int64_t stone = role().getStone();
  invite->binding(code);
  answer();
  EXPECT_EQ(takeTip(), "不能绑定自己的邀请码");
  EXPECT_TRUE(bound->empty());
  EXPECT_EQ(role().getStone(), stone);
}

}  // namespace
}  // namespace hm::test
