// Two players on one local realm, one game client signing in as each in turn: the first
// founds a guild, the second applies and is accepted, they chat in the guild channel, and the
// member's attempt at an officer's command is refused by the realm, which trusts only its own
// records of who holds which title.
#include <gtest/gtest.h>

#include "SocialJourney.h"

#include <algorithm>

#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildApplyListView.h"
#include "app/views/guild/GuildDetailView.h"
#include "app/views/social/ChatroomView.h"
#include "engine/ui/TextField.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/RealmSaves.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

class SocialGuildJourney : public SocialJourney {
 protected:
  // Signs in as an account that exists, as a returning player does.
  void signInAs(const std::string& username) {
    start();
    stepUntil([this] { return showing("btnLogin"); }, 300, "the sign-in screen");
    // The field remembers the last name; the player clears it first.
    for (const char* field : {"tfName", "tfPassword"}) {
      if (auto* input = dynamic_cast<TextField*>(find(field))) input->setText({});
    }
    type("tfName", username);
    type("tfPassword", "secret");
    tap("btnLogin");
    // The notice board shows once a day.
    stepUntil([this] { return showing("svText") || showing("btnEnter"); }, 300, "the notices");
    if (showing("svText")) tap("btnClose");
    stepUntil([this] { return showing("btnEnter"); }, 300, "the realm screen");
    tap("btnEnter");
    waitForHub();
  }
  void signOut() {
    while (ViewBase* open = topDialog()) {
      open->close();
      step(2);
    }
    tap("userInfoPanel");
    stepUntil([this] { return showing("btnQuit"); }, 60, "the settings");
    tap("btnQuit");
    stepUntil([this] { return showing("btnLogin"); }, 300, "the sign-in screen");
  }
  ViewBase* topDialog() const {
    for (const char* name : {"AlertView", "ChatroomView", "GuildApplyListView", "GuildManageView",
                             "GuildDetailView", "GuildView"}) {
      if (ViewBase* open = screen(name)) return open;
    }
    return nullptr;
  }
  void rename(int64_t guid, const std::string& name) {
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("UPDATE roles SET char_name = ? WHERE guid = ?").with(name, guid).run();
    });
  }
  void chatInGuild(const std::string& line) {
    tap("btn_chatroom");
    stepUntil([this] { return screen("ChatroomView") != nullptr; }, 60, "the chat");
    tap("btnChannel2");
    auto* chat = dynamic_cast<ChatroomView*>(screen("ChatroomView"));
    ASSERT_EQ(chat->channel(), 2);
    type("tf_text", line);
    tap("btn_send");
    settle();
  }
};

TEST_F(SocialGuildJourney, TwoPlayersFoundJoinAndChatAndTheMemberIsRefusedAnOfficersCommand) {
  // The founder: the lobby's founding tab, a name, the price in diamonds, the home screen.
  signInToHub(Save::veteran("founder"));
  const int64_t founder = role().getGUID();
  const int64_t stone = role().getStone();
  openGuildHall();
  stepUntil([this] { return showing("btnPage2"); }, 120, "the guild lobby");
  tap("btnPage2");
  tap("btnCreate");
  dismissTip();  // no name yet: nothing is sent
  EXPECT_EQ(role().getStone(), stone);
  type("tfName", "炉边会");
  tap("btnCreate");
  stepUntil([this] { return guildHome() != nullptr; }, 300, "the guild home screen");
  settle();
  EXPECT_EQ(role().getStone(), stone - 500);
  EXPECT_EQ(guildHome()->tab(), 2);
  const int64_t guild = guildHome()->proxy().guild()->id;
  EXPECT_EQ(realmNumber("SELECT title FROM guild_members WHERE guid = ?", founder), 1);
  signOut();
  rename(founder, "炉边团长");

  // The joiner finds the guild by name and applies.
  realm::RealmSaves::veteran(realm(), "joiner");
  signInAs("joiner");
  const int64_t joiner = role().getGUID();
  // The client still knows the old name; the realm's record is what others see.
  rename(joiner, "北辰");
  openGuildHall();
  stepUntil([this] { return showing("btnSearch"); }, 120, "the guild lobby");
  type("lblInput", "炉边会");
  tap("btnSearch");
  settle();
  tapInRow(0, "btnApplay");
  dismissTip();
  EXPECT_EQ(realmNumber("SELECT COUNT(*) FROM guild_applies WHERE guid = ?", joiner), 1);
  signOut();

  // The founder sees the badge, opens the applications and agrees.
  signInAs("founder");
  openGuildHall();
  stepUntil([this] { return guildHome() != nullptr; }, 300, "the guild home screen");
  settle();
  ASSERT_NE(find("btnManage"), nullptr);
  EXPECT_NE(find("btnManage")->child("imgBadge"), nullptr);
  tap("btnManage");
  stepUntil([this] { return showing("btnApplyList"); }, 60, "the officer menu");
  tap("btnApplyList");
  stepUntil([this] { return screen("GuildApplyListView") != nullptr; }, 120, "the applications");
  settle();
  auto* applications = dynamic_cast<GuildApplyListView*>(screen("GuildApplyListView"));
  // The joiner, and the two bots that applied when the guild was founded.
  const auto& shown = applications->shownApplications();
  ASSERT_EQ(shown.size(), 3u);
  const auto joinerRow = std::find_if(
      shown.begin(), shown.end(), [](const PlayerSummary& row) { return row.charName == "北辰"; });
  ASSERT_NE(joinerRow, shown.end());
  tapInRow(static_cast<size_t>(joinerRow - shown.begin()), "btnAgree");
  settle();
  EXPECT_EQ(applications->shownApplications().size(), 2u);
  EXPECT_FALSE(showing("lblNullApplyList"));
  EXPECT_EQ(realmNumber("SELECT guild_id FROM guild_members WHERE guid = ?", joiner), guild);
  EXPECT_EQ(realmNumber("SELECT title FROM guild_members WHERE guid = ?", joiner), 4);
  screen("GuildApplyListView")->close();
  screen("GuildDetailView")->close();
  step(2);
  chatInGuild("欢迎加入炉边会！");
  signOut();

  // The joiner reads the founder's line in the guild tab only, and answers.
  signInAs("joiner");
  chatInGuild("谢谢团长");
  auto* chat = dynamic_cast<ChatroomView*>(screen("ChatroomView"));
  ASSERT_GE(chat->shownLines(), 2u);
  tap("btnChannel1");
  const size_t world = chat->shownLines();
  tap("btnChannel2");
  EXPECT_GE(chat->shownLines(), 2u);
  EXPECT_NE(world, chat->shownLines());
  screen("ChatroomView")->close();
  step(2);

  // A member is offered leaving, not managing; an officer's command sent anyway is refused.
  openGuildHall();
  stepUntil([this] { return guildHome() != nullptr; }, 300, "the guild home screen");
  settle();
  EXPECT_EQ(textOf("btnManage"), "离开军团");
  guildHome()->proxy().kick(founder);
  dismissTip();
  EXPECT_EQ(realmNumber("SELECT title FROM guild_members WHERE guid = ?", founder), 1);
  EXPECT_EQ(realmNumber("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?", guild), 2);
  EXPECT_EQ(guildHome()->proxy().members().size(), 2u);
}

}  // namespace
}  // namespace hm::test
