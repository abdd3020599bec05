// Chat: lines of the world and of a guild under one index, the writer's name and guild taken
// from the realm's own records, and refusals that post nothing.
#include "realm/FamilyFixture.h"

namespace hm::realm::test {

namespace {

class ChatroomCommandsTest : public FamilyTest {
 protected:
  Value read(const Player& player, int64_t index) {
    return ok(player, "chatroom.read", {{"index", index}, {"channel", 1}});
  }
  Value heartbeatChat(const Player& player, int64_t index) {
    return retval(onRealm(player, "heartbeat.read", {{"chatroomIdx", index}}))["chatroom"];
  }
};

TEST_F(ChatroomCommandsTest, AQuietRealmHearsItsBotsAndEveryLineFollowsUnderOneIndex) {
  const Player amy = seasoned("amy", "晨风");
  const Value first = read(amy, 1);
  ASSERT_GE(first["retval"].size(), 1u);
  EXPECT_EQ(first["errorno"].integer(), 0);
  const int64_t index = first["index"].integer();

  ok(amy, "chatroom.write", {{"content", "  大家好  "}, {"channel", 1}});
  const Value next = read(amy, index);
  ASSERT_EQ(next["retval"].size(), 1u);
  EXPECT_EQ(next["retval"][0]["content"].text(), "大家好");
  EXPECT_EQ(next["retval"][0]["channel"].integer(), 1);
  EXPECT_EQ(next["index"].integer(), index + 1);

  // Nothing new: an empty list and no index, on the read and on the heartbeat alike.
  EXPECT_TRUE(read(amy, index + 1)["retval"].empty());
  EXPECT_FALSE(heartbeatChat(amy, index + 1).present());
  EXPECT_EQ(heartbeatChat(amy, index)["retval"][0]["content"].text(), "大家好");
}

TEST_F(ChatroomCommandsTest, TheWriterIsWhoTheRealmKnowsNotWhoTheRequestClaims) {
  const Player amy = seasoned("amy", "晨风");
  const int64_t index = read(amy, 1)["index"].integer();
  ok(amy, "chatroom.write",
     {{"content", "<b>你好</b> %s {1}"},
      {"channel", 1},
      {"name", "系统公告"},
      {"guild", 77},
      {"level", 99},
      {"head", 5}});
  const Value line = read(amy, index)["retval"][0];
  EXPECT_EQ(line["name"].text(), "晨风");
  EXPECT_EQ(line["guild"].integer(), 0);
  EXPECT_EQ(line["level"].integer(), roleNumber(amy, "level"));
  // The text is kept as written; what it holds is the reader's to show as plain text.
  EXPECT_EQ(line["content"].text(), "<b>你好</b> %s {1}");
}

TEST_F(ChatroomCommandsTest, GuildLinesReachOnlyTheGuildAndNeedAMembershipTheRealmKnows) {
  const Player leader = seasoned("lead", "团长");
  const int64_t guild =
      ok(leader, "guild.create", {{"guild_name", "炉边会"}, {"icon", 1}})["id"].integer();
  const Player stranger = seasoned("stranger", "路人");
  const int64_t index = read(leader, 1)["index"].integer();

  // A claimed guild id is no membership.
  refused(stranger, "chatroom.write", {{"content", "混进来"}, {"channel", 2}, {"guild", guild}},
          Refusal::NotInAGuild);
  ok(leader, "chatroom.write", {{"content", "集合"}, {"channel", 2}});
  ok(stranger, "chatroom.write", {{"content", "世界好"}, {"channel", 1}});

  const Value mine = read(leader, index)["retval"];
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0]["channel"].integer(), 2);
  EXPECT_EQ(mine[0]["guild"].integer(), guild);
  EXPECT_EQ(mine[1]["channel"].integer(), 1);
  const Value theirs = read(stranger, index)["retval"];
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_EQ(theirs[0]["content"].text(), "世界好");
}

TEST_F(ChatroomCommandsTest, EmptyLinesAndUnknownChannelsAreRefusedAndLongLinesCut) {
  const Player amy = seasoned("amy", "晨风");
  const int64_t index = read(amy, 1)["index"].integer();
  refused(amy, "chatroom.write", {{"content", "   "}, {"channel", 1}}, Refusal::ChatEmpty);
  refused(amy, "chatroom.write", {{"content", "嗨"}, {"channel", 3}}, Refusal::UnknownChannel);
  EXPECT_TRUE(read(amy, index)["retval"].empty());

  std::string longLine;
  for (int i = 0; i < 300; ++i) longLine += "长";
  ok(amy, "chatroom.write", {{"content", longLine}, {"channel", 1}});
  const std::string kept = read(amy, index)["retval"][0]["content"].text();
  EXPECT_EQ(kept.size(), 120u * std::string("长").size());
}

}  // namespace

}  // namespace hm::realm::test
