// The battlefield's shake, zoom and darkening end where they began, whatever overlaps or
// interrupts them: a second zoom, a shake during a zoom, a hero switch, a pause, the window
// resized. The road and its backdrop then lie over the whole window at scale 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "app/views/battle/BattleStage.h"
#include "battle/BattleLoop.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"

namespace hm::test {
namespace {

// Plays scripts of overlapping camera effects on a running battle and checks that the road's panel
// comes back to its resting place. Each script lists requests by frame; the test enters a new
// battle per script, issues the requests due before stepping each frame, waits for the zoom and
// shake to finish and compares the panel with the window. The same rest check runs before the
// script, so a bad start is not blamed on the effects.
enum class Ask { Zoom, Shake, Dark, Light, Pause, Resume, Switch, Resize };

struct Asked {
  // Counted from 0 once loading is over; the loop ends at 40, so a later request would never be
  // made.
  int frame;
  Ask ask;
};

struct Case {
  const char* name;
  std::vector<Asked> script;
};

class BattleCamera : public BattleScene {
 protected:
  void ask(Ask what) {
    // Looked up at each request because every script runs in a battle of its own.
    battleView* view = battle();
    BattleStage& stage = *view->stage();
    switch (what) {
      case Ask::Zoom:
        // The zoom needs a living reference to the first attacking hero, which the test asserts
        // before the script starts.
        stage.doScaleScreen(*view->fight()->getAttackFirstHero(), {6, 10, 6});
        return;
      case Ask::Shake:
        stage.doShakeScreen({0, 3});
        return;
      case Ask::Dark:
        stage.doDark();
        return;
      case Ask::Light:
        stage.hideDark();
        return;
      case Ask::Pause:
        view->doPause();
        return;
      case Ask::Resume:
        view->doResume();
        return;
      case Ask::Switch:
        // A switch goes through the battle loop's queue, not to the stage.
        view->loop()->queueSwitch(1);
        return;
      case Ask::Resize:
        Director::instance().resizeOffscreen(1280, 548);
        return;
    }
  }

  // The road's panel over the whole window at scale 1, nothing darkened.
  void expectAtRest(const std::string& what) {
    const Widget* panel = battle()->widget("roadParentPanel");
    // Read at each call, so after a resize the panel is measured against the new window, not the
    // one the effect began in.
    const Size window = Director::instance().visibleSize();
    const Rect drawn = panel->worldBounds();
    EXPECT_NEAR(drawn.x, 0, 0.5) << what;
    EXPECT_NEAR(drawn.y, 0, 0.5) << what;
    EXPECT_NEAR(drawn.width, window.width, 0.5) << what;
    EXPECT_NEAR(drawn.height, window.height, 0.5) << what;
    EXPECT_FLOAT_EQ(panel->scaleX(), 1) << what;
    EXPECT_FLOAT_EQ(panel->scaleY(), 1) << what;
    // The dark layer must be gone altogether; one that is merely transparent would fail here.
    EXPECT_EQ(battle()->stage()->darkLayer(), nullptr) << what;
  }
};

TEST_F(BattleCamera, EveryEffectEndsWhereItBeganWhateverOverlapsIt) {
  // Every Dark has its Light and every Pause its Resume, since an open one would keep the battle
  // from coming to rest.
  const Case cases[] = {
      {"a shake during a zoom's end", {{0, Ask::Zoom}, {18, Ask::Shake}}},
      {"a zoom during a shake", {{0, Ask::Shake}, {3, Ask::Zoom}}},
      {"a shake as the zoom begins", {{0, Ask::Shake}, {1, Ask::Zoom}, {20, Ask::Shake}}},
      {"a second zoom during the first", {{0, Ask::Zoom}, {8, Ask::Zoom}, {30, Ask::Zoom}}},
      {"a pause during a zoom", {{0, Ask::Zoom}, {4, Ask::Pause}, {40, Ask::Resume}}},
      {"the window resized during a zoom", {{0, Ask::Zoom}, {5, Ask::Shake}, {9, Ask::Resize}}},
      {"darkenings over a zoom and a shake",
       {{0, Ask::Dark},
        {2, Ask::Zoom},
        {3, Ask::Dark},
        {10, Ask::Light},
        {12, Ask::Shake},
        {20, Ask::Light}}},
      {"a hero switch during a zoom", {{0, Ask::Zoom}, {3, Ask::Switch}, {12, Ask::Shake}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the resize an earlier script may have left behind.
    Director::instance().resizeOffscreen(960, 640);
    enter(BattleType::Arena, duel({1, 2, 3}, {4, 5, 6}, 30, 30, {10, 13, 16}));
    waitForLoading();
    ASSERT_NE(battle()->fight()->getAttackFirstHero(), nullptr);
    expectAtRest("before");
    for (int frame = 0; frame <= 40; ++frame) {
      for (const Asked& asked : c.script) {
        if (asked.frame == frame) ask(asked.ask);
      }
      step(1);
    }
    // Effects may outlast the script: a zoom paused at frame 4 and resumed at 40 still has most of
    // its course to run.
    stepUntil([this] { return !battle()->stage()->zooming() && !battle()->stage()->shaking(); },
              120, "the effects' end");
    // Ten more frames would show a panel that still moves after both flags have dropped.
    step(10);
    expectAtRest("after");
  }
}

}  // namespace
}  // namespace hm::test
