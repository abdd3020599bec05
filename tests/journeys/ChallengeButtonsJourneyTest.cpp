// Every side button of the ranked screens leads where its caption says: the line-up editor,
// the bag, the inn, the heroes, the rankings, the rules and the logs, each closed again to
// the screen that opened it.
#include <gtest/gtest.h>

#include <vector>

#include "ChallengeJourney.h"
#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "platform/Settings.h"

namespace hm::test {
namespace {

struct SideButton {
  const char* button;
  const char* opens;
};

struct RankedScreen {
  const char* name;
  std::vector<SideButton> buttons;
};

class ChallengeButtonsJourney : public RankedJourney {
 protected:
  void SetUp() override {
    RankedJourney::SetUp();
    setLordLevel(30);
    for (const char* seen : {"ArenaView", "TowerView"}) {
      app().settings().setBool(std::string(seen) + "_" + std::to_string(role().getGUID()), true);
    }
  }

  // The screen as its opener shows it: the boss with the realm's answer, the others by name.
  void open(const char* name) {
    if (std::string_view(name) == "BossView") {
      app().showModal(name, bossInfo());
    } else {
      app().showModal(name);
    }
    settle();
    ASSERT_NE(screen(name), nullptr);
  }
};

TEST_F(ChallengeButtonsJourney, EverySideButtonOpensItsScreenAndComesBack) {
  const std::vector<RankedScreen> screens = {
      {"ArenaView",
       {{"btnDesc", "ArenaRewardsListView"},
        {"btnTroop", "TroopView"},
        {"btnStorage", "StorageView"},
        {"btnInn", "InnView"},
        {"btnHero", "HerosView"},
        {"btnLog", "BattleLogView"}}},
      {"HallView",
       {{"btnDesc", "DescView"}, {"btnTroop", "TroopView"}, {"btnLog", "BattleLogView"}}},
      {"TowerView",
       {{"btnLadder", "LadderView"},
        {"btnTroop", "TroopView"},
        {"btnStorage", "StorageView"},
        {"btnHero", "HerosView"}}},
      {"BossView",
       {{"btnDesc", "DescView"},
        {"btnTroop", "TroopView"},
        {"btnStorage", "StorageView"},
        {"btnInn", "InnView"},
        {"btnHero", "HerosView"}}},
  };
  for (const RankedScreen& ranked : screens) {
    SCOPED_TRACE(ranked.name);
    open(ranked.name);
    for (const SideButton& side : ranked.buttons) {
      SCOPED_TRACE(side.button);
      tap(side.button);
      stepUntil([&] { return screen(side.opens) != nullptr; }, 300, side.opens);
      settle();
      screen(side.opens)->close();
      settle();
      step(3);
      EXPECT_EQ(screen(side.opens), nullptr);
      ASSERT_NE(screen(ranked.name), nullptr) << "the way back";
    }
    screen(ranked.name)->close();
    settle();
    step(3);
  }
}

}  // namespace
}  // namespace hm::test
