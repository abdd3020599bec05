// A lone player founds a guild and runs it against the real local realm: the founding costs
// diamonds and opens the home screen on its information, an applicant sent by the realm's
// bots is accepted, promoted and kicked, donations raise the second talent to level 1, and
// the first guild skill bought with the donations' coins adds 2 to every hero's power.
#include <gtest/gtest.h>

#include "SocialJourney.h"

#include <algorithm>
#include <vector>

#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/social/GuildProxy.h"
#include "app/views/guild/GuildApplyListView.h"
#include "app/views/guild/GuildDetailView.h"
#include "app/views/guild/GuildMemberListView.h"
#include "base/Strings.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace hm::test {
namespace {

class SocialGuildRunJourney : public SocialJourney {
 protected:
  GuildDetailView* home() const { return guildHome(); }
  int64_t titleOf(int64_t guid) {
    return std::max<int64_t>(0,
                             realmNumber("SELECT title FROM guild_members WHERE guid = ?", guid));
  }
  void tapIn(std::string_view panel, std::string_view name) {
    Widget* inside = home()->widget(panel)->find<Widget>(name);
    ASSERT_NE(inside, nullptr);
    tap(inside);
    settle();
  }
};

TEST_F(SocialGuildRunJourney, FoundAcceptPromoteKickDonateAndLearn) {
  signInToHub();
  const int64_t stone = role().getStone();
  foundGuild("炉边会");
  EXPECT_EQ(role().getStone(), stone - 500);
  EXPECT_EQ(home()->tab(), 2);
  // The realm reckons the founder's power from its own records as the hero screens do.
  ASSERT_EQ(home()->proxy().members().size(), 1u);
  EXPECT_EQ(home()->proxy().members()[0].player.power, role().getPower(1));

  // Accept the first applicant.
  tap("btnManage");
  tap("btnApplyList");
  stepUntil([this] { return screen("GuildApplyListView") != nullptr; }, 120, "the applications");
  settle();
  auto* applications = dynamic_cast<GuildApplyListView*>(screen("GuildApplyListView"));
  ASSERT_EQ(applications->shownApplications().size(), 2u);
  const std::string applicant = applications->shownApplications()[0].charName;
  const std::string cap = textOf("lblAmount").substr(textOf("lblAmount").find('/'));
  EXPECT_EQ(textOf("lblAmount"), "1" + cap);
  tapInRow(0, "btnAgree");
  settle();
  EXPECT_EQ(applications->shownApplications().size(), 1u);
  // The newcomer is counted at once, here and on the home screen under it.
  EXPECT_EQ(textOf("lblAmount"), "2" + cap);
  // Refusing the other leaves the list empty, and says so in words that show.
  tapInRow(0, "btnRefuse");
  settle();
  EXPECT_TRUE(applications->shownApplications().empty());
  ASSERT_TRUE(showing("lblNullApplyList"));
  const std::vector<Color> drawn = drawnIn(find("lblNullApplyList")->worldBounds());
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](Color c) {
    return c.r + c.g + c.b < 300;
  })) << "nothing drawn of the words for an empty list";
  screen("GuildApplyListView")->close();
  step(2);
  EXPECT_EQ(home()->shownMembers(), 2u);
  EXPECT_EQ(home()->widget("pnlInfo")->find<Text>("lblAmount")->text(), "2" + cap);

  // Promote, then kick, the new member.
  tap("btnManage");
  tap("btnMemberList");
  stepUntil([this] { return screen("GuildMemberListView") != nullptr; }, 60, "the members");
  const auto& members = home()->proxy().members();
  const auto member = std::find_if(members.begin(), members.end(), [&](const GuildMember& m) {
    return m.player.charName == applicant;
  });
  ASSERT_NE(member, members.end());
  const int64_t guid = member->player.id;
  const size_t row = static_cast<size_t>(member - members.begin());
  EXPECT_EQ(titleOf(guid), 4);
  tapInRow(row, "btnUp");
  settle();
  EXPECT_EQ(titleOf(guid), 3);
  tapInRow(row, "btnKick");
  stepUntil([this] { return showing("btnOk"); }, 60, "the kick confirmation");
  tap("btnOk");
  settle();
  EXPECT_EQ(titleOf(guid), 0);
  auto* list = dynamic_cast<GuildMemberListView*>(screen("GuildMemberListView"));
  EXPECT_EQ(list->shownMembers(), 1u);
  list->close();
  step(2);
  EXPECT_EQ(home()->shownMembers(), 1u) << "the kicked member left the home screen at once";
  EXPECT_EQ(home()->widget("pnlInfo")->find<Text>("lblAmount")->text(), "1" + cap);

  // Three diamond donations to talent 2 reach its level 1.
  tap("btnPage4");
  touchCell(home()->widget("pnlTalent")->find<TableView>("svTalents")->cellAt(1));
  for (int i = 0; i < 3; ++i) tapIn("pnlDiamond", "btnDonate");
  const auto levels = splitWords(home()->proxy().guild()->talent);
  ASSERT_GE(levels.size(), 2u);
  EXPECT_EQ(levels[1], "1");

  // Skill 1 now opens; one level adds 2 to every hero's power.
  ASSERT_FALSE(role().getHeros().empty());
  const int64_t power = role().getHeros().front()->getPower();
  tap("btnPage3");
  tapIn("pnlSkills", "btnUp");
  EXPECT_EQ(role().record()["guild_skill"].text().substr(0, 1), "1");
  EXPECT_EQ(role().getHeros().front()->getPower(), power + 2);
}

}  // namespace
}  // namespace hm::test
