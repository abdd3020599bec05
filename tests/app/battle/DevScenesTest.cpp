// The developer battle scenes on the real game: the sandbox acts only on its buttons, picks
// and restarts keep the motion record, the joystick walks the hero and scales its pace; none
// of it leaks into the next real fight. The billboard camera moves only over the ground.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "app/frame/AppBase.h"
#include "app/views/battle/BillBoardView.h"
#include "app/views/battle/JoystickTestView.h"
#include "app/views/battle/SandboxTest.h"
#include "battle/FightCore.h"
#include "battle/Soldier.h"
#include "engine/Director.h"

namespace hm::test {
namespace {

// Opens developer scenes through the app by class name, then taps buttons, injects touches or
// drags, and reads the outcome back from the fight, its config, the text fields and the camera.
// The open helper does the part the fight scenes share: it starts the test fight and waits for
// loading, so a test can ask for the main hero straight away. Both fight tests end by entering an
// ordinary battle in the same app, where a setting carried over from the test scene would show.
// The rules test calls static functions alone and needs no scene.
class DevScenes : public BattleScene {
 protected:
  template <class V>
  V* open(int index, std::optional<SkillMotion> motion = std::nullopt) {
    auto* view = dynamic_cast<V*>(app().enterScene(V::kClass));
    EXPECT_NE(view, nullptr);
    view->start(index, motion);
    // The fight may not exist yet when polling begins, so the pointer is tested before
    // isLoadCompleted is asked of it.
    stepUntil([view] { return view->fight() && view->fight()->isLoadCompleted(); }, 60,
              "the test fight");
    step(2);
    return view;
  }
};

TEST(DevSceneRules, StartIndexesWrapRoundTheList) {
  // Indexes count from 1 to the list's size. Anything below 1 goes to the last entry, so -4 gives
  // 93 and not 89, while 94 comes round to 1.
  EXPECT_EQ(BattleTestScene::wrapIndex(0, 93), 93);
  EXPECT_EQ(BattleTestScene::wrapIndex(-4, 93), 93);
  EXPECT_EQ(BattleTestScene::wrapIndex(94, 93), 1);
  EXPECT_EQ(BattleTestScene::wrapIndex(7, 93), 7);
  EXPECT_EQ(SandboxTest::heroIds().size(), 93u);
  EXPECT_EQ(JoystickTestView::heroIds().size(), 76u);
  EXPECT_EQ(JoystickTestView::directionAt(40), -1);
  EXPECT_EQ(JoystickTestView::directionAt(160), 1);
  EXPECT_EQ(JoystickTestView::directionAt(100), std::nullopt);
}

TEST_F(DevScenes, TheSandboxActsOnItsButtonsAndKeepsItsMotionAcrossARestart) {
  SkillMotion motion;
  // The second number of each spec is the one read back below, 2 from tfShakeStrength and 10 from
  // tfZoomDelay; their neighbours differ, so a mixed-up field would fail.
  motion.shake = ShakeSpec{12, 2};
  motion.zoom = ZoomSpec{4, 10, 6};
  SandboxTest* sandbox = open<SandboxTest>(0, motion);
  EXPECT_EQ(sandbox->heroId(), sandbox->heroList().back()) << "index 0 tests the last hero";
  EXPECT_TRUE(sandbox->fight()->config().DEBUG);
  EXPECT_EQ(textOf("tfShakeStrength"), "2");
  EXPECT_EQ(textOf("tfZoomDelay"), "10");
  auto* hero = dynamic_cast<Soldier*>(sandbox->fight()->getMainHero());
  ASSERT_NE(hero, nullptr);
  // These idle frames give the hero time to start a skill unasked; without them the null check
  // would prove little.
  step(60);
  EXPECT_EQ(hero->getCurrentSkill(), nullptr) << "in debug mode the hero waits for a button";
  tap("btn_attack");
  EXPECT_NE(hero->getCurrentSkill(), nullptr);
  tap("btnPause");
  // Read after the pause tap, so frames run by the tap itself are not counted against the pause.
  const int frames = sandbox->frames();
  step(10);
  EXPECT_EQ(sandbox->frames(), frames);
  tap("btnPause");
  shoot("sandbox.png");

  tap("lblName");  // the same hero again, in a fresh scene
  stepUntil([this] { return screen("SandboxTest") != nullptr && screen("SandboxTest") != nullptr; },
            10, "the fresh sandbox");
  step(5);
  // Looked up again because the restart replaces the scene; the old sandbox pointer must not be
  // used from here on.
  auto* fresh = dynamic_cast<SandboxTest*>(screen("SandboxTest"));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(textOf("tfShakeStrength"), "2") << "the motion record goes with the restart";
  tap("btnClose");
  stepUntil([this] { return screen("mainView") != nullptr; }, 60, "the hub");
  step(5);

  // A real fight afterwards runs on its own settings.
  enter(BattleType::Arena, duel({1}, {400}));
  waitForLoading();
  EXPECT_FALSE(battle()->fight()->config().DEBUG);
}

TEST_F(DevScenes, TheStickWalksTheHeroAndTheButtonsScaleItsPace) {
  JoystickTestView* stick = open<JoystickTestView>(2);
  auto* hero = dynamic_cast<Soldier*>(stick->fight()->getMainHero());
  ASSERT_NE(hero, nullptr);
  // Read before any button is tapped, as the base for the factors below and for the ordinary fight
  // at the end.
  const double pace = stick->fight()->config().move_step;
  // Each btn_run doubles the step and btn_in halves it: 1, 2, 4, then 2 times the pace, which is
  // the factor left for the walk below.
  tap("btn_run");
  tap("btn_run");
  EXPECT_DOUBLE_EQ(stick->fight()->config().move_step, pace * 4);
  tap("btn_in");
  EXPECT_DOUBLE_EQ(stick->fight()->config().move_step, pace * 2);

  // A finger held left of the stick's middle walks the hero left.
  auto& director = Director::instance();
  const Vec2 start = director.worldToWindow({300, 300});
  const Vec2 left = director.worldToWindow({40, 300});
  director.injectTouch(TouchPhase::Began, start);
  step();
  director.injectTouch(TouchPhase::Moved, left);
  // Read before the next frame runs, so exactly ten frames are measured: each moves the hero 2 *
  // pace, 20 * pace in all.
  const double x = hero->getPositionX();
  step(10);
  EXPECT_EQ(stick->direction(), -1);
  EXPECT_NEAR(hero->getPositionX(), x - 10 * pace * 2, 1e-6);
  director.injectTouch(TouchPhase::Ended, left);
  step(2);
  EXPECT_EQ(stick->direction(), std::nullopt);
  shoot("joystick.png");

  enter(BattleType::NPC, waves({1}, {{400}}));
  waitForLoading();
  EXPECT_DOUBLE_EQ(battle()->fight()->config().move_step, pace) << "the pace was that fight's own";
}

TEST_F(DevScenes, TheBillboardCameraMovesOverTheGroundOnly) {
  auto* view = dynamic_cast<BillBoardView*>(app().enterScene("BillBoardView"));
  ASSERT_NE(view, nullptr);
  step(2);
  view->drag(30, 80);
  EXPECT_EQ(view->cameraPosition().y, 0);
  EXPECT_GT(view->cameraPosition().z, 0) << "dragging down moves forward";
  EXPECT_LT(view->cameraPosition().x, 0.0 + 1e-9);
  // At the camera's own z the depth is 0, so a perspective projection has no answer and the result
  // is empty.
  EXPECT_FALSE(view->project({0, 0, view->cameraPosition().z}).has_value())
      << "a point on the eye's own plane projects nowhere";
  ASSERT_TRUE(view->project({0, 0, 900}).has_value());
  shoot("billboard.png");
}

// At 21:9 the far boards reach both edges of the window, as they do at 3:2.
TEST_F(DevScenes, TheBillboardFillsAWideWindow) {
  for (const int width : {960, 1496}) {
    // The resize comes before the scene is entered, so the view is built for the new width.
    Director::instance().resizeOffscreen(width, 640);
    auto* view = dynamic_cast<BillBoardView*>(app().enterScene("BillBoardView"));
    ASSERT_NE(view, nullptr);
    step(2);
    const Node* sky = view->find("board0");
    ASSERT_NE(sky, nullptr);
    const Rect bounds = sky->worldBounds();
    EXPECT_LE(bounds.left(), 0.f) << width;
    EXPECT_GE(bounds.right(), Director::instance().visibleSize().width) << width;
  }
}

}  // namespace
}  // namespace hm::test
