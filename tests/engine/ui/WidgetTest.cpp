// Touches on widgets: the four phases, taps that need the finger to stay on, long presses,
// disabled widgets that let touches through, hit areas and touch filters.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm {
namespace {

class WidgetTest : public testing::UiFixture {
 protected:
  Button* button(Vec2 at, Size size = {100, 60}) {
    auto* b = scene_->add<Button>();
    b->setStretch(true);
    b->setContentSize(size);
    b->setPosition(at);
    return b;
  }
};

TEST_F(WidgetTest, ATapIsATouchThatEndsWhereItBegan) {
  Button* ok = button({200, 200});
  std::vector<TouchPhase> phases;
  std::vector<bool> presses;
  int taps = 0;
  ok->onTouch([&](Widget&, TouchPhase phase) { phases.push_back(phase); });
  ok->onPress([&](bool down) { presses.push_back(down); });
  ok->onTap([&] { ++taps; });

  tapAt({200, 200});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
  EXPECT_EQ(presses, (std::vector<bool>{true, false}));

  // Sliding off lifts the press and the release is no tap; sliding back on restores it.
  phases.clear();
  drag({200, 200}, {400, 200});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
  touchAt(TouchPhase::Began, {200, 200});
  touchAt(TouchPhase::Moved, {400, 200});
  EXPECT_FALSE(ok->pressed());
  touchAt(TouchPhase::Moved, {210, 200});
  EXPECT_TRUE(ok->pressed());
  touchAt(TouchPhase::Ended, {210, 200});
  EXPECT_EQ(taps, 2);

  // Any widget given a tap callback takes touches.
  auto* link = scene_->add<Panel>(Size{100, 40});
  link->setPosition(600, 100);
  int linkTaps = 0;
  link->onTap([&] { ++linkTaps; });
  tapAt({650, 120});
  EXPECT_EQ(linkTaps, 1);
}

TEST_F(WidgetTest, OneFingerAtATimeAndEveryTakenTouchIsHeard) {
  Button* ok = button({200, 200});
  int began = 0;
  int heard = 0;
  ok->onTouch([&](Widget&, TouchPhase phase) { began += phase == TouchPhase::Began; });
  Widget::onAnyTouchBegan([&](Widget&) { ++heard; });
  touchAt(TouchPhase::Began, {200, 200}, 1);
  touchAt(TouchPhase::Began, {210, 200}, 2);  // a second finger on the same button
  touchAt(TouchPhase::Ended, {210, 200}, 2);
  touchAt(TouchPhase::Ended, {200, 200}, 1);
  Widget::onAnyTouchBegan(nullptr);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(heard, 1);
}

TEST_F(WidgetTest, DisabledWidgetsLetTouchesThroughAndLookDimmed) {
  auto* wall = scene_->add<Panel>(Size{960, 640});
  wall->setTouchEnabled(true);
  int wallTaps = 0;
  wall->onTap([&] { ++wallTaps; });
  Button* ok = button({200, 200});
  int taps = 0;
  ok->onTap([&] { ++taps; });

  ok->setEnabled(false);
  EXPECT_TRUE(ok->dimmed());
  tapAt({200, 200});
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(wallTaps, 1);

  // Dimmed but enabled: still pressed, so it can say why it is unavailable.
  ok->setEnabled(true);
  ok->setDimmed(true);
  tapAt({200, 200});
  EXPECT_EQ(taps, 1);

  // A disabled parent disables what is inside it.
  auto* box = scene_->add<Panel>(Size{300, 300});
  auto* inner = box->add<Button>();
  inner->setStretch(true);
  inner->setContentSize({100, 100});
  inner->setPosition(150, 150);
  box->setPosition(500, 200);
  int innerTaps = 0;
  inner->onTap([&] { ++innerTaps; });
  box->setEnabled(false);
  tapAt({650, 350});
  EXPECT_EQ(innerTaps, 0);
  EXPECT_EQ(wallTaps, 2);
  EXPECT_EQ(Director::instance().touchTargetAt({650, 350}), wall);
}

TEST_F(WidgetTest, LongPressFiresOnceHeldAndDropsTheTap) {
  Button* icon = button({200, 200});
  int longPresses = 0;
  int taps = 0;
  icon->onLongPress([&] { ++longPresses; });
  icon->onTap([&] { ++taps; });
  touchAt(TouchPhase::Began, {200, 200});
  step(10);  // a third of a second
  EXPECT_EQ(longPresses, 0);
  step(8);
  EXPECT_EQ(longPresses, 1);
  touchAt(TouchPhase::Ended, {200, 200});
  step();
  EXPECT_EQ(taps, 0);
  tapAt({200, 200});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(longPresses, 1);
}

TEST_F(WidgetTest, HitAreasAndFiltersDecideWhichTouchesAreTaken) {
  auto* slot = scene_->add<Panel>(Size{100, 100});
  slot->setTouchEnabled(true);
  slot->setHitArea(Rect{-50, 0, 150, 100});  // reaches 50 points further left
  bool holdsHero = false;
  slot->acceptTouchesWhen([&](const Touch&) { return holdsHero; });
  int taps = 0;
  slot->onTap([&] { ++taps; });

  tapAt({-20, 50});
  EXPECT_EQ(taps, 0);  // empty slot: not claimed
  EXPECT_EQ(Director::instance().touchTargetAt({-20, 50}), nullptr);
  holdsHero = true;
  tapAt({-20, 50});
  EXPECT_EQ(taps, 1);
  tapAt({120, 50});
  EXPECT_EQ(taps, 1);
}

TEST_F(WidgetTest, CheckBoxesToggleOnTapAndProgressBarsClamp) {
  auto* box = scene_->add<CheckBox>();
  box->setContentSize({40, 40});
  box->setPosition(100, 100);
  std::vector<bool> changes;
  box->onChanged([&](bool on) { changes.push_back(on); });
  tapAt({100, 100});
  tapAt({100, 100});
  box->setSelected(true);  // from code: no event
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(box->selected());

  ProgressBar bar;
  for (auto [given, shown] : std::vector<std::pair<float, float>>{
           {-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {250, 100}}) {
    bar.setPercent(given);
    EXPECT_FLOAT_EQ(bar.percent(), shown) << given;
  }
}

}  // namespace
}  // namespace hm
