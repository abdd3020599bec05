// The friend service against the real realm: the sign-in load fills the shared instance, a
// search finds players, an application to a bot makes a friend, and a refused removal
// leaves the list as it was.
#include "app/proxys/ServiceFixture.h"
#include "app/proxys/social/FriendProxy.h"

namespace hm::test {
namespace {

class FriendProxyTest : public ServiceTest {};

TEST_F(FriendProxyTest, AnApplicationToABotMakesAFriendAndARefusedRemovalNothing) {
  signInAndLoad();
  ASSERT_TRUE(app().sharedProxy<FriendProxy>().friends().has_value()) << "loaded at sign-in";

  auto friends = service<FriendProxy>();
  auto found = record<FriendSearchSuccess>(*friends);
  auto sent = record<FriendApplySendSuccess>(*friends);
  auto listed = record<FriendGetListSuccess>(*friends);
  auto removed = record<FriendDeleteSuccess>(*friends);
  friends->search();
  answer();
  ASSERT_EQ(found->size(), 1u);
  ASSERT_FALSE(found->last().list.empty());
  const PlayerSummary other = found->last().list.front();
  EXPECT_FALSE(other.charName.empty());

  friends->sendApply(other.id);
  answer();
  ASSERT_EQ(sent->size(), 1u);
  EXPECT_EQ(sent->last().dGuid, other.id);
  friends->getList();
  answer();
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_TRUE(friends->isFriend(other.id));

  friends->deleteFriend(other.id + 100000);
  EXPECT_EQ(takeTip(), "对方不是你的好友");
  EXPECT_TRUE(removed->empty());
  EXPECT_EQ(friends->friends()->size(), 1u);

  friends->deleteFriend(other.id);
  answer();
  EXPECT_EQ(removed->size(), 1u);
  EXPECT_FALSE(friends->isFriend(other.id));
}

}  // namespace
}  // namespace hm::test
