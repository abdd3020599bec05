// The society from the hub, against the real local realm: the first captain is hired for
// gold, sent on a mission picked from the offers, and after the mission's time its reward is
// claimed into the reward popup while the captain comes home idle. A captain out long enough
// meets a robber, whom the hub reports once at the next sign-in.
#include <gtest/gtest.h>

#include "SocialJourney.h"

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/views/challenge/LadderView.h"
#include "app/views/social/CaptainState.h"
#include "app/views/social/RobResultLogView.h"
#include "app/views/social/SocietyQuestSelectView.h"
#include "app/views/social/SocietyView.h"
#include "base/Strings.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "support/StoreWrite.h"
#include "tables/content/ContentTables.h"

namespace hm::test {
namespace {

class SocialSocietyJourney : public SocialJourney {
 protected:
  const Value& captains() const { return role().attached("captain"); }

  void openSociety() {
    openBuilding(kSocietyHall);
    stepUntil([this] { return screen("SocietyView") != nullptr; }, 120, "the society");
    settle();
  }
  // Sends the first captain on the shortest offer that pays, not the one that hires (a long
  // one would outlast the sign-in's session); its id.
  int startPayingMission() {
    tapInRow(0, "btnGet");
    stepUntil([this] { return screen("SocietyQuestSelectView") != nullptr; }, 60, "the missions");
    auto* picker = dynamic_cast<SocietyQuestSelectView*>(screen("SocietyQuestSelectView"));
    const auto& missions = role().data().content->quests();
    const auto& offers = picker->offers();
    size_t row = offers.size();
    for (size_t i = 0; i < offers.size(); ++i) {
      if (offers[i] == SocietyView::kHireMission || !missions.mission(offers[i])) continue;
      if (row == offers.size() ||
          missions.mission(offers[i])->time < missions.mission(offers[row])->time) {
        row = i;
      }
    }
    EXPECT_LT(row, offers.size());
    const int mission = picker->offers()[row];
    touchCell(picker->widget<TableView>("svList")->cellAt(row));
    EXPECT_EQ(picker->selected(), row + 1);
    tap("btnAccept");
    stepUntil([this] { return screen("SocietyQuestSelectView") == nullptr; }, 60, "the picker");
    return mission;
  }
};

TEST_F(SocialSocietyJourney, HireSendClaim) {
  signInToHub();
  // The hall asks the realm before it opens, and the reply refills a spent offer list.
  writeStore(realm(), "UPDATE roles SET association = '' WHERE guid = ?", role().getGUID());
  openSociety();
  EXPECT_EQ(split(role().getAssociation(), ' ').size(), 4u) << role().getAssociation();
  auto* society = dynamic_cast<SocietyView*>(screen("SocietyView"));
  ASSERT_TRUE(captains().empty());
  ASSERT_EQ(society->rowCount(), 1u) << "the hire slot alone";
  // The other two seats stand below it, waiting, so that the list shows all three.
  const auto seats = [society] {
    auto* list = society->widget<TableView>("svList");
    int shown = 0;
    for (size_t i = 0; i < list->count(); ++i) {
      if (TableCell* cell = list->cellAt(i); cell && cell->find("pnlSeat")->visible()) ++shown;
    }
    return shown;
  };
  EXPECT_EQ(society->widget<TableView>("svList")->count(), 3u);
  EXPECT_EQ(seats(), 2);

  // The first captain costs the level times 10000 gold.
  const int64_t gold = role().getGold();
  tapInRow(0, "btnHire");
  settle();
  ASSERT_EQ(captains().size(), 1u);
  EXPECT_EQ(role().getGold(), gold - role().getLevel() * SocietyView::kGoldPerLevel);
  EXPECT_EQ(society->rowCount(), 2u);
  EXPECT_EQ(seats(), 1) << "a seat taken by the new captain";

  const int mission = startPayingMission();
  EXPECT_EQ(captains()[0]["quest_id"].integer(), mission);
  EXPECT_EQ(captainState(captains()[0], app().config().now()), CaptainState::OnMission);

  // After the mission's time the reward waits; claiming it pays into the popup.
  const MissionRow* row_ = role().data().content->quests().mission(mission);
  ASSERT_NE(row_, nullptr);
  clock().advanceSeconds(row_->time + 5);
  step(40);
  const CaptainState state = captainState(captains()[0], app().config().now());
  ASSERT_TRUE(state == CaptainState::Finished || state == CaptainState::Fallen);
  if (state == CaptainState::Fallen) {
    // The mission's odds felled the captain: diamonds revive it.
    const int64_t stone = role().getStone();
    tapInRow(0, "btnGet");
    settle();
    EXPECT_LT(role().getStone(), stone);
  } else {
    tapInRow(0, "btnGet");
    stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 120, "the reward popup");
    settle();
  }
  EXPECT_EQ(captainState(captains()[0], app().config().now()), CaptainState::Idle);

  // The society's ranking is the prestige of the last days, the claim's included.
  while (screen("GetItemsListView") != nullptr) {
    tap("btnClose");
    settle();
  }
  tap("btnLadder");
  stepUntil([this] { return screen("LadderView") != nullptr; }, 60, "the rankings");
  settle();
  auto* ladder = dynamic_cast<LadderView*>(screen("LadderView"));
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(ladder->selectedTab(), 2u);
  const int64_t gained = realmNumber(
      "SELECT COALESCE(SUM(amount), 0) FROM prestige_days WHERE guid = ?", role().getGUID());
  EXPECT_GT(gained, 0);
  EXPECT_EQ(ladder->widget("myLadder")->find<Text>("lblDesc")->text(), std::to_string(gained));
}

TEST_F(SocialSocietyJourney, ACaptainOutLongEnoughMeetsARobberReportedOnceAtTheNextSignIn) {
  signInToHub();
  openSociety();
  tapInRow(0, "btnHire");
  settle();
  startPayingMission();
  ASSERT_EQ(captains().size(), 1u);
  // This captain is sure to come back, whatever the mission's odds.
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE captains SET die_stamp = 0 WHERE guid = ?")
        .with(role().getGUID())
        .run();
  });
  clock().advanceSeconds(3600);
  signInAgain();
  stepUntil([this] { return screen("RobResultLogView") != nullptr; }, 120, "the robbery report");
  auto* report = dynamic_cast<RobResultLogView*>(screen("RobResultLogView"));
  ASSERT_EQ(report->shownEntries(), 1u);
  EXPECT_TRUE(role().attached("rob_log_show").empty());
  EXPECT_EQ(
      realmNumber("SELECT COUNT(*) FROM rob_logs WHERE guid = ? AND shown = 1", role().getGUID()),
      1);
  tap("btnClose");
  settle();
  EXPECT_EQ(screen("RobResultLogView"), nullptr);
}

}  // namespace
}  // namespace hm::test
