// A fight the realm decided, watched again from the battle log: it replays to the recorded
// end, the replay result speaks from the player's side, and "watch again" plays the same fight
// once more from its untouched copy before the player leaves.
#include <gtest/gtest.h>

#include "app/battle/BattleSceneFixture.h"
#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/proxys/battle/BattleProxy.h"
#include "app/views/battle/BattleLogView.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/BattleTables.h"
#include "battle/BattleLoop.h"
#include "battle/BattleRecorder.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"

namespace hm::test {
namespace {

// Adds to the battle fixture a way to produce a finished fight without a screen, so the test has a
// real record to store and replay.
class BattleReplayJourney : public BattleScene {
 protected:
  // Runs the fight as the realm would and keeps the record with every unit's route.
  Value recorded(const BattleRecord& record, BattleOutcome& outcome) {
    BattleRecorder recorder;
    BattleSetup setup;
    setup.catalog = BattleTables::heroes(role().data()).get();
    // The seed is fixed, so each run of the test starts the fight from the same inputs; the win
    // asserted later depends on that.
    setup.seed = 11;
    setup.config.setType(BattleType::Arena);
    // The recorder is hooked in as the presenter before the fight is created, so it is in place
    // when the loop runs. It is held by pointer and declared ahead of the loop, which means it
    // outlives it.
    setup.presenter = &recorder;
    auto made = FightCore::create(record, setup);
    EXPECT_TRUE(made.ok()) << made.error();
    BattleLoop loop(std::move(*made));
    outcome = loop.run();
    // This has to come after run(), since it takes both the finished fight and its outcome.
    Value fight = recorder.record(record.toValue(), loop.fight(), outcome);
    fight.set("log_reward", "3 4 12");
    return fight;
  }
};

TEST_F(BattleReplayJourney, ALoggedFightReplaysToItsEndAndAgainFromTheResult) {
  BattleOutcome outcome = BattleOutcome::Lose;
  const Value fight = recorded(duel({1, 2, 3}, {400, 401, 403}, 20, 10), outcome);
  // Both replays below are expected to end with win() at 1, so a lost recording stops the test
  // here instead of failing later as a replay error.
  ASSERT_EQ(outcome, BattleOutcome::Win);
  int64_t id = 0;
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.guid = guid;
    // The id given back ties the hand-built row below to this stored fight. It is declared outside
    // the lambda because the dialog needs it after the transaction.
    id = realm::BattleFights(context).log(realm::LogKind::Arena, guid, 999, fight);
  });
  auto source = app().createProxy<BattleProxy>();
  source->setLogFeature("arena");
  // The list holds a single row, which is why row 0 is the one tapped.
  app().showModal<BattleLogView>({.proxy = source,
                                  .data = Value{{"list", Value::list({Value{{"id", id},
                                                                            {"type", 1},
                                                                            {"d_name", "铁壁"},
                                                                            {"level", 22},
                                                                            {"head", 4},
                                                                            {"frame", 1},
                                                                            {"stamp", "10分钟前"},
                                                                            {"data", 12}}})}},
                                  .type = BattleType::Arena});
  step(3);
  shoot("battle_log.png");
  tapInRow(0, "btn_look");
  stepUntil([this] { return battle() != nullptr; }, 60, "the replay");
  waitForLoading();
  fightToTheEnd(6000);
  EXPECT_EQ(battle()->settlement()->win(), 1) << "the replay ends as the fight did";
  stepUntil([this] { return screen("BattleResultLogView") != nullptr; }, 300, "the log result");
  step(20);
  shoot("battle_log_result.png");
  EXPECT_EQ(textOf("lblLootDesc").empty(), false);

  tap("btnGoOn");
  // Waiting for fight() as well as the scene makes sure the new battle has its fight before it is
  // examined.
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 60, "the second replay");
  // The second run must again be marked as a replay, not started as a fresh fight.
  EXPECT_TRUE(battle()->startData().isLog());
  waitForLoading();
  fightToTheEnd(6000);
  EXPECT_EQ(battle()->settlement()->win(), 1);
  stepUntil([this] { return screen("BattleResultLogView") != nullptr; }, 300, "the log result");
  tap("btnClose");
  stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  step(5);
}

}  // namespace
}  // namespace hm::test
