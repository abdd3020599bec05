// The kit demo opens cleanly at every screen shape and its widgets answer real touches.
// With HM_UI_SHOTS set, it leaves a picture of each shape in that folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Button.h"
#include "engine/ui/KitDemo.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm {
namespace {

class KitDemoTest : public testing::UiFixture {
 protected:
  KitDemo* openDemo(int width, int height) {
    open(width, height);
    auto demo = std::make_unique<KitDemo>();
    KitDemo* raw = demo.get();
    Director::instance().replaceScene(std::move(demo));
    step(2);
    return raw;
  }
  void shot(const std::string& name) {
    const char* folder = std::getenv("HM_UI_SHOTS");
    const auto dir = folder ? std::filesystem::path(folder) : scratch_;
    EXPECT_TRUE(Director::instance().screenshot(dir / (name + ".png")));
  }
};

TEST_F(KitDemoTest, OpensAtEveryShapeWithEveryWidgetInside) {
  for (auto [w, h] : std::vector<std::pair<int, int>>{
           {960, 640}, {1136, 640}, {960, 720}, {1344, 576}, {1920, 1280}}) {
    KitDemo* demo = openDemo(w, h);
    ASSERT_NE(demo->layout(), nullptr);
    const Size visible = Director::instance().visibleSize();
    // The side columns keep to their edges, the list to the middle.
    EXPECT_FLOAT_EQ(demo->layout()->find<Widget>("pnlControls")->worldBounds().left(), 20);
    EXPECT_FLOAT_EQ(demo->layout()->find<Widget>("pnlText")->worldBounds().right(),
                    visible.width - 20);
    EXPECT_FLOAT_EQ(demo->layout()->find<Widget>("pnlList")->worldBounds().center().x,
                    visible.width / 2);
    shot("KitDemo_" + std::to_string(w) + "x" + std::to_string(h));
  }
}

TEST_F(KitDemoTest, ItsWidgetsAnswerTouches) {
  KitDemo* demo = openDemo(960, 640);
  Widget* ui = demo->layout();
  ASSERT_NE(ui, nullptr);
  tapAt(centerOf(*ui->find<Button>("btnGold")));
  tapAt(centerOf(*ui->find<Button>("btnDisabled")));  // disabled: nothing
  EXPECT_EQ(ui->find<Text>("lblTaps")->text(), "点击 1 次");

  auto* table = ui->find<TableView>("tvHeroes");
  TableCell* first = table->cellAt(0);
  ASSERT_NE(first, nullptr);
  tapAt(centerOf(*first->find<Button>("btnGet")));
  EXPECT_EQ(ui->find<Text>("lblSelected")->text(), "招募了第 1 名");
  tapAt(centerOf(*first->find<Text>("lblName")));
  EXPECT_EQ(ui->find<Text>("lblSelected")->text(), "选中第 1 行");

  auto* stepper = ui->find<Stepper>("stpAmount");
  const Rect box = stepper->worldBounds();
  tapAt({box.right() - 5, box.center().y});
  EXPECT_EQ(ui->find<Text>("lblAmount")->text(), "11");

  // Holding the icon shows the tooltip; lifting the finger removes it.
  const Vec2 icon = centerOf(*ui->find<Widget>("imgFrame"));
  touchAt(TouchPhase::Began, icon);
  step();
  ASSERT_NE(demo->child("demoTip"), nullptr);
  shot("KitDemo_tooltip");
  touchAt(TouchPhase::Ended, icon);
  step();
  EXPECT_EQ(demo->child("demoTip"), nullptr);
}

}  // namespace
}  // namespace hm
