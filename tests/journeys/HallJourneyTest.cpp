// The hall as a player meets it: the own place and the day's duels, a duel the realm decides
// and whose replay ends as recorded, the hall back from the hub with one duel spent, and the
// log read from the player's side, a defence as much as an attack.
#include <gtest/gtest.h>

#include "ChallengeJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/battleView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "realm/commands/Rivals.h"

namespace hm::test {
namespace {

class HallJourney : public RankedJourney {
 protected:
  void openHall() {
    app().showModal("HallView");
    settle();
    ASSERT_NE(screen("HallView"), nullptr);
  }
  int64_t ownPlace() { return stored("SELECT rank FROM hall WHERE guid = ?"); }
  int64_t holderOf(int64_t rank) {
    return stored("SELECT guid FROM hall WHERE rank = " + std::to_string(rank) + " AND ? > 0");
  }
  std::string mine(std::string_view name) {
    return screen("HallView")->widget("pnlMine")->find<Text>(name)->text();
  }
  std::string rivalText(size_t row, std::string_view name) {
    TableCell* cell = screen("HallView")->widget<TableView>("svList")->cellAt(row);
    auto* text = cell ? cell->findOptional<Text>(name) : nullptr;
    return text ? text->text() : std::string();
  }
  std::string logText(size_t row, std::string_view name) {
    auto* list = screen("BattleLogView")->widget<TableView>("svList");
    TableCell* cell = list->cellAt(row);
    auto* text = cell ? cell->findOptional<Text>(name) : nullptr;
    return text ? text->text() : std::string();
  }
};

TEST_F(HallJourney, ADuelIsDecidedReplayedAndReadFromThePlayersSide) {
  openHall();
  const int64_t place = ownPlace();
  ASSERT_GT(place, 0);
  EXPECT_EQ(mine("lblLadder"), std::to_string(place));
  EXPECT_EQ(mine("lblTimes"), "0/5");

  // The first rival offered is above the player: a win trades places.
  const std::string rivalName = rivalText(0, "lblName");
  tapInRow(0, "btnGo");
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 120, "the replay");
  EXPECT_EQ(battle()->startData().value()["window_list"][0]["window"].text(), "HallView");
  waitForLoading();
  fightToTheEnd(9000);
  const int won = battle()->settlement()->win();
  EXPECT_EQ(stored("SELECT times FROM hall WHERE guid = ?"), 1);
  if (won) {
    EXPECT_LT(ownPlace(), place) << "the replay ends as the realm decided: the player climbed";
  } else {
    EXPECT_EQ(ownPlace(), place) << "the replay ends as the realm decided: the places stay";
  }
  leaveTheBattle();
  stepUntil([this] { return screen("HallView") != nullptr; }, 120, "the hall, reopened");
  settle();
  EXPECT_EQ(mine("lblTimes"), "1/5");
  EXPECT_EQ(mine("lblLadder"), std::to_string(ownPlace()));

  // Someone from below attacked the player and lost: the log shows the attacker by name and
  // the defence as the player's win.
  const int64_t attacker = holderOf(ownPlace() + 1);
  ASSERT_GT(attacker, 0);
  const int64_t guid = role().getGUID();
  std::string attackerName;
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT char_name FROM roles WHERE guid = ?");
    st.with(attacker);
    if (st.step()) attackerName = st.text(0);
    realm::RankedLogs(context).log({.kind = realm::LogKind::Hall,
                                    .attacker = attacker,
                                    .defender = guid,
                                    .attackerWon = false},
                                   Value::record());
  });
  tap("btnLog");
  settle();
  ASSERT_NE(screen("BattleLogView"), nullptr);
  EXPECT_EQ(logText(0, "lblName"), attackerName) << "the defence names the attacker";
  EXPECT_EQ(logText(0, "lblResult"), "胜") << "a defence held is the player's win";
  EXPECT_EQ(logText(1, "lblName"), rivalName) << "the attack names the rival";
  EXPECT_EQ(logText(1, "lblResult"), won ? "胜" : "败");
}

}  // namespace
}  // namespace hm::test
