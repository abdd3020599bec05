// Main and daily quests as a lord meets them on the hub, against the real realm: a done step
// is claimed and paid, a daily quest counts up, is claimed, and starts again after the 05:00
// renewal; the badges on the hub's quest buttons rise and fall with them.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/views/hub/DailyActivityView.h"
#include "app/views/hub/QuestView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "net/RemoteTransport.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "support/Journey.h"
#include "tables/content/QuestTables.h"

namespace hm::test {
namespace {

constexpr int kBadgeTag = 2;
constexpr int kInnDraws = 7;
constexpr int kArenaFights = 3;

class HubQuestJourney : public Journey {
 protected:
  void enterHub() { signInToHub(); }
  bool badged(std::string_view button) const { return find(button)->childByTag(kBadgeTag); }
  std::string storedQuest(const char* column) {
    std::string value;
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(std::string("SELECT ") + column +
                                      " FROM role_quests WHERE guid = ?");
      st.with(guid);
      if (st.step()) value = st.text(0);
    });
    return value;
  }
  // The row of the list that shows this quest, or -1.
  template <class Screen, class Pick>
  int rowOf(const char* screenName, Pick&& pick) const {
    auto* open = dynamic_cast<Screen*>(screen(screenName));
    if (!open) return -1;
    const auto& rows = open->rows();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (pick(rows[i])) return static_cast<int>(i);
    }
    return -1;
  }
  // The reward popup takes a touch to finish showing and another to close.
  void dismissRewards() {
    int frame = 0;
    stepUntil(
        [&] {
          if (!screen("GetItemsListView")) return true;
          if (++frame % 20 == 0 && showing("btnClose")) tap("btnClose");
          return false;
        },
        300, "the rewards closed");
    settle();
  }
  // The button inside a row's claim or go button that takes the touch.
  Widget* rowButton(size_t row, std::string_view button) const {
    auto* list = dynamic_cast<TableView*>(find("svItems"));
    TableCell* cell = list ? list->cellAt(row) : nullptr;
    const char* inner = button == "btnGo" ? "goButton" : "Button";
    return cell ? cell->find<Widget>(button)->find<Widget>(inner) : nullptr;
  }
  std::string cellText(size_t row, std::string_view name) const {
    auto* list = dynamic_cast<TableView*>(find("svItems"));
    TableCell* cell = list ? list->cellAt(row) : nullptr;
    return cell ? cell->find<Text>(name)->text() : std::string();
  }
};

TEST_F(HubQuestJourney, ADoneMainStepIsClaimedPaidAndReplacedByTheNext) {
  enterHub();
  EXPECT_TRUE(badged("btnQuestion"));
  tap("btnQuestion");
  stepUntil([this] { return screen("QuestView") != nullptr; }, 60, "the quest screen");
  settle();
  // The lord's level (25) meets the team-level chain's first step (level 5).
  const auto levelChain = [](const MainQuestEntry& e) { return e.step->catalog == 2; };
  const int row = rowOf<QuestView>("QuestView", levelChain);
  ASSERT_GE(row, 0);
  EXPECT_EQ(cellText(static_cast<size_t>(row), "lblReq"), "5/5") << "a step met reads as met";
  EXPECT_EQ(dynamic_cast<QuestView*>(screen("QuestView"))->rows()[0].state, MainQuestState::Done)
      << "claimable rows come first";
  const int64_t gold = role().getGold();
  tapInRow(static_cast<size_t>(row), "Button");
  stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 120, "the rewards");
  settle();
  EXPECT_EQ(role().getGold(), gold + 10000);
  EXPECT_EQ(storedQuest("main_quest").substr(0, 4), "0 1 ");
  const int next = rowOf<QuestView>("QuestView", levelChain);
  ASSERT_GE(next, 0);
  EXPECT_EQ(dynamic_cast<QuestView*>(screen("QuestView"))->rows()[next].step->sort, 2);
  EXPECT_EQ(cellText(static_cast<size_t>(next), "lblReq"), "10/10");
  dismissRewards();
  tap("btnClose");
  stepUntil([this] { return screen("QuestView") == nullptr; }, 30, "the quest screen closed");
}

TEST_F(HubQuestJourney, ADailyQuestCountsIsClaimedAndStartsAgainAfterTheRenewal) {
  enterHub();
  EXPECT_FALSE(badged("btnDaily"));
  auto quests = app().createProxy<QuestProxy>();
  quests->updateDaily(DailyQuest::InnDraw, 2);
  settle();
  quests->updateDaily(DailyQuest::InnDraw, 1);
  settle();
  EXPECT_EQ(storedQuest("daily_quest").substr(0, 13), "0 0 0 0 0 0 3");
  EXPECT_TRUE(badged("btnDaily")) << "the badge rises once a quest can be claimed";

  tap("btnDaily");
  stepUntil([this] { return screen("DailyActivityView") != nullptr; }, 60, "the daily quests");
  settle();
  const auto inn = [](const DailyQuestEntry& e) { return e.row->id == kInnDraws; };
  int row = rowOf<DailyActivityView>("DailyActivityView", inn);
  ASSERT_EQ(row, 0) << "the claimable quest comes first";
  EXPECT_EQ(cellText(0, "lblReq"), "3/3");
  EXPECT_FALSE(textOf("lblTime").empty());
  const int64_t gold = role().getGold();
  tapInRow(0, "Button");
  stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 120, "the rewards");
  settle();
  EXPECT_EQ(role().getGold(), gold + 1000);
  EXPECT_EQ(storedQuest("daily_complete").substr(0, 7), "0000001");
  EXPECT_FALSE(badged("btnDaily")) << "and falls once it is claimed";
  dismissRewards();
  row = rowOf<DailyActivityView>("DailyActivityView", inn);
  ASSERT_GE(row, 0);
  EXPECT_EQ(dynamic_cast<DailyActivityView*>(screen("DailyActivityView"))->rows()[row].state,
            DailyState::Claimed);
  tap("btnClose");
  settle();

  // Past 05:00 the record of yesterday is read again before a report or the screen counts.
  // (The lord stays signed in through the night: a call at least every five hours.)
  for (int hours : {5, 5}) {
    clock().advanceSeconds(int64_t{hours} * 3600);
    quests->init();
    settle();
  }
  clock().advanceSeconds(int64_t{4} * 3600);
  step(2);
  quests->updateDaily(DailyQuest::InnDraw, 1);
  settle();
  EXPECT_EQ(storedQuest("daily_quest").substr(0, 13), "0 0 0 0 0 0 1");
  EXPECT_EQ(storedQuest("daily_complete").substr(0, 7), "0000000");
  tap("btnDaily");
  stepUntil([this] { return screen("DailyActivityView") != nullptr; }, 60, "the daily quests");
  settle();
  row = rowOf<DailyActivityView>("DailyActivityView", inn);
  ASSERT_GE(row, 0);
  EXPECT_EQ(dynamic_cast<DailyActivityView*>(screen("DailyActivityView"))->rows()[row].state,
            DailyState::InProgress);
  EXPECT_EQ(dynamic_cast<DailyActivityView*>(screen("DailyActivityView"))->rows()[row].count, 1);
}

// The arena quest's go button opens the arena on its standing, and only once the realm has
// given it: a refused call leaves the daily list open.
TEST_F(HubQuestJourney, TheArenaQuestOpensTheArenaOnlyOnItsStanding) {
  enterHub();
  bool refuse = true;
  link().setFault([&refuse](const RemoteCall& call, CallResult& result) {
    if (refuse && call.target.ends_with(".arena.info")) {
      Value message = result.reply["message"];
      message.set("retval", Value{{"errorno", 2001}, {"msg", "竞技场暂未开放"}});
      result.reply.set("message", std::move(message));
    }
    return 0;
  });
  tap("btnDaily");
  stepUntil([this] { return screen("DailyActivityView") != nullptr; }, 60, "the daily quests");
  settle();
  const auto arena = [](const DailyQuestEntry& e) { return e.row->id == kArenaFights; };
  const int row = rowOf<DailyActivityView>("DailyActivityView", arena);
  ASSERT_GE(row, 0) << "the arena quest is open at team level " << role().getLevel();
  Widget* go = rowButton(static_cast<size_t>(row), "btnGo");
  ASSERT_NE(go, nullptr);
  ASSERT_TRUE(go->visibleInTree());

  tap(go);
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the refusal");
  tap(screen("AlertView")->widget("btnClose"));
  settle();
  EXPECT_EQ(screen("ArenaView"), nullptr);
  EXPECT_NE(screen("DailyActivityView"), nullptr) << "the list stays open";

  refuse = false;
  tap(rowButton(static_cast<size_t>(row), "btnGo"));
  stepUntil([this] { return screen("ArenaView") != nullptr; }, 120, "the arena");
  settle();
  EXPECT_EQ(screen("DailyActivityView"), nullptr);
  auto* rank = screen("ArenaView")->find<Text>("lblRank");
  EXPECT_FALSE(rank->text().empty()) << "the arena opens filled";
  link().setFault({});
}

}  // namespace
}  // namespace hm::test
