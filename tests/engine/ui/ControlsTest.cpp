// Sliders, steppers and tooltips: ranges and their events, holding to repeat, and the
// tooltip's size and place beside what the finger holds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/scene/SceneFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/Tooltip.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm {
namespace {

class ControlsTest : public testing::UiFixture {};

TEST_F(ControlsTest, StepperStepsHoldsAndReportsTheRelease) {
  auto* stepper = scene_->add<Stepper>();
  stepper->setContentSize({200, 40});
  stepper->setPosition(480, 320);  // minus at x 380..420, plus at 540..580
  stepper->setRange(1, 5);
  stepper->setValue(4);
  std::vector<int> changes;
  std::vector<int> releases;
  stepper->onChanged([&](int v) { changes.push_back(v); });
  stepper->onReleased([&](int v) { releases.push_back(v); });

  tapAt({560, 320});
  tapAt({560, 320});  // already at the maximum: no change, still a release
  EXPECT_EQ(changes, std::vector<int>{5});
  EXPECT_EQ(releases, (std::vector<int>{5, 5}));
  tapAt({480, 320});  // the middle belongs to the amount label, not the stepper
  EXPECT_EQ(releases.size(), 2u);

  touchAt(TouchPhase::Began, {400, 320});
  step(30);  // held for a second: it keeps stepping down to the minimum
  touchAt(TouchPhase::Ended, {400, 320});
  EXPECT_EQ(changes, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(releases.back(), 1);

  // A range of one value moves nowhere.
  stepper->setRange(1, 1);
  tapAt({400, 320});
  tapAt({560, 320});
  EXPECT_EQ(stepper->value(), 1);
  EXPECT_EQ(changes.size(), 5u);
}

TEST_F(ControlsTest, SliderFollowsTheFingerWithinItsRange) {
  auto* slider = scene_->add<Slider>();
  slider->setContentSize({400, 30});
  slider->setPosition(480, 320);  // 280..680
  slider->setRange(0, 10);
  slider->setStep(1);
  std::vector<float> changes;
  float released = -1;
  slider->onChanged([&](float v) { changes.push_back(v); });
  slider->onReleased([&](float v) { released = v; });
  drag({380, 320}, {900, 320}, 4);  // starts at 2.5 → 3, runs off the right end
  EXPECT_EQ(changes.front(), 3);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(released, 10);
  slider->setValue(-4);
  EXPECT_EQ(slider->value(), 0);
}

// Both value widgets take a range in either order, fit their value again when it narrows,
// and carry range and value into their copies (list cells are copies of a template).
TEST_F(ControlsTest, ValueWidgetsOrderTheirRangeRefitTheValueAndCopyBoth) {
  const auto expectCopied = [](const auto& widget) {
    using Kind = std::remove_cvref_t<decltype(widget)>;
    const auto copy = widget.cloneWidget();
    const auto* copied = dynamic_cast<const Kind*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->minimum(), widget.minimum());
    EXPECT_EQ(copied->maximum(), widget.maximum());
    EXPECT_EQ(copied->value(), widget.value());
  };
  auto* slider = scene_->add<Slider>();
  slider->setRange(10, 0);
  slider->setValue(7);
  slider->setRange(0, 5);
  EXPECT_EQ(slider->minimum(), 0);
  EXPECT_EQ(slider->value(), 5);
  expectCopied(*slider);
  slider->setValue(std::nanf(""));
  EXPECT_EQ(slider->value(), 0) << "no number is the minimum";

  auto* stepper = scene_->add<Stepper>();
  EXPECT_EQ(stepper->maximum(), 0) << "a new stepper holds its one value";
  stepper->setRange(9, 3);
  EXPECT_EQ(stepper->value(), 3);
  stepper->setValue(8);
  stepper->setRange(3, 6);
  EXPECT_EQ(stepper->value(), 6);
  expectCopied(*stepper);

  // A wider range leaves the value but moves where it stands: the plus side is no longer
  // grey and the thumb no longer at the end, so the next frame is drawn.
  for (const auto& widen : std::vector<std::function<void()>>{[&] { stepper->setRange(3, 9); },
                                                              [&] { slider->setRange(0, 20); }}) {
    step();
    SceneFrame::takeDirty();
    widen();
    EXPECT_TRUE(SceneFrame::takeDirty());
  }
}

TEST_F(ControlsTest, TooltipsWrapWideTextsAndOpenBesideTheSender) {
  auto* tip = scene_->add<Tooltip>();
  tip->setText("金币");
  const Size small = tip->contentSize();
  EXPECT_LT(small.width, Tooltip::kWrapFrom + Tooltip::kPadding.width);
  tip->setText("这是一段很长的说明文字，它会超过两百点的宽度，所以要在两百五十点处换行显示。");
  EXPECT_EQ(tip->contentSize().width, Tooltip::kWrapAt + Tooltip::kPadding.width);
  EXPECT_GT(tip->contentSize().height, small.height);

  // Opens to the right of the sender; near the right edge, to its left.
  struct Case {
    Vec2 at;
    Vec2 anchor;
    Vec2 expected;
  };
  const Size sender{100, 80};
  const Size panel{300, 100};
  for (const Case& c : std::vector<Case>{
           {{100, 300}, {0, 0}, {200, 300 + 40 - 50}},
           {{100, 300}, {0.5f, 0.5f}, {150, 250}},
           {{100, 300}, {1, 1}, {100, 260}},
           {{700, 300}, {0.5f, 0.5f}, {700 + 50 - 300 - 100, 250}},  // 750 + 300 > 965
           {{615, 300}, {0.5f, 0.3f}, {665, 300}},  // 965 fits; an odd anchor keeps y
       }) {
    EXPECT_EQ(Tooltip::placeBeside(c.at, c.anchor, sender, panel, 960), c.expected)
        << c.at.x << "," << c.anchor.x;
  }

  // Held open while the finger stays down.
  auto* icon = scene_->add<Button>();
  icon->setStretch(true);
  icon->setContentSize({80, 80});
  icon->setPosition(300, 300);
  int open = 0;
  holdToShow(
      *icon, [&] { ++open; }, [&] { --open; });
  touchAt(TouchPhase::Began, {300, 300});
  touchAt(TouchPhase::Moved, {330, 300});
  EXPECT_EQ(open, 1);
  touchAt(TouchPhase::Ended, {330, 300});
  EXPECT_EQ(open, 0);
}

}  // namespace
}  // namespace hm
