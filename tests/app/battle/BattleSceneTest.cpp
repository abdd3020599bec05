// The battle scene on the real game: loading behind the loading screen, the bars that slide
// in, the backdrop of the battle type, the clock, and the way back after a fight that the
// server decided.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BattleSceneFixture.h"
#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/battle/Background.h"
#include "app/views/battle/BattleArt.h"
#include "app/views/battle/BattleHud.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/BattleTables.h"
#include "battle/FightCore.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "tables/HeroCatalog.h"

namespace hm::test {
namespace {

TEST_F(BattleScene, LoadsEveryUnitBehindTheLoadingScreenAndSlidesTheBarsIn) {
  battleView* view = enter(BattleType::Arena, duel({1, 2, 3}, {4, 5, 6}));
  ASSERT_NE(view->fight(), nullptr);
  EXPECT_EQ(view->layoutName(), "map_arena");
  EXPECT_EQ(view->backgrounds().size(), 7u + 1u);  // seven layers and the road
  step(1);
  EXPECT_NE(screen("LoadingLongView"), nullptr) << "the pictures load behind a loading screen";
  // One picture a frame, each counted with its share of the whole.
  std::set<std::string> counts;
  for (int i = 0; i < 30 && screen("LoadingLongView"); ++i) {
    counts.insert(textOf("lblText"));
    step(1);
  }
  const std::string loading = app().texts().tip("LOADING");
  for (const char* count : {"1/6    16%", "3/6    50%", "6/6    100%"}) {
    EXPECT_TRUE(counts.count(loading + count)) << count;
  }
  waitForLoading();
  EXPECT_EQ(screen("LoadingLongView"), nullptr);
  EXPECT_EQ(view->stage()->spriteCount(), 6u);
  EXPECT_TRUE(showing("btnPause"));
  EXPECT_FALSE(showing("btnSkip"));
  EXPECT_GE(find("topPanel")->worldBounds().top(), 639.f);
  step(1);
  EXPECT_EQ(textOf("lblName"), "1:30");
  shoot("arena_start.png");
}

// The opening fight comes before a role has a hub: nothing in it leaves for one, and its end
// goes to the tutorial's next entry with no result window and no submission.
TEST_F(BattleScene, TheOpeningFightHasNoWayToTheHubAndEndsWithoutAWindow) {
  enter(BattleType::Nav, duel({1, 2, 3}, {400, 401}));
  waitForLoading();
  EXPECT_FALSE(showing("btnClose"));
  EXPECT_TRUE(showing("btnSkip"));
  tap("btnPause");
  stepUntil([this] { return showing("btnResume"); }, 30, "the pause screen");
  EXPECT_FALSE(showing("btnExit"));
  tap("btnResume");
  fightToTheEnd();
  step(90);
  EXPECT_EQ(screen("BattleResultWinView"), nullptr);
  EXPECT_EQ(screen("BattleResultLoseView"), nullptr);
  EXPECT_EQ(screen("mainView"), nullptr);
  EXPECT_FALSE(link().lastBody()["star"].present()) << "the opening fight submits nothing";
}

// A strip of moments of a full fight, three heroes a side with the player's three backups, to
// be looked at: the meeting, the blows, the casts and their hits, the fallen, and the end.
TEST_F(BattleScene, WritesAStripOfMomentsOfAFullFight) {
  enter(BattleType::Arena, duel({1, 4, 7}, {2, 5, 8}, 30, 30, {10, 13, 16}));
  waitForLoading();
  for (int moment = 1; moment <= 8 && !battle()->stopped(); ++moment) {
    step(moment == 1 ? 20 : 55);
    shoot("fight_strip_" + std::to_string(moment) + ".png");
  }
  fightToTheEnd(9000);
  EXPECT_TRUE(battle()->stopped());
}

// Every unit of the tables has its own figure and portrait; the stand-in is only for a
// skin that names no file, and one that would leave its folder never reaches the disk.
TEST_F(BattleScene, EveryUnitHasItsOwnFigureAndAForeignSkinGetsTheStandIn) {
  const auto heroes = BattleTables::heroes(role().data());
  ASSERT_TRUE(heroes);
  for (int id : heroes->heroIds()) {
    const std::string& skin = heroes->hero(id)->getSkin();
    SCOPED_TRACE(skin);
    EXPECT_TRUE(BattleArt::isSkinName(skin));
    EXPECT_TRUE(BattleArt::hasRig(BattleArt::figureRig(skin)));
    EXPECT_TRUE(skin == "Lancer" || BattleArt::figureRig(skin) != BattleArt::kStandInFigure);
    EXPECT_TRUE(BattleArt::hasPicture(BattleArt::portrait(skin)));
  }
  EXPECT_TRUE(BattleArt::hasRig(BattleArt::kStandInFigure));
  for (const char* foreign : {"../Lancer", "heroes/Lancer", "..", "a\\b", "", "Lancer.png"}) {
    SCOPED_TRACE(foreign);
    EXPECT_FALSE(BattleArt::isSkinName(foreign));
    EXPECT_EQ(BattleArt::portrait(foreign), "");
    EXPECT_EQ(BattleArt::figureRig(foreign), BattleArt::kStandInFigure);
  }
}

TEST_F(BattleScene, AServerDecidedWinWalksThenOpensTheWinWindowAndReturns) {
  enter(BattleType::Arena, duel({1, 2, 3}, {400}, 40, 1));
  waitForLoading();
  fightToTheEnd();
  EXPECT_EQ(battle()->settlement()->win(), 1);
  EXPECT_FALSE(battle()->settlement()->submitted());
  step(30);
  EXPECT_EQ(screen("BattleResultWinView"), nullptr) << "the window waits two seconds";
  stepUntil([this] { return showing("btnClose") && screen("BattleResultWinView"); }, 200,
            "the win window");
  shoot("arena_win.png");
  tap("btnClose");
  stepUntil([this] { return screen("mainView") != nullptr; }, 60, "the hub");
  step(5);
}

// The tick that meets a tutorial pause frame pauses the scene and still finishes: the fight
// takes its next frame and the clock reads it; the frames after stand still.
TEST_F(BattleScene, ATutorialPauseFrameFinishesItsTickThenHolds) {
  constexpr int kPauseAt = 40;
  // A tutorial entry that opens nothing keeps the pause until the tutorial resumes it.
  app().sharedProxy<NavHelpProxy>().setData(Value::list({Value{{"wait", true}}}));
  battleView* view = enter(BattleType::Arena, duel({1, 2, 3}, {4, 5, 6}, 30, 30), Value::record(),
                           "mainView", Value{{"pause", Value::list({kPauseAt})}});
  waitForLoading();
  stepUntil([view] { return view->frames() == kPauseAt; }, 120, "the pause frame");
  ASSERT_FALSE(view->paused());
  step(1);
  EXPECT_TRUE(view->paused());
  EXPECT_EQ(view->frames(), kPauseAt + 1);
  EXPECT_EQ(view->fight()->frame(), kPauseAt + 1) << "the fight is ticked with the next frame";
  const int maxFrame = view->fight()->config().MAX_FRAME;
  EXPECT_EQ(textOf("lblName"), BattleHud::clockText(maxFrame, kPauseAt + 1));
  step(30);
  EXPECT_EQ(view->frames(), kPauseAt + 1) << "a paused scene counts no frames";
  EXPECT_EQ(view->fight()->frame(), kPauseAt + 1);
  view->doResume();
  step(1);
  EXPECT_EQ(view->frames(), kPauseAt + 2);
}

// The fight's clock and a hero's power have baked pictures of their own, not the action
// points' lightning.
TEST_F(BattleScene, TheClockAndThePowerShowPicturesOfTheirOwn) {
  constexpr const char* kActionPoints = "images/ui/icon_energy.png";
  struct Shown {
    const char* layout;
    const char* widget;
    const char* picture;
  };
  for (const Shown& shown :
       {Shown{"battle/battleView", "imgClock", "images/ui/icon_clock.png"},
        Shown{"challenge/arenaView", "imgPower", "images/ui/icon_power.png"},
        Shown{"challenge/heroInfoView", "imgPowerIcon", "images/ui/icon_power.png"}}) {
    SCOPED_TRACE(shown.layout);
    Result<std::unique_ptr<Widget>> root = LayoutLoader::shared().load(shown.layout);
    ASSERT_TRUE(root) << root.error();
    const auto* image = (*root)->findOptional<ImageView>(shown.widget);
    ASSERT_NE(image, nullptr) << shown.widget;
    EXPECT_EQ(image->picture(), shown.picture);
    EXPECT_NE(image->picture(), kActionPoints);
    EXPECT_TRUE(BattleArt::hasPicture(shown.picture)) << "the picture is baked";
  }
}

// A fight whose start answer came back spoilt tells the player so and goes back where it came
// from, instead of leaving a stage whose bars never slide in.
TEST_F(BattleScene, AFightStartedWithABrokenRecordTellsSoAndGoesBack) {
  Value wrongAttacks = duel({1}, {400}).toValue();
  wrongAttacks.set("attacks", "not a list");
  const Value retvals[] = {Value(), Value(-1), Value::record(), wrongAttacks};
  for (const Value& retval : retvals) {
    SCOPED_TRACE(describe(retval));
    log().expect("the fight cannot be set up");
    auto* view = static_cast<battleView*>(app().enterScene("battleView"));
    ASSERT_NE(view, nullptr);
    view->start("mainView", BattleStartData::make(BattleType::Arena, retval));
    stepUntil([this] { return screen("mainView") != nullptr; }, 60, "the way back");
    EXPECT_EQ(screen("battleView"), nullptr);
    step(5);
  }
}

}  // namespace
}  // namespace hm::test
