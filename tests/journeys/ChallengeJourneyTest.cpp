// The challenge modes as a player meets them: the tower climbed a floor (the replay ends as
// the realm decided and the strip moves on), the world boss worn down and resting, a
// challenge map swept and bought back, and the time doors' runs and closed days.
#include <gtest/gtest.h>

#include "ChallengeJourney.h"
#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/GameData.h"
#include "app/models/Hero.h"
#include "app/models/MapData.h"
#include "app/models/Role.h"
#include "app/proxys/challenge/ChallengeProxy.h"
#include "app/proxys/heroes/FightLineUp.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/battleView.h"
#include "app/views/challenge/GladiatorArenaView.h"
#include "app/views/challenge/MapArenaView.h"
#include "app/views/challenge/TimeDoorView.h"
#include "app/views/challenge/TowerView.h"
#include "app/views/heroes/TroopView.h"
#include "base/Lifetime.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "tables/content/ContentTables.h"
#include "tables/content/DoorTable.h"

namespace hm::test {
namespace {

class ChallengeJourney : public RankedJourney {
 protected:
  // The n-th number of a field of region 5's challenge point as the realm keeps it.
  int64_t pointNumber(std::string_view field, size_t n) {
    std::string text;
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare("SELECT " + std::string(field) +
                                      " FROM map_points WHERE guid = ? AND catalog = 5 AND "
                                      "map_id = 9");
      st.with(guid);
      if (st.step()) text = st.text(0);
    });
    return GladiatorArenaView::numberAt(text, n);
  }
  // The rig standing in a figure panel of the open screen, or "" when none stands there.
  std::string figureIn(std::string_view panel) {
    auto* figure = find(panel)->findOptional<SkeletonNode>("figure");
    return figure && figure->valid() ? figure->rigName() : std::string();
  }
  // The rigs of line-up 1's front line as the tower's fights take it.
  std::vector<std::string> frontRigs() {
    const FightLineUp line = FightLineUp::of(role(), TowerView::kLineUp);
    std::vector<std::string> rigs;
    for (int slot = 1; slot <= 3; ++slot) {
      const Hero* hero = line.at(slot);
      rigs.push_back(hero ? "heroes/" + hero->getSkin() : std::string());
    }
    return rigs;
  }
  std::vector<std::string> towerFront() {
    return {figureIn("heroPanel1"), figureIn("heroPanel2"), figureIn("heroPanel3")};
  }
  // The tower of a level-30 lord, its first visit's guide closed.
  void openTheTower() {
    setLordLevel(30);
    app().showModal("TowerView");
    settle();
    stepUntil([this] { return screen("NavHelpView") != nullptr; }, 60, "the tower's first guide");
    screen("NavHelpView")->close();
    step(2);
  }
  // Region 5's challenge map, reached, on the realm and in the client alike: each stage's
  // stars, whether stage 2 is open, and each stage's runs today.
  void seedMap(const std::string& stars, int open, const std::string& runs) {
    sql("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, 5)");
    sql("INSERT OR REPLACE INTO map_points (guid, catalog, map_id, type, star, open, data, "
        "data2) VALUES (?, 5, 9, 7, '" +
        stars + "', " + std::to_string(open) + ", '" + runs + "', '')");
    role().addMap(MapData(Value{{"catalog", 5},
                                {"item_list", Value::list({Value{{"map_id", 9},
                                                                 {"catalog", 5},
                                                                 {"type", 7},
                                                                 {"star", stars},
                                                                 {"open", open},
                                                                 {"data", runs},
                                                                 {"data2", ""}}})}}));
  }
  // Region 5's challenge map, reached, with nothing fought yet.
  void seedFreshMap() { seedMap("", 0, ""); }
  // Asks the realm for every region's arena and opens the list as the world map does; the
  // list it showed.
  Value openTheArenaList() {
    auto challenge = app().createProxy<ChallengeProxy>();
    Value list;
    challenge->events().on<ChallengeGetListSuccess>(
        listening_, [&list](const ChallengeGetListSuccess& e) { list = e.retval; });
    challenge->getList();
    settle();
    app().showModal("MapArenaView", Value{{"data", list}});
    settle();
    return list;
  }
  Lifetime listening_;
};

TEST_F(ChallengeJourney, ATowerWinMovesTheStripOnAndTheBossRests) {
  openTheTower();
  EXPECT_EQ(textOf("lblNextFloor"), "第13层奖励");
  tap("btnGo");
  const int won = replayToTheEnd();
  EXPECT_EQ(stored("SELECT tower FROM roles WHERE guid = ?"), won ? 13 : 12)
      << "the replay ends as the realm decided";
  EXPECT_EQ(role().record()["tower"].integer(), won ? 13 : 12);
  leaveTheBattle();
  stepUntil([this] { return screen("TowerView") != nullptr; }, 120, "the tower, reopened");
  settle();
  EXPECT_EQ(textOf("lblNextFloor"), won ? "第14层奖励" : "第13层奖励");
  // Once the strip has slid on, each of its six floors lies whole inside its panel.
  step(30);
  ViewBase* tower = screen("TowerView");
  const Rect floors = tower->widget("pnlFloors")->worldBounds();
  for (int i = 1; i <= 6; ++i) {
    const Rect plate = tower->widget("item" + std::to_string(i))->worldBounds();
    EXPECT_GE(plate.bottom(), floors.bottom()) << "floor " << i;
    EXPECT_LE(plate.top(), floors.top()) << "floor " << i;
  }

  // The boss, as the world map opens it.
  Value info = bossInfo();
  const int64_t full = info["boss"]["hp"].integer();
  app().showModal("BossView", info);
  step(2);
  auto* dragon = screen("BossView")->widget("pnlBoss")->findOptional<SkeletonNode>("figure");
  ASSERT_NE(dragon, nullptr) << "the boss stands as a figure, not a picture";
  EXPECT_TRUE(dragon->valid());
  EXPECT_FALSE(screen("BossView")->widget("imgBoss")->visible());
  EXPECT_EQ(screen("BossView")->widget("pnlNoRank")->visible(), info["list"].empty())
      << "the empty places stand only while nobody is ranked";
  EXPECT_EQ(screen("BossView")->widget("pnlMine")->visible(), info["my_info"].present());
  tap("btnGo");
  replayToTheEnd();
  leaveTheBattle();
  // The hub reopens the overview, and over it the boss, asked for afresh.
  stepUntil([this] { return screen("BossView") != nullptr; }, 300, "the boss, reopened");
  settle();
  const std::string shownHp = textOf("lblHp");
  info = bossInfo();
  EXPECT_LT(info["boss"]["hp"].integer(), full) << "the boss has less health";
  EXPECT_EQ(shownHp, std::to_string(info["boss"]["hp"].integer()) + "/" +
                         std::to_string(info["boss"]["maxHp"].integer()));
  app().showModal("BossView", info);
  step(2);
  EXPECT_FALSE(screen("BossView")->widget("pnlNoRank")->visible()) << "the player is ranked";
  EXPECT_TRUE(screen("BossView")->widget("pnlMine")->visible()) << "the player's own line";
  EXPECT_NE(info["my_info"]["nextStamp"].integer(), 0);
  tap("btnGo");  // still resting: the realm refuses and nothing starts
  settle();
  EXPECT_EQ(textOf("lblText"), "还在休整，请稍后再来挑战首领");
  EXPECT_EQ(battle(), nullptr);
}

// A boss already felled when its screen opens falls once, its ranking still shown, and the
// attack button takes no touch.
TEST_F(ChallengeJourney, AFelledBossFallsOnceAndTakesNoAttack) {
  Value info = bossInfo();
  Value felled = info["boss"];
  felled.set("hp", 0);
  info.set("boss", felled);
  info.set("list", Value::list({Value{{"char_name", "屠龙者"}, {"level", 40}, {"damage", 999}}}));
  app().showModal("BossView", info);
  step(2);
  auto* dragon = screen("BossView")->widget("pnlBoss")->findOptional<SkeletonNode>("figure");
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(dragon->current(), "die");
  stepUntil([dragon] { return dragon->player()->finished(); }, 300, "the fall's end");
  screen("BossView")->update(info);  // the answer asked for again
  step(1);
  EXPECT_TRUE(dragon->player()->finished()) << "a boss already down does not fall again";
  EXPECT_FALSE(find("btnGo")->enabled());
  EXPECT_EQ(static_cast<Button*>(find("btnGo"))->title(), app().texts().msg("BOSS_BATTLE_GO1"));
  EXPECT_FALSE(screen("BossView")->widget("pnlNoRank")->visible()) << "the ranking is drawn";
}

// The tower's editor shares the tower's troop service: a hero taken out of the front line and
// saved leaves the tower's line at once.
TEST_F(ChallengeJourney, TheTowerFrontLineFollowsTheEditorsSave) {
  openTheTower();
  const std::vector<std::string> before = frontRigs();
  ASSERT_FALSE(before[0].empty());
  EXPECT_EQ(towerFront(), before) << "the front line stands as figures";

  tap("btnTroop");
  stepUntil([this] { return screen("TroopView") != nullptr; }, 120, "the troop editor");
  auto* editor = dynamic_cast<TroopView*>(screen("TroopView"));
  ASSERT_NE(editor, nullptr);
  const int taken = editor->current().at(1);
  ASSERT_NE(taken, 0);
  tap("itemPanel1");  // a quick touch takes the hero out
  EXPECT_NE(editor->current().at(1), taken);
  tap("btnClose");  // closing saves
  settle();
  ASSERT_EQ(screen("TroopView"), nullptr);
  const std::vector<std::string> after = frontRigs();
  EXPECT_NE(after, before);
  EXPECT_EQ(towerFront(), after) << "the save redrew the tower's front line";
}

// A line-up 1 never saved leaves the tower's front line empty: no stand-in of the strongest
// heroes takes its place.
TEST_F(ChallengeJourney, ATowerLineUpNeverSavedStandsEmpty) {
  realm().transact([this](realm::CommandContext& context) {
    context.store.prepare("DELETE FROM troops WHERE guid = ? AND idx = 1")
        .with(role().getGUID())
        .run();
  });
  signInAgain();
  closeCalendar();
  ASSERT_EQ(role().getTroopByIdx(TowerView::kLineUp), "0 0 0 0 0 0");
  openTheTower();
  EXPECT_EQ(towerFront(), (std::vector<std::string>{"", "", ""}));
}

// The two front lines keep to their own halves of the tower's stage at every window shape: no
// figure, measured as drawn through its idle loop, reaches over the middle where the VS stands.
TEST_F(ChallengeJourney, TheTowerFrontLinesStandApartAtEveryWindowShape) {
  setLordLevel(30);
  constexpr float kClear = 20;  // the least room left free on either side of the middle
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{960, 640}, {960, 720}, {1136, 640}, {1496, 640}}) {
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    SCOPED_TRACE(size);
    Director::instance().resizeOffscreen(shape.width, shape.height);
    app().showModal("TowerView");
    settle();
    if (screen("NavHelpView")) screen("NavHelpView")->close();
    stepUntil([this] { return !figureIn("d_heroPanel1").empty(); }, 120, "the floor's defenders");
    step(2);
    if (shape.width == 960 && shape.height == 640) shoot("tower_front_lines.png");
    const float middle = find("pnlStage")->worldBounds().center().x;
    int figures = 0;
    for (int frame = 0; frame < 60; frame += 10, step(10)) {
      for (const char* side : {"heroPanel", "d_heroPanel"}) {
        const bool enemy = side[0] == 'd';
        for (int slot = 1; slot <= 3; ++slot) {
          const std::string panel = side + std::to_string(slot);
          auto* figure = find(panel)->findOptional<SkeletonNode>("figure");
          if (!figure || !figure->valid()) continue;
          ++figures;
          const Rect drawn = figure->worldTransform().applyToRect(figure->poseBounds());
          if (enemy) {
            EXPECT_GE(drawn.left(), middle + kClear) << panel << " reaches over the middle";
          } else {
            EXPECT_LE(drawn.right(), middle - kClear) << panel << " reaches over the middle";
          }
        }
      }
    }
    EXPECT_GE(figures, 6 * 4) << "both lines stand as figures";
    screen("TowerView")->close();
    step(2);
  }
}

TEST_F(ChallengeJourney, AChallengeMapIsSweptAndBoughtBack) {
  // Stage 1 won with three stars and run twice earlier today, stage 2 open.
  seedMap("3 0 0 0 0 0 0 0 0 0", 1, "2 0 0 0 0 0 0 0 0 0");
  auto challenge = app().createProxy<ChallengeProxy>();
  Value info;
  challenge->events().on<ChallengeGetInfoSuccess>(
      listening_, [&info](const ChallengeGetInfoSuccess& e) { info = e.retval; });
  challenge->getInfo(5, 9);
  settle();
  ASSERT_EQ(info["list"].size(), 5u);
  auto* stages = app().showModal<GladiatorArenaView>({.data = info, .proxy = challenge});
  stepUntil([this] { return screen("NavHelpView") != nullptr; }, 60, "the map's first guide");
  screen("NavHelpView")->close();
  step(2);
  Widget* first = stages->widget("pnlStage1");
  EXPECT_EQ(first->find<Text>("lblTimes")->text(), "1/3");
  const int64_t gold = role().getGold();
  tap("btnSweep");
  settle();
  ASSERT_NE(screen("SweepView"), nullptr);
  EXPECT_GT(role().getGold(), gold) << "the sweep's gains reached the purse";
  screen("SweepView")->close();
  step(2);
  EXPECT_EQ(stored("SELECT data FROM map_points WHERE guid = ? AND map_id = 9 AND catalog = 5"),
            3);  // "3 0 …" read as its first number
  EXPECT_EQ(first->find<Text>("lblTimes")->text(), "0/3");
  EXPECT_TRUE(first->find<Widget>("btnAdd")->visibleInTree()) << "no attempt left on stage 1";
  const int64_t stone = role().getStone();
  tap(first->find<Widget>("btnAdd"));
  settle();
  tap("btnOk");
  settle();
  EXPECT_LT(role().getStone(), stone);
  EXPECT_EQ(stored("SELECT data FROM map_points WHERE guid = ? AND map_id = 9 AND catalog = 5"), 2);
  EXPECT_EQ(first->find<Text>("lblTimes")->text(), "1/3");
  EXPECT_FALSE(first->find<Widget>("btnAdd")->visibleInTree());

  // Dragged by hand rather than paged, the list still brings out the arrow back.
  EXPECT_FALSE(stages->widget("btnPrev")->visible());
  drag("svList", -300, 0);
  step(30);
  EXPECT_LT(stages->widget<ScrollView>("svList")->offset().x, 0);
  EXPECT_TRUE(stages->widget("btnPrev")->visible());
}

TEST_F(ChallengeJourney, DoorRunsAreCountedAndAClosedDoorIsGrey) {
  app().showModal("TimeDoorView");
  step(2);
  auto* doors = static_cast<TimeDoorView*>(screen("TimeDoorView"));
  ASSERT_NE(doors, nullptr);
  const int open = doors->open(1) ? 1 : 2;
  if (doors->open(1) && doors->open(2)) {
    // Sunday opens both; every day opens one of them at least.
    SUCCEED();
  } else {
    const char* closed = open == 1 ? "pnlCatalog2" : "pnlCatalog1";
    EXPECT_TRUE(doors->widget(closed)->find<ImageView>("imgHero")->grey());
    EXPECT_TRUE(doors->widget(closed)->find<Widget>("imgClosed")->visibleInTree());
    EXPECT_FALSE(doors->widget(open == 1 ? "pnlCatalog1" : "pnlCatalog2")
                     ->find<ImageView>("imgHero")
                     ->grey());
    tap(closed);
    settle();
    EXPECT_NE(textOf("lblText").find("未开启"), std::string::npos);
    screen("AlertView")->close();
    step(2);
  }
  // Runs through the picker until two are won: only a won run counts, and each fight returns
  // through the hub to the door's levels.
  const char* door = open == 1 ? "pnlCatalog1" : "pnlCatalog2";
  tap(door);
  settle();
  int won = 0;
  for (int run = 0; run < 4 && won < 2; ++run) {
    stepUntil([this] { return screen("TimeDoorLevelSelectView") != nullptr; }, 120,
              "the door's levels");
    settle();
    EXPECT_EQ(textOf("lblTimes"), std::to_string(2 - won));
    tap("pnlLevel1");
    // The level's stage dialog: its price and no level, sweep or checkpoints; it starts the run.
    stepUntil([this] { return screen("MapDungeonView") != nullptr; }, 120, "the stage dialog");
    settle();
    const DoorLevelRow* level = role().data().content->doors().level(open, 1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(textOf("lblName"), level->name);
    EXPECT_EQ(textOf("lblPoint"), std::to_string(level->action_point));
    EXPECT_EQ(textOf("lblLevel"), "");
    EXPECT_FALSE(showing("btnSweep10"));
    const int64_t points = role().getAP();
    tap("btnStart");
    stepUntil([this] { return battle() != nullptr; }, 120, "the run");
    EXPECT_EQ(role().getAP(), points - level->action_point) << "the realm took the run's price";
    won += replayToTheEnd();
    leaveTheBattle();
  }
  ASSERT_EQ(won, 2) << "two runs of the first level won within four fights";
  EXPECT_EQ(role().record()["timedoor"].text(), open == 1 ? "2 0" : "0 2");
  EXPECT_EQ(savedRoleText("timedoor"), open == 1 ? "2 0" : "0 2");
  // The third is refused by the picker before asking the realm.
  stepUntil([this] { return screen("TimeDoorLevelSelectView") != nullptr; }, 120,
            "the door's levels, reopened");
  settle();
  EXPECT_EQ(textOf("lblTimes"), "0");
  tap("pnlLevel1");
  settle();
  EXPECT_EQ(textOf("lblText"), "今日次数已用完");
  EXPECT_EQ(battle(), nullptr);
}

TEST_F(ChallengeJourney, StageOneWonOpensStageTwoWhenTheScreenComesBack) {
  seedFreshMap();
  // As the item guide opens it: by name, back to the hub, which reopens it by name.
  const Value back = Value::list(
      {Value{{"window", "GladiatorArenaView"}, {"data", Value{{"catalog", 5}, {"mapid", 9}}}}});
  app().showModal(
      "GladiatorArenaView",
      Value{{"window", "mainView"}, {"catalog", 5}, {"mapid", 9}, {"window_list", back}});
  settle();
  stepUntil([this] { return screen("NavHelpView") != nullptr; }, 60, "the map's first guide");
  screen("NavHelpView")->close();
  step(2);
  auto* stages = static_cast<GladiatorArenaView*>(screen("GladiatorArenaView"));
  ASSERT_NE(stages, nullptr);
  ASSERT_EQ(stages->stages(), 5u);
  EXPECT_TRUE(stages->widget("pnlStage2")->find<Widget>("pnlLock")->visibleInTree());

  tap("btnChallenge");
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 120, "the stage's fight");
  waitForLoading();
  fightToTheEnd(9000);
  const int won = battle()->settlement()->win();
  leaveTheBattle();
  stepUntil([this] { return screen("GladiatorArenaView") != nullptr; }, 120, "the map again");
  settle();
  stages = static_cast<GladiatorArenaView*>(screen("GladiatorArenaView"));
  ASSERT_NE(stages, nullptr);
  ASSERT_EQ(stages->stages(), 5u);
  EXPECT_EQ(stored("SELECT open FROM map_points WHERE guid = ? AND map_id = 9 AND catalog = 5"),
            won ? 1 : 0);
  EXPECT_EQ(stages->widget("pnlStage2")->find<Widget>("pnlLock")->visibleInTree(), !won)
      << "stage 2 opens with the win";
  const int64_t stars = pointNumber("star", 1);
  EXPECT_EQ(stars > 0, won == 1);
  EXPECT_EQ(stages->widget("pnlStage1")->find<ImageView>("imgStar")->picture(),
            "images/challenge/stars_" + std::to_string(stars) + ".png");
}

// A new lord has reached no region with an arena: every entry names the region that opens it,
// and the fight stays closed.
TEST_F(ChallengeJourney, ALowLordSeesWhichRegionOpensEachArena) {
  setLordLevel(2);
  const Value list = openTheArenaList();
  auto* arenas = static_cast<MapArenaView*>(screen("MapArenaView"));
  ASSERT_NE(arenas, nullptr);
  ASSERT_FALSE(arenas->entries().empty());
  const MapTables& maps = role().data().content->maps();
  for (const auto& entry : arenas->entries()) {
    ASSERT_FALSE(entry.matched());
    const MapCatalogRow* region = maps.region(entry.region);
    ASSERT_NE(region, nullptr) << entry.stage["sort_name"].text() << " names no region";
    auto* why = entry.panel->find<Text>("lblNotReached");
    EXPECT_TRUE(why->visibleInTree());
    EXPECT_EQ(why->text(), "抵达【" + region->name + "】后开放");
  }
  EXPECT_EQ(arenas->entries().front().region, 5) << "the lowest cap is region 5's";
  EXPECT_FALSE(find("btnChallenge")->enabled());
}

// Every region's arena, from the world overview: the player stage of the reached region is
// fought and the replay lands on the overview.
TEST_F(ChallengeJourney, AnArenaFoughtFromTheRegionListLandsOnTheOverview) {
  setLordLevel(30);
  seedFreshMap();
  const Value list = openTheArenaList();
  auto* arenas = static_cast<MapArenaView*>(screen("MapArenaView"));
  ASSERT_NE(arenas, nullptr);
  ASSERT_FALSE(arenas->entries().empty());
  size_t matched = 0;
  for (const auto& entry : arenas->entries()) matched += entry.matched() ? 1 : 0;
  EXPECT_EQ(matched, 1u) << "only the reached region's arena can be fought";
  for (const auto& entry : arenas->entries()) {
    EXPECT_EQ(entry.panel->find<Widget>("lblNotReached")->visible(), !entry.matched())
        << "an arena not reached yet says why it cannot be fought";
  }
  const MapArenaView::Entry first = arenas->entries()[arenas->selected()];
  ASSERT_TRUE(first.matched()) << "the lowest cap is region 5's";
  EXPECT_EQ(first.panel->find<Text>("lblTimes")->text(), "3/3");
  EXPECT_TRUE(find("btnChallenge")->enabled());
  // The arrows page the list, and a list filled again keeps its panels.
  ASSERT_GT(arenas->entries().size(), size_t{MapArenaView::kInView});
  tap("btnNext");
  step(15);
  tap("btnPrev");
  step(15);
  arenas->update(Value{{"data", list}});
  settle();
  EXPECT_EQ(arenas->entries()[arenas->selected()].panel->find<Text>("lblTimes")->text(), "3/3");

  tap("btnChallenge");
  stepUntil([this] { return battle() != nullptr && battle()->fight(); }, 120, "the replay");
  EXPECT_EQ(battle()->startData().value()["window_list"][0]["window"].text(), "MainMapView");
  waitForLoading();
  fightToTheEnd(9000);
  const int won = battle()->settlement()->win();
  const size_t sort = static_cast<size_t>(first.stage["sort"].integer());
  EXPECT_EQ(pointNumber("data", sort), won ? 1 : 0) << "the realm charges a won fight only";
  EXPECT_EQ(pointNumber("star", sort), won ? 3 : 0);
  leaveTheBattle();
  stepUntil([this] { return screen("MainMapView") != nullptr; }, 300, "the world overview");
  EXPECT_EQ(screen("MapArenaView"), nullptr) << "the list is not reopened";
}

}  // namespace
}  // namespace hm::test
