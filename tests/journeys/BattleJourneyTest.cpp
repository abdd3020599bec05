// Fights as a player plays them, with real touches against the real realm: a three-wave stage
// with a swap, a main skill cast by touch, the pause screen, the auto switch, a win with stars
// and its submission, and the way back with the dialogs the stage came from; and the three
// ways to lose: every hero fallen, the time run out, and leaving from the pause screen.
#include <gtest/gtest.h>

#include "app/battle/BattleSceneFixture.h"
#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleHeroPanelView.h"
#include "app/views/battle/BattleHeroSwitchPanelView.h"
#include "app/views/battle/BattleSettlement.h"
#include "battle/BattleLoop.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "battle/Player.h"
#include "battle/Troop.h"
#include "engine/ui/ImageView.h"
#include "platform/Settings.h"

namespace hm::test {
namespace {

using realm::FightKind;
using realm::pointKey;

class BattleJourney : public BattleScene {
 protected:
  BattleHeroSwitchPanelView& slot(int n) { return *battle()->switchPanels()[n - 1]; }
  Player& line() { return *battle()->fight()->getAttack().getPlayerById(1); }
  bool autoStored() {
    return app().settings().getBool("battle_auto_" + std::to_string(role().getGUID()), false);
  }
};

TEST_F(BattleJourney, AThreeWaveStageIsFoughtByTouchWonWithStarsAndLeadsBack) {
  BattleRecord record = waves({1, 2, 3}, {{400, 401}, {403, 404}, {406, 300}}, "3 1 300,1 2001 1");
  record.attacks[0].backup.push_back(record.attacks[0].list[1]);
  record.attacks[0].backup[0].id = 5;
  record.attacks[0].backup[0].index = 9;
  fightStarted(FightKind::MapDungeon, pointKey(2, 3), record,
               Value{{"instance_id", 6}, {"ceng", 1}, {"hero_exp", 25}});
  const int64_t gold = role().getGold();
  enter(BattleType::Dungeons, record,
        Value{{"catalog", 2},
              {"mapid", 3},
              {"window_list", Value::list({Value{{"window", "SystemSetupView"}}})}},
        "mainView", Value{{"background", 6}, {"instance_id", 6}, {"ceng", 1}});
  waitForLoading();
  // The bars slid in: the top bar at the top of the screen, the portraits at its bottom.
  EXPECT_GE(find("topPanel")->worldBounds().top(), 639.f);
  EXPECT_LE(find("switchHeroPanel")->worldBounds().bottom(), 1.f);
  EXPECT_FALSE(autoStored());
  EXPECT_FALSE(battle()->fight()->config().AUTO) << "the player's own switch, off at first";

  // Auto on and off again: the choice is the player's and is kept.
  tap("btnAuto");
  EXPECT_TRUE(autoStored());
  EXPECT_TRUE(battle()->fight()->config().AUTO);
  tap("btnAuto");
  EXPECT_FALSE(autoStored());

  // A pause holds the clock; resuming lets it run on.
  stepUntil([this] { return battle()->frames() > 30; }, 120, "the fight to run");
  tap("btnPause");
  stepUntil([this] { return showing("btnResume"); }, 30, "the pause screen");
  const int held = battle()->frames();
  step(20);
  EXPECT_EQ(battle()->frames(), held);
  shoot("journey_pause.png");
  tap("btnResume");
  step(10);
  EXPECT_GT(battle()->frames(), held);

  // The backup of slot 1 comes in by a touch on its portrait.
  const int backupId = line().backupAt(1)->getId();
  stepUntil(
      [this] {
        readGuideLine();  // the stage's story, told between its waves
        return battle()->fight()->switchCheck(1) && battle()->fight()->getAttack().hasInBattle();
      },
      900, "a swap to be allowed");
  tap(slot(1).backup().getView());
  stepUntil([&] { return line().frontAt(1) && line().frontAt(1)->getId() == backupId; }, 90,
            "the swap");
  shoot("journey_swap.png");

  // A full-anger hero casts its main skill at a touch on its portrait.
  BattleHeroPanelView* ready = nullptr;
  stepUntil(
      [&] {
        if (readGuideLine()) return false;
        for (const auto& panel : battle()->switchPanels()) {
          if (panel->front().canCast()) ready = &panel->front();
        }
        return ready != nullptr;
      },
      1800, "a main skill to be ready");
  BattleUnitBase* caster = ready->hero();
  tap(ready->getView());
  EXPECT_EQ(caster->getAngry().value_or(0), 0) << "the cast took the anger";
  EXPECT_NE(caster->getCurrentSkill(), nullptr);
  shoot("journey_skill.png");

  // The waves come one after another, each with its gold, to the end.
  stepUntil(
      [this] {
        readGuideLine();
        return textOf("lblWaves").find("3/3") != std::string::npos || battle()->stopped();
      },
      6000, "the third wave");
  fightToTheEnd(9000);
  ASSERT_EQ(battle()->settlement()->win(), 1);
  EXPECT_GE(battle()->settlement()->star(), 1);
  stepUntil([this] { return showing("btnGoOn") && screen("BattleResultWinView"); }, 600,
            "the win window with its try-again button");
  EXPECT_EQ(role().getGold(), gold + 300) << "the stage's gold, paid by the realm";
  EXPECT_EQ(stored("SELECT open FROM map_points WHERE guid = ? AND catalog = 2 AND map_id = 3"),
            std::min<int64_t>(2, 3));
  shoot("journey_win.png");
  tap("btnClose");
  stepUntil([this] { return screen("SystemSetupView") != nullptr; }, 120,
            "the dialog the stage was opened from");
  step(5);
}

TEST_F(BattleJourney, EveryHeroFallenLosesAndTheLoseWindowLeads) {
  const BattleRecord record = duel({1}, {300, 301}, 1, 60);
  fightStarted(FightKind::MapNpc, pointKey(1, 8), record);
  const int64_t gold = role().getGold();
  enter(BattleType::NPC, record, Value{{"catalog", 1}, {"mapid", 8}}, "mainView",
        Value{{"background", 4}});
  waitForLoading();
  fightToTheEnd(6000);
  EXPECT_EQ(battle()->settlement()->win(), 0);
  stepUntil([this] { return screen("BattleResultLoseView") != nullptr; }, 300, "the lose window");
  EXPECT_EQ(role().getGold(), gold);
  EXPECT_EQ(stored("SELECT COUNT(*) FROM battle_fights WHERE guid = ?"), 0);
  tap("btnClose");
  stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  step(5);
}

TEST_F(BattleJourney, RunningOutOfTimeLosesAndLeavingFromThePauseSubmitsNothing) {
  BattleRecord slow = duel({1}, {300}, 5, 60);
  slow.config = Value{{"MAX_FRAME", 90}};
  fightStarted(FightKind::MapNpc, pointKey(1, 9), slow);
  enter(BattleType::NPC, slow, Value{{"catalog", 1}, {"mapid", 9}}, "mainView",
        Value{{"background", 7}});
  waitForLoading();
  fightToTheEnd(600);
  EXPECT_EQ(textOf("lblName"), "0:00");
  EXPECT_EQ(battle()->settlement()->win(), 0);
  stepUntil([this] { return screen("BattleResultLoseView") != nullptr; }, 300, "the lose window");
  tap("btnClose");
  stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  step(5);

  // A fight left through the pause screen submits nothing: it still waits on the realm.
  const BattleRecord record = waves({1, 2}, {{400}});
  fightStarted(FightKind::MapNpc, pointKey(1, 10), record);
  enter(BattleType::NPC, record, Value{{"catalog", 1}, {"mapid", 10}});
  waitForLoading();
  tap("btnPause");
  stepUntil([this] { return showing("btnExit"); }, 30, "the pause screen");
  tap("btnExit");
  stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  step(5);
  EXPECT_EQ(stored("SELECT COUNT(*) FROM battle_fights WHERE guid = ?"), 1);
}

}  // namespace
}  // namespace hm::test
