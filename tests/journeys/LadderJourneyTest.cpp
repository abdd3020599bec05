// The rankings as a player meets them: the tower board with the player on top shows the medal
// for the own place, and the honour board with the player last shows the place the realm
// gives, under the board's rows.
#include <gtest/gtest.h>

#include "ChallengeJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/views/challenge/LadderView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

class LadderJourney : public RankedJourney {
 protected:
  Widget* mine(std::string_view name) {
    return screen("LadderView")->widget("myLadder")->findOptional<Widget>(name);
  }
  std::string mineText(std::string_view name) {
    auto* text = dynamic_cast<Text*>(mine(name));
    return text ? text->text() : std::string();
  }
};

TEST_F(LadderJourney, TheOwnPlaceIsTheRealmsOnEveryBoard) {
  // Realm and bots are seeded before the boards are changed.
  app().showModal("LadderView");
  settle();
  screen("LadderView")->close();
  step(2);
  sql("UPDATE roles SET tower = 999 WHERE guid = ?");
  sql("UPDATE roles SET honor = CASE WHEN guid = ? THEN 5 ELSE 10 END");
  const int64_t roles = stored(
      "SELECT COUNT(*) FROM roles WHERE realm_id = "
      "(SELECT realm_id FROM roles WHERE guid = ?)");
  ASSERT_GT(roles, 3);

  // The tower tab (the fourth page asked for is the third tab).
  app().showModal("LadderView", Value{{"index", 4}});
  settle();
  auto* ladder = static_cast<LadderView*>(screen("LadderView"));
  EXPECT_EQ(ladder->selectedTab(), 3u);
  EXPECT_TRUE(mine("imgLadder")->visibleInTree()) << "first place wears the medal";
  EXPECT_FALSE(mine("lblLadder")->visibleInTree());
  EXPECT_EQ(mineText("lblDesc"), "999");
  auto* list = ladder->widget<TableView>("svList");
  ASSERT_NE(list->cellAt(0), nullptr);
  EXPECT_EQ(list->cellAt(0)->find<Text>("lblName")->text(), role().getCharName());

  // The honour tab: the player stands last of the realm's roles.
  tap("btnPage5");
  settle();
  EXPECT_EQ(ladder->selectedTab(), 5u);
  EXPECT_GT(find("btnPage5")->localZ(), find("btnPage3")->localZ()) << "the chosen tab is raised";
  EXPECT_FALSE(mine("imgLadder")->visibleInTree());
  EXPECT_TRUE(mine("lblLadder")->visibleInTree());
  EXPECT_EQ(mineText("lblLadder"), std::to_string(roles));
  EXPECT_EQ(mineText("lblDesc"), "5");
}

}  // namespace
}  // namespace hm::test
