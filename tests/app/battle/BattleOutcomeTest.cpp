// How a fight ends on the real game and realm: the submission with the win flag and the stars,
// the victory walk and the result window, the answers the windows give, the way back with
// what the player chose, and what a refused submission, the pause screen's exit and the close
// button leave behind.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "app/frame/AppBase.h"
#include "app/frame/WeakNode.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleSettlement.h"
#include "base/Strings.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Statement.h"
#include "realm/commands/BattleFights.h"

namespace hm::test {
namespace {

using realm::FightKind;
using realm::pointKey;

class BattleOutcome : public BattleScene {
 protected:
  // Today's count of a daily quest, as the realm keeps it.
  int64_t dailyCount(int id) {
    std::string counts;
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare("SELECT daily_quest FROM role_quests WHERE guid = ?");
      st.with(guid);
      if (st.step()) counts = st.text(0);
    });
    const std::vector<std::string> words = splitWords(counts);
    return id <= static_cast<int>(words.size()) ? toInteger(words[static_cast<size_t>(id - 1)], 0)
                                                : 0;
  }

  // A touch on a widget, down for a frame and lifted, without waiting for anything after.
  void touch(const Widget* widget) {
    ASSERT_NE(widget, nullptr);
    auto& director = Director::instance();
    const Vec2 pixels = director.worldToWindow(widget->worldBounds().center());
    director.injectTouch(TouchPhase::Began, pixels);
    step();
    director.injectTouch(TouchPhase::Ended, pixels);
  }

  // Taps a button of a result window and keeps the data the battle leaves with.
  Value leaveWith(std::string_view button) {
    battleView* view = battle();
    Widget* widget = find(button);
    EXPECT_NE(widget, nullptr) << button;
    if (!widget) return {};
    // The answer reaches the battle with the touch; the scene changes at the end of the frame.
    touch(widget);
    Value data = view->startData().value();
    stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
    step(5);
    return data;
  }
};

TEST_F(BattleOutcome, AWonMapFightSubmitsItsStarsWalksAndShowsTheWinWindow) {
  const BattleRecord record = waves({1, 2, 3}, {{400}, {401}});
  fightStarted(FightKind::MapNpc, pointKey(1, 5), record, Value{{"hero_exp", 30}});
  const int64_t gold = role().getGold();
  enter(BattleType::NPC, record, Value{{"catalog", 1}, {"mapid", 5}}, "mainView",
        Value{{"background", 2}});
  EXPECT_EQ(battle()->layoutName(), "map_2");
  waitForLoading();
  fightToTheEnd();
  EXPECT_EQ(battle()->settlement()->win(), 1);
  EXPECT_EQ(battle()->settlement()->star(), 3) << "no hero fell";
  stepUntil([this] { return screen("BattleResultWinView") != nullptr; }, 300, "the win window");
  // The reply paid the stage's gold, and the realm keeps the point's stars.
  EXPECT_EQ(role().getGold(), gold + 90);
  EXPECT_EQ(stored("SELECT star FROM map_points WHERE guid = ? AND catalog = 1 AND map_id = 5"), 3);
  step(30);  // the banner, the stars and the loot come in
  shoot("npc_win.png");
  const Value data = leaveWith("btnClose");
  EXPECT_FALSE(data["goon"].present());
  EXPECT_EQ(data["catalog"].integer(), 1) << "the return scene gets the start data back";
}

TEST_F(BattleOutcome, ATimeOutIsALossThatSubmitsNoStarsAndLeavesWithGoon) {
  BattleRecord record = duel({1}, {300}, 5, 60);
  record.config = Value{{"MAX_FRAME", 60}};
  fightStarted(FightKind::MapDungeon, pointKey(2, 3), record,
               Value{{"instance_id", 6}, {"ceng", 1}});
  enter(BattleType::Dungeons, record, Value{{"catalog", 2}, {"mapid", 3}}, "mainView",
        Value{{"background", 3}});
  waitForLoading();
  fightToTheEnd();
  EXPECT_EQ(battle()->settlement()->win(), 0);
  EXPECT_EQ(battle()->settlement()->star(), 0);
  stepUntil([this] { return screen("BattleResultLoseView") != nullptr; }, 300, "the lose window");
  EXPECT_FALSE(showing("btnGoOn"));
  EXPECT_EQ(stored("SELECT COUNT(*) FROM battle_fights WHERE guid = ?"), 0) << "the loss was taken";
  step(36);  // the banner drops in
  shoot("dungeon_lose.png");
  EXPECT_TRUE(leaveWith("btnClose")["goon"].truthy());
}

TEST_F(BattleOutcome, ARefusedSubmissionLeavesTheBattleOpenAndThePauseExitLeaves) {
  // No fight waits on the realm: the submission is refused.
  const int64_t gold = role().getGold();
  enter(BattleType::NPC, waves({1, 2, 3}, {{400}}), Value{{"catalog", 1}, {"mapid", 6}});
  waitForLoading();
  fightToTheEnd();
  step(90);
  EXPECT_EQ(screen("BattleResultWinView"), nullptr);
  ASSERT_NE(screen("AlertView"), nullptr) << "the realm's reason is shown";
  EXPECT_FALSE(textOf("lblText").empty());
  shoot("refused_submission.png");
  tap("btnClose");  // the alert
  step(5);
  EXPECT_EQ(role().getGold(), gold);
  EXPECT_EQ(stored("SELECT COUNT(*) FROM map_points WHERE guid = ? AND catalog = 1 AND map_id = 6 "
                   "AND star > 0"),
            0);
  tap("btnPause");
  stepUntil([this] { return showing("btnExit"); }, 30, "the pause screen");
  EXPECT_TRUE(leaveWith("btnExit")["goon"].truthy());
}

TEST_F(BattleOutcome, ALostSubmissionIsAskedAgainAndGoesOnWhenTheRealmIsBack) {
  const BattleRecord record = waves({1, 2, 3}, {{400}, {401}});
  fightStarted(FightKind::MapNpc, pointKey(1, 7), record);
  const int64_t gold = role().getGold();
  enter(BattleType::NPC, record, Value{{"catalog", 1}, {"mapid", 7}}, "mainView",
        Value{{"background", 5}});
  waitForLoading();
  link().stop();
  fightToTheEnd();
  stepUntil([this] { return screen("AlertView") != nullptr; }, 90, "the retry alert");
  EXPECT_EQ(textOf("lblText"), "服务器连接失败！");
  step(60);
  EXPECT_EQ(screen("BattleResultWinView"), nullptr) << "no window before an answer";
  EXPECT_EQ(role().getGold(), gold);
  EXPECT_EQ(stored("SELECT COUNT(*) FROM battle_fights WHERE guid = ?"), 1) << "still waiting";

  link().resume();
  // The alert stands over the call's loading screen, which the retry keeps up.
  ASSERT_NE(find("btnOk"), nullptr);
  tap(find("btnOk"));
  stepUntil([this] { return screen("BattleResultWinView") != nullptr; }, 600, "the win window");
  EXPECT_EQ(role().getGold(), gold + 90);
  EXPECT_EQ(stored("SELECT star FROM map_points WHERE guid = ? AND catalog = 1 AND map_id = 7"), 3);
  EXPECT_EQ(stored("SELECT COUNT(*) FROM battle_fights WHERE guid = ?"), 0);
  EXPECT_EQ(leaveWith("btnClose")["catalog"].integer(), 1);
}

// A submission whose reply raises the team's level: the time door's and the challenge map's
// show the level-up with their reply, so the return carries no `bLevelUp`; the map fight's
// handler leaves it to the battle, which shows it as it leaves and returns with `bLevelUp`.
TEST_F(BattleOutcome, ALevelUpFromASubmissionComesWithItsReplyOrAsTheFightLeaves) {
  constexpr int64_t kTeamExp = 100000;  // several levels' worth
  const struct {
    const char* name;
    BattleType type;
    FightKind kind;
    std::string key;
    Value start;
    bool withReply;
  } cases[] = {
      {"time door", BattleType::TimeDoor, FightKind::TimeDoor, pointKey(1, 1),
       Value{{"door_id", 1}, {"sort", 1}}, true},
      {"challenge map stage", BattleType::GladiatorChallengeNPC, FightKind::ChallengeNpc,
       pointKey(1, 1) + ":1", Value{{"catalog", 1}, {"mapid", 1}, {"sort", 1}}, true},
      {"map fight", BattleType::NPC, FightKind::MapNpc, pointKey(1, 5),
       Value{{"catalog", 1}, {"mapid", 5}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t level = role().getLevel();
    const BattleRecord record = duel({1, 2, 3}, {300}, 40, 1);
    fightStarted(c.kind, c.key, record,
                 Value{{"instance_id", 6}, {"ceng", 1}, {"role_exp", kTeamExp}});
    enter(c.type, record, c.start, "mainView", Value{{"background", 2}});
    waitForLoading();
    fightToTheEnd();
    ASSERT_EQ(battle()->settlement()->win(), 1);
    stepUntil([this] { return screen("BattleResultWinView") != nullptr; }, 600, "the win window");
    EXPECT_GT(role().getLevel(), level) << "the reply raised the team's level";
    EXPECT_EQ(screen("LevelUpView") != nullptr, c.withReply) << "the level-up with the reply";
    step(10);
    if (c.withReply) {
      if (c.type == BattleType::TimeDoor) shoot("door_level_up.png");
      EXPECT_FALSE(leaveWith("btnClose")["bLevelUp"].present());
      continue;
    }
    // The leave button brings the level-up first; closing it returns with `bLevelUp`.
    const WeakNode<ViewBase> view(battle());
    tap("btnClose");
    stepUntil([this] { return screen("LevelUpView") != nullptr; }, 30, "the level-up");
    step(10);
    touch(find("levelUpPanel"));
    Value data;
    for (int frame = 0; frame < 120 && screen("mainView") == nullptr; ++frame) {
      if (auto* battle = static_cast<battleView*>(view.get())) data = battle->startData().value();
      step();
    }
    EXPECT_TRUE(data["bLevelUp"].truthy());
    step(5);
  }
}

// The time door counts a won run, the challenge map every stage fought, won or lost; the
// dungeon every stage submitted.
TEST_F(BattleOutcome, SubmittedFightsCountTheirDailyQuests) {
  struct Case {
    const char* name;
    BattleType type;
    FightKind kind;
    std::string key;
    Value start;
    bool win;
    int quest;
    int64_t counted;
  };
  const Case cases[] = {
      {"door won", BattleType::TimeDoor, FightKind::TimeDoor, pointKey(1, 1),
       Value{{"door_id", 1}, {"sort", 1}}, true, 11, 1},
      {"door lost", BattleType::TimeDoor, FightKind::TimeDoor, pointKey(1, 2),
       Value{{"door_id", 1}, {"sort", 2}}, false, 11, 0},
      {"challenge won", BattleType::GladiatorChallengeNPC, FightKind::ChallengeNpc,
       pointKey(1, 1) + ":1", Value{{"catalog", 1}, {"mapid", 1}, {"sort", 1}}, true, 2, 1},
      {"challenge lost", BattleType::GladiatorChallengeNPC, FightKind::ChallengeNpc,
       pointKey(1, 1) + ":2", Value{{"catalog", 1}, {"mapid", 1}, {"sort", 2}}, false, 2, 1},
      {"dungeon lost", BattleType::Dungeons, FightKind::MapDungeon, pointKey(2, 3),
       Value{{"catalog", 2}, {"mapid", 3}}, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t before = dailyCount(c.quest);
    const BattleRecord record = c.win ? duel({1, 2, 3}, {300}, 40, 1) : duel({1}, {300}, 1, 60);
    fightStarted(c.kind, c.key, record, Value{{"instance_id", 6}, {"ceng", 1}});
    enter(c.type, record, c.start, "mainView", Value{{"background", 2}});
    waitForLoading();
    fightToTheEnd();
    ASSERT_EQ(battle()->settlement()->win(), c.win ? 1 : 0);
    const char* window = c.win ? "BattleResultWinView" : "BattleResultLoseView";
    stepUntil([&] { return screen(window) != nullptr; }, 600, window);
    step(10);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM battle_fights WHERE guid = ?"), 0) << "submitted";
    EXPECT_EQ(dailyCount(c.quest), before + c.counted) << "daily quest " << c.quest;
    leaveWith("btnClose");
  }
}

}  // namespace
}  // namespace hm::test
