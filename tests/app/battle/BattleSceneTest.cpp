// The battle scene on the real game: loading behind the loading screen, the bars that slide
// in, the backdrop of the battle type, the clock, and the way back after a fight that the
// server decided.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "app/frame/AppBase.h"
#include "app/views/battle/Background.h"
#include "app/views/battle/BattleHud.h"
#include "app/views/battle/BattleSettlement.h"
#include "battle/FightCore.h"
#include "engine/ui/Text.h"

namespace hm::test {
namespace {

TEST_F(BattleScene, LoadsEveryUnitBehindTheLoadingScreenAndSlidesTheBarsIn) {
  battleView* view = enter(BattleType::Arena, duel({1, 2, 3}, {4, 5, 6}));
  ASSERT_NE(view->fight(), nullptr);
  EXPECT_EQ(view->layoutName(), "map_arena");
  EXPECT_EQ(view->backgrounds().size(), 7u + 1u);  // seven layers and the road
  step(1);
  EXPECT_NE(screen("LoadingLongView"), nullptr) << "the pictures load behind a loading screen";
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

}  // namespace
}  // namespace hm::test
