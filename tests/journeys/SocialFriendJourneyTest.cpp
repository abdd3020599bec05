// Friends against the real local realm: a search lists the realm's bots, an application to
// one is accepted at once, the new friend is on the friend tab; bots that asked to be friends
// wait on the applications tab, and one accepted joins the friend tab at once; a friendly
// fight decided by the realm replays in the battle scene and lands the player in the hub. The
// friends screen is reached from the chat.
#include <gtest/gtest.h>

#include "app/battle/BattleSceneFixture.h"
#include "app/frame/AppBase.h"
#include "app/views/social/FriendView.h"

namespace hm::test {
namespace {

class SocialFriendJourney : public BattleScene {};

TEST_F(SocialFriendJourney, BefriendABotAndSparWithIt) {
  stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  settle();
  tap("btn_chatroom");
  stepUntil([this] { return screen("ChatroomView") != nullptr; }, 60, "the chat");
  tap("btnFriend");
  stepUntil([this] { return screen("FriendView") != nullptr; }, 60, "the friends");
  auto* friends = dynamic_cast<FriendView*>(screen("FriendView"));
  ASSERT_NE(friends, nullptr);
  settle();
  EXPECT_EQ(friends->tab(), FriendView::Tab::Friends);
  EXPECT_EQ(friends->shownRows(), 0u);

  tap("btnChannel3");
  settle();
  ASSERT_GT(friends->shownRows(), 0u) << "the realm's bots are found";
  EXPECT_EQ(textOf("lblLevel").rfind("等级：", 0), 0u) << "the level in the tables' wording";
  tapInRow(0, "btnBattle");  // "申请好友"
  settle();
  EXPECT_EQ(stored("SELECT COUNT(*) FROM friends WHERE guid = ?"), 1);

  // The screen's lists load once; the bot took the application at once, so the friend shows
  // on the next opening.
  friends->close();
  step(2);
  friends = dynamic_cast<FriendView*>(app().showModal("FriendView"));
  settle();
  ASSERT_EQ(friends->shownRows(), 1u);

  // Two other bots asked to be friends; the one accepted joins the friend tab at once.
  tap("btnChannel2");
  settle();
  ASSERT_EQ(friends->shownRows(), 2u);
  tapInRow(0, "btnAgree");
  settle();
  EXPECT_EQ(friends->shownRows(), 1u);
  EXPECT_EQ(stored("SELECT COUNT(*) FROM friends WHERE guid = ?"), 2);
  tap("btnChannel1");
  settle();
  ASSERT_EQ(friends->shownRows(), 2u);
  tapInRow(1, "btnBattle");  // "切磋"
  stepUntil([this] { return battle() != nullptr; }, 120, "the friendly fight");
  waitForLoading();
  fightToTheEnd(6000);
  stepUntil([this] { return screen("mainView") != nullptr || showing("btnClose"); }, 600,
            "the result");
  for (const char* leave : {"btnClose", "btnGoOn", "btnOk"}) {
    if (screen("mainView")) break;
    if (showing(leave)) tap(leave);
    step(5);
  }
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub after the fight");
  EXPECT_EQ(screen("FriendView"), nullptr) << "the friends screen is not reopened";
}

}  // namespace
}  // namespace hm::test
