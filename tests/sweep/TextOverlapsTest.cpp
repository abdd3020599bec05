// The sweep's reading check on small scenes: words over words, words under a plate drawn
// after them, words cut by a clipping panel or the window, an entry wider than its field; and
// what a player reads well (apart, under a translucent plate, under a dialog's dim, scrolled
// away) is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiFixture.h"
#include "scene/TextOverlaps.h"

namespace hm {
namespace {

class TextOverlaps : public testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    screen_ = scene_->add<Widget>();
    screen_->setName("screen");
    screen_->setContentSize(Director::instance().visibleSize());
  }

  Text* label(Node& parent, const std::string& name, const std::string& words, Vec2 at) {
    auto* text = parent.add<Text>(words, 20);
    text->setName(name);
    text->setPosition(at);
    return text;
  }

  Panel* plate(const std::string& name, Rect where, Color color) {
    auto* panel = screen_->add<Panel>(Size{where.width, where.height});
    panel->setName(name);
    panel->setAnchor({0, 0});
    panel->setPosition({where.x, where.y});
    panel->setBackgroundColor(color);
    return panel;
  }

  std::vector<std::string> findings() {
    step();
    return textOverlaps(*scene_, *screen_, Director::instance().visibleSize());
  }

  // The findings that name this widget.
  static std::vector<std::string> naming(const std::vector<std::string>& all,
                                         const std::string& name) {
    std::vector<std::string> some;
    std::copy_if(all.begin(), all.end(), std::back_inserter(some),
                 [&](const std::string& line) { return line.find(name) != std::string::npos; });
    return some;
  }

  Widget* screen_ = nullptr;
};

TEST_F(TextOverlaps, NamesWordsOverWordsCoveredCutAndPastTheirBox) {
  label(*screen_, "lblFirst", "第一行文字", {200, 500});
  label(*screen_, "lblSecond", "第二行文字", {230, 505});
  label(*screen_, "lblUnder", "被盖住的字", {600, 500});
  plate("plateOver", {570, 480, 80, 40}, {40, 30, 20, 255});
  auto* clipping = plate("panelClip", {100, 200, 120, 60}, {0, 0, 0, 0});
  clipping->clearBackgroundColor();
  clipping->setClipping(true);
  label(*clipping, "lblCut", "一行放不下的长文字", {110, 30});
  label(*screen_, "lblEdge", "窗口边上", {5, 100});
  auto* field = screen_->add<TextField>();
  field->setName("fldBoxed");
  field->setContentSize({80, 30});
  field->setPosition({700, 300});
  field->setPlaceholder("放不进格子的提示");
  auto* wrapped = label(*screen_, "lblWrapped", "换行的文字放得下", {700, 150});
  wrapped->setWrapWidth(90);
  label(*screen_, "lblClean", "独自一行", {480, 300});

  const std::vector<std::string> all = findings();
  // Each faulty widget in one finding, saying what is wrong with it.
  const std::pair<const char*, const char*> expected[] = {
      {"lblFirst", "lies under the text lblSecond"},
      {"lblUnder", "is covered by plateOver"},
      {"lblCut", "is cut by the edge of panelClip"},
      {"lblEdge", "is cut by the window's edge"},
      {"fldBoxed", "runs past its box"},
  };
  for (const auto& [name, fault] : expected) {
    const auto some = naming(all, name);
    ASSERT_EQ(some.size(), 1u) << name << ": " << ::testing::PrintToString(all);
    EXPECT_NE(some[0].find(fault), std::string::npos) << some[0];
  }
  EXPECT_TRUE(naming(all, "lblWrapped").empty()) << ::testing::PrintToString(all);
  EXPECT_TRUE(naming(all, "lblClean").empty()) << ::testing::PrintToString(all);
  EXPECT_EQ(all.size(), 5u) << ::testing::PrintToString(all);
}

// A figure is judged by what its pose draws, which reaches past its rig's own box.
TEST_F(TextOverlaps, NamesAFigureOverWords) {
  label(*screen_, "lblBadge", "+1", {480, 330});
  label(*screen_, "lblAside", "远处的字", {150, 100});
  auto* bear = screen_->add<SkeletonNode>("map/bear_guard");
  ASSERT_TRUE(bear->valid());
  bear->setName("figBear");
  bear->setPosition({480, 300});
  const Rect pose = bear->poseBounds();
  ASSERT_GT(pose.width, 0);
  const std::vector<std::string> all = findings();
  ASSERT_EQ(all.size(), 1u) << ::testing::PrintToString(all);
  EXPECT_NE(all[0].find("lblBadge in screen \"+1\" is covered by figBear"), std::string::npos)
      << all[0];
}

// Text boxes that touch are no finding when their glyphs do not: the ink decides.
TEST_F(TextOverlaps, JudgesByInkNotByBoxes) {
  auto* wide = label(*screen_, "lblWide", "短", {300, 400});
  wide->setBox({400, 60});
  wide->setAlign(TextAlign::Left);
  label(*screen_, "lblBeside", "旁边的字", {300, 400});
  EXPECT_TRUE(findings().empty()) << ::testing::PrintToString(findings());
}

TEST_F(TextOverlaps, LeavesWhatAPlayerStillReads) {
  // Under a translucent plate the words show through.
  label(*screen_, "lblThrough", "透过来的字", {200, 500});
  plate("plateGlass", {150, 480, 100, 40}, {0, 0, 0, 90});
  // A list row half scrolled out of view is cut by design; one scrolled away is not seen.
  auto* list = screen_->add<ScrollView>();
  list->setName("list");
  list->setAnchor({0, 0});
  list->setContentSize({200, 100});
  list->setPosition({600, 100});
  list->setInnerSize({200, 400});
  label(list->content(), "lblHalfIn", "一半在外", {100, 300});
  label(list->content(), "lblAway", "滚远了的字", {100, 20});
  // A button's own words over its own picture, and a hidden or transparent text over others.
  auto* button = screen_->add<Button>();
  button->setName("btnOk");
  button->setTitle("确定");
  button->setPosition({480, 300});
  auto* hidden = label(*screen_, "lblHidden", "藏起来", {480, 300});
  hidden->setVisible(false);
  auto* faded = label(*screen_, "lblFaded", "看不见", {480, 300});
  faded->setOpacity(0);
  const std::vector<std::string> all = findings();
  EXPECT_TRUE(all.empty()) << ::testing::PrintToString(all);
}

// What the screen's dialog dims is under the dialog on purpose; the dialog's own words count.
TEST_F(TextOverlaps, LooksFromTheLastBackdropOn) {
  label(*screen_, "lblBelow", "下面的字", {200, 300});
  label(*screen_, "lblBelowToo", "下面的字", {210, 305});
  const Size window = Director::instance().visibleSize();
  plate("dim", {0, 0, window.width, window.height}, {0, 0, 0, 150});
  label(*screen_, "lblDialog", "对话框的字", {600, 300});
  label(*screen_, "lblDialogToo", "对话框的字", {610, 305});
  const std::vector<std::string> all = findings();
  ASSERT_EQ(all.size(), 1u) << ::testing::PrintToString(all);
  EXPECT_NE(all[0].find("lblDialog "), std::string::npos) << all[0];
}

// Words on a plate read when they stand inside its frame; a stroke of the frame running
// through them (a cell's border across the feet of its caption) spoils them, unless the
// words carry an outline of their own.
TEST_F(TextOverlaps, NamesWordsStruckThroughByAnEdgeOfTheirPlate) {
  struct Case {
    const char* name;
    float above;  // the words' middle above the plate's bottom edge
    float outline;
    bool spoilt;
  };
  const Case cases[] = {
      {"lblInside", 40, 0, false},
      {"lblOnTheFrame", 8, 0, true},
      {"lblOverTheEdge", 0, 0, true},
      {"lblOutlined", 8, 2, false},
  };
  float x = 60;
  for (const Case& c : cases) {
    auto* cell = plate(std::string("cell_") + c.name, {x, 200, 200, 100}, {0, 0, 0, 0});
    cell->clearBackgroundColor();
    cell->setBackgroundPicture("images/ui/row.png");
    auto* words = label(*cell, c.name, "第十二天", {100, c.above});
    TextStyle style = words->style();
    style.outline = c.outline;
    words->setStyle(style);
    x += 220;
  }
  const std::vector<std::string> all = findings();
  for (const Case& c : cases) {
    const auto some = naming(all, std::string(c.name) + " ");
    EXPECT_EQ(some.size(), c.spoilt ? 1u : 0u) << c.name << ": " << ::testing::PrintToString(all);
  }
}

// A button under a touch-taking widget of its own screen is dead; under another screen's
// wall it is covered on purpose, and a button in the clear is reached.
TEST_F(TextOverlaps, NamesButtonsAnotherWidgetOfTheirScreenKeepsFromATouch) {
  auto button = [&](const std::string& name, Vec2 at) {
    auto* b = screen_->add<Button>();
    b->setName(name);
    b->setTitle("确定");
    b->setPosition(at);
    return b;
  };
  button("btnUnder", {200, 300});
  button("btnUnderDialog", {600, 300});
  button("btnClear", {400, 100});
  auto* wall = plate("pnlWall", {150, 250, 100, 100}, {0, 0, 0, 0});
  wall->setTouchEnabled(true);
  auto* dialog = scene_->add<Panel>(Size{100, 100});
  dialog->setName("dialog");
  dialog->setAnchor({0, 0});
  dialog->setPosition({550, 250});
  dialog->setTouchEnabled(true);
  step();
  // The screen a node is part of: the dialog stands apart from the screen.
  auto screenOf = [&](const Node& node) -> const Node* {
    return &node == dialog || dialog->isAncestorOf(&node) ? dialog : screen_;
  };
  const std::vector<std::string> found =
      coveredButtons(*screen_, Director::instance().visibleSize(), screenOf);
  ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
  EXPECT_NE(found[0].find("btnUnder in screen lies under pnlWall"), std::string::npos) << found[0];
}

}  // namespace
}  // namespace hm
