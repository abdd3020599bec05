// The arena as a player meets it: the first visit's guide once, a rival looked at, a fight
// the realm decided replayed to the end it recorded and the arena back with one fight fewer,
// the fights run out and one bought, and the fight watched again from the log.
#include <gtest/gtest.h>

#include "ChallengeJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/battleView.h"
#include "app/views/guide/NavHelpView.h"
#include "engine/Director.h"
#include "platform/Settings.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"

namespace hm::test {
namespace {

class ArenaJourney : public RankedJourney {
 protected:
  // The hub's arena building opens the screen, which asks the realm for its standing.
  void openArena() {
    app().showModal("ArenaView");
    settle();
    ASSERT_NE(screen("ArenaView"), nullptr);
  }
  int64_t storedArena(std::string_view field) {
    return stored("SELECT " + std::string(field) + " FROM arena WHERE guid = ?");
  }
};

TEST_F(ArenaJourney, FightRunOutBuyAndWatchAgain) {
  const std::string firstVisit = "ArenaView_" + std::to_string(role().getGUID());
  EXPECT_FALSE(app().settings().getBool(firstVisit));
  openArena();
  EXPECT_TRUE(app().settings().getBool(firstVisit)) << "the guide is due once";
  // The first visit's guide points at the defence line-up: touched there, it lets go.
  stepUntil([this] { return screen("NavHelpView") != nullptr; }, 60, "the first visit's guide");
  step(3);
  const Vec2 spot = static_cast<NavHelpView*>(screen("NavHelpView"))->spotOnScreen();
  auto& director = Director::instance();
  director.injectTouch(TouchPhase::Began, director.worldToWindow(spot));
  step();
  director.injectTouch(TouchPhase::Ended, director.worldToWindow(spot));
  settle();
  stepUntil([this] { return screen("NavHelpView") == nullptr; }, 60, "the guide closed");
  while (!screen("ArenaView")->activePanel()->visibleInTree() || screen("TroopView")) {
    tap("btnClose");
    settle();
  }
  EXPECT_EQ(textOf("lblAdd"), "5");
  EXPECT_EQ(textOf("lblIntegral"), "1000");
  EXPECT_FALSE(showing("imgPlus")) << "nothing to buy while fights are left";

  // A rival's heroes, from its saved line-up.
  tapInRow(0, "btnRow");
  settle();
  ASSERT_NE(screen("HeroTroopInfoView"), nullptr);
  EXPECT_TRUE(showing("pnlHero1"));
  tap(screen("HeroTroopInfoView")->activePanel());
  EXPECT_EQ(screen("HeroTroopInfoView"), nullptr) << "a touch on the board closes it";
  step(2);

  // A fight: the replay ends as the realm decided, and the arena comes back.
  tapInRow(0, "btnGo");
  const int won = replayToTheEnd();
  EXPECT_EQ(storedArena("win"), won) << "the replay ends as the realm recorded";
  EXPECT_EQ(storedArena("times"), 1);
  EXPECT_FALSE(battle()->startData().value()["window_list"].present())
      << "the hub reopens the arena by the fight's type alone";
  leaveTheBattle();
  stepUntil([this] { return screen("ArenaView") != nullptr; }, 120, "the arena, reopened");
  settle();
  settle();
  EXPECT_EQ(textOf("lblAdd"), "4") << "one fight fewer";
  EXPECT_EQ(textOf("lblIntegral"), won ? "1030" : "990");

  // Out of fights: the go button refuses, the purchase opens (VIP 3 buys one a day).
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE arena SET times = 5 WHERE guid = ?").with(role().getGUID()).run();
    context.store.prepare("UPDATE roles SET vip_exp = 300 WHERE guid = ?")
        .with(role().getGUID())
        .run();
  });
  role().setVipExp(300);
  screen("ArenaView")->close();
  step(2);
  openArena();
  step(5);
  EXPECT_EQ(screen("NavHelpView"), nullptr) << "the guide comes once";
  EXPECT_EQ(textOf("lblAdd"), "0");
  EXPECT_TRUE(showing("imgPlus"));
  tapInRow(0, "btnGo");
  settle();
  EXPECT_EQ(textOf("lblText"), "今日次数已用完");
  screen("AlertView")->close();
  step(2);
  const int64_t stone = role().getStone();
  tap("btn_add_add");
  settle();
  EXPECT_NE(textOf("lblText").find("20"), std::string::npos) << "the first purchase's price";
  tap("btnOk");
  settle();
  EXPECT_EQ(textOf("lblAdd"), "1");
  EXPECT_EQ(role().getStone(), stone - 20);
  EXPECT_EQ(storedArena("times"), 4);
  EXPECT_EQ(storedArena("buy_times"), 1);

  // The log: the fight watched again ends as it did.
  tap("btnLog");
  settle();
  ASSERT_NE(screen("BattleLogView"), nullptr);
  tapInRow(0, "btn_look");
  EXPECT_EQ(replayToTheEnd(), won);
}

TEST_F(ArenaJourney, TheGuideComesOnlyOnTheFirstVisitOfEachRole) {
  const std::string key = "ArenaView_" + std::to_string(role().getGUID());
  app().settings().setBool(key, true);
  openArena();
  EXPECT_TRUE(app().settings().getBool(key));
  EXPECT_FALSE(app().settings().getBool("ArenaView_" + std::to_string(role().getGUID() + 1)))
      << "another role on this device has its own first visit";
}

}  // namespace
}  // namespace hm::test
