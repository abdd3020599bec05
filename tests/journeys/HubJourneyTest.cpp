// The castle hub as a player meets it after signing in, against the real local realm: the
// panels show the saved role, buildings answer only on their opaque pixels and only to taps,
// a locked building says when it opens, and action points come back as the clock runs.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/views/hub/HubPanorama.h"
#include "app/views/hub/mainView.h"
#include "engine/Director.h"
#include "engine/ui/ScrollView.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

constexpr int kBackdoor = 1;
constexpr int kTower = 12;

class HubJourney : public Journey {
 protected:
  void enterHub() {
    signIn(Save::veteran());
    stepUntil([this] { return hub() != nullptr; }, 600, "the hub");
    settle();
  }
  mainView* hub() const { return dynamic_cast<mainView*>(screen("mainView")); }
  HubPanorama& panorama() const { return hub()->panorama(); }

  // A touch that goes down at `from`, moves by `by` in small steps and lifts.
  void touch(Vec2 from, Vec2 by = {}) {
    auto& director = Director::instance();
    director.injectTouch(TouchPhase::Began, director.worldToWindow(from));
    step();
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
      const float f = static_cast<float>(i) / kSteps;
      director.injectTouch(TouchPhase::Moved,
                           director.worldToWindow({from.x + by.x * f, from.y + by.y * f}));
      step();
    }
    director.injectTouch(TouchPhase::Ended, director.worldToWindow(from + by));
    step(2);
  }
  // A point of the building, as an offset from its centre, on the screen.
  Vec2 onBuilding(int id, Vec2 offset = {}) const {
    return panorama().buildingOnScreen(id) + offset;
  }
};

TEST_F(HubJourney, ThePanelsShowTheSavedRole) {
  enterHub();
  EXPECT_EQ(textOf("lblUserName"), "老练的领主");
  EXPECT_EQ(textOf("lblLevel"), "25");
  EXPECT_EQ(textOf("lblGold"), "486000");
  EXPECT_EQ(textOf("lblDiamond"), "2380");
  // The cap is the configured 60 plus the team level.
  EXPECT_EQ(textOf("lblStamina"), "85/85");
}

TEST_F(HubJourney, ActionPointsComeBackAsTheClockRuns) {
  enterHub();
  const int64_t start = app().config().now();
  role().setAP(80);
  role().setApStamp(start);
  clock().advanceSeconds(2 * 360 + 80);
  step(35);
  EXPECT_EQ(role().getAP(), 82);
  EXPECT_EQ(role().getApStamp(), start + 720);
  EXPECT_EQ(textOf("lblStamina"), "82/85");
  const int64_t left = start + 3 * 360 - app().config().now();
  ASSERT_GT(left, 60);
  const auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  EXPECT_EQ(hub()->actionPointCountdown(),
            "下一点体力恢复：" + two(left / 60) + ":" + two(left % 60));

  // Many intervals later the bar is full, and the next interval starts from that moment.
  clock().advanceSeconds(10 * 360);
  step(35);
  EXPECT_EQ(role().getAP(), 85);
  EXPECT_NEAR(role().getApStamp(), app().config().now(), 2);
  EXPECT_EQ(hub()->actionPointCountdown(), "体力已满");
}

TEST_F(HubJourney, ABuildingAnswersATapOnItsOpaquePixelsButNotADrag) {
  enterHub();
  // The great gate stands in view at the start, where the first guide points.
  const Vec2 gate = onBuilding(kBackdoor);
  EXPECT_NEAR(gate.x, 328, 1);
  EXPECT_NEAR(gate.y, 379, 1);
  EXPECT_EQ(panorama().buildingAt({381, 368}, true), kBackdoor);

  // Above the gatehouse, between its towers, the picture is clear: nothing answers.
  touch(onBuilding(kBackdoor, {0, 80}));
  EXPECT_EQ(app().storedView("MainMapView"), nullptr);

  // A horizontal slide of six points is a drag, even ending on the gate; a vertical one of
  // twenty is still a tap (below).
  touch(onBuilding(kBackdoor, {-3, 0}), {6, 0});
  EXPECT_EQ(app().storedView("MainMapView"), nullptr);

  // A tap opens the world overview.
  touch(onBuilding(kBackdoor, {53, 9}), {0, -20});
  stepUntil([this] { return app().storedView("MainMapView") != nullptr; }, 30, "the overview");
}

TEST_F(HubJourney, ALockedBuildingSaysWhenItOpens) {
  enterHub();
  panorama().surface().scrollToRight();
  step(2);
  touch(onBuilding(kTower));
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the tip");
  EXPECT_EQ(textOf("lblText"), "领主等级达到后开放：30");
  EXPECT_EQ(app().storedView("TowerView"), nullptr);
}

TEST_F(HubJourney, ALevelUpAnnouncesWhatItUnlocksAndOpensTheBuilding) {
  enterHub();
  role().setExp(30, 0);
  role().events().dispatch(RoleLevelUpOk{});
  stepUntil([this] { return screen("UnlockView") != nullptr; }, 30, "the unlock notice");
  const std::string tower =
      app().texts().entry(TextTable::Tips, "UNLOCK_LIST")["l_tower"]["name"].text();
  ASSERT_FALSE(tower.empty());
  EXPECT_EQ(textOf("lblText"), "新功能开放：" + tower);
  tap(screen("UnlockView")->activePanel());
  stepUntil([this] { return screen("UnlockView") == nullptr; }, 30, "the notice closed");
  // The tower's plate lost its lock, and a tap now opens it.
  panorama().surface().scrollToRight();
  step(2);
  touch(onBuilding(kTower));
  stepUntil([this] { return screen("TowerView") != nullptr; }, 120, "the tower");
}

}  // namespace
}  // namespace hm::test
