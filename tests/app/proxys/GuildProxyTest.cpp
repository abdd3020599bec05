// The guild service against the real realm: no guild loads as a success, a founded guild is
// read back with its members, a second founding is refused without a change, and leaving a
// bots' guild asks first.
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/social/GuildProxy.h"

namespace hm::test {
namespace {

class GuildProxyTest : public ServiceTest {};

TEST_F(GuildProxyTest, AFoundedGuildIsReadBackAndASecondFoundingIsRefused) {
  signInAndLoad();
  EXPECT_FALSE(app().sharedProxy<GuildProxy>().guild().has_value()) << "no guild yet";

  auto guild = service<GuildProxy>();
  auto created = record<GuildCreateSuccess>(*guild);
  auto info = record<GuildGetInfoSuccess>(*guild);
  const int64_t stone = role().getStone();
  guild->createGuild("炉边会", 2);
  answer();
  ASSERT_EQ(created->size(), 1u);
  EXPECT_EQ(role().getStone(), stone - 500);
  guild->getInfo();
  answer();
  ASSERT_EQ(info->size(), 1u);
  ASSERT_TRUE(info->last().guild.has_value());
  EXPECT_EQ(info->last().guild->guildName, "炉边会");
  EXPECT_EQ(info->last().guild->title, 1);
  ASSERT_EQ(guild->members().size(), 1u);
  EXPECT_EQ(guild->members()[0].player.id, role().getGUID());
  EXPECT_EQ(role().getGuild(), guild->guild()->id);

  guild->createGuild("第二会", 1);
  EXPECT_EQ(takeTip(), "你已经加入了一个军团");
  EXPECT_EQ(created->size(), 1u);
  EXPECT_EQ(role().getStone(), stone - 500);
  EXPECT_EQ(stored("stone"), stone - 500);
}

TEST_F(GuildProxyTest, LeavingAsksFirstAndOnlyTheConfirmationSends) {
  signInAndLoad();
  auto guild = service<GuildProxy>();
  auto left = record<GuildDismissSuccess>(*guild);
  guild->getList();
  answer();
  ASSERT_FALSE(guild->list().empty());
  guild->apply(guild->list().front().id);
  answer();
  guild->getInfo();
  answer();
  ASSERT_TRUE(guild->guild().has_value()) << "a bots' guild takes the player at once";

  guild->quit();
  step(2);
  ASSERT_NE(screen("AlertView"), nullptr);
  tap("btnClose");  // cancel
  answer();
  EXPECT_TRUE(left->empty());
  EXPECT_GT(role().getGuild(), 0);

  guild->quit();
  step(2);
  tap("btnOk");
  answer();
  EXPECT_EQ(left->size(), 1u);
  EXPECT_EQ(role().getGuild(), 0);
  EXPECT_EQ(stored("guild_id"), 0);
}

}  // namespace
}  // namespace hm::test
