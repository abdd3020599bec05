// Rich text: natural size and fixed-width wrapping of Chinese and Latin runs, breaks, tabs,
// line spacing and inline pictures, and the two segment lists of the tables.
#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/ui/RichSegments.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace hm {
namespace {

class RichTextTest : public testing::UiFixture {
 protected:
  RichText* rich() {
    auto* r = scene_->add<RichText>();
    r->setDefaults({.size = 20});
    return r;
  }
};

TEST_F(RichTextTest, ChineseWrapsAtTheWidthAndTheHeightFollows) {
  const std::string rule = "每天零点重置挑战次数，击败首领可获得丰厚奖励，排名越高奖励越多。";
  RichText* natural = rich();
  natural->addText({.text = rule});
  const Size one = natural->measure();
  EXPECT_EQ(natural->lineCount(), 1u);
  EXPECT_GT(one.width, 400);

  RichText* page = rich();
  page->setFixedWidth(200);
  page->setLineSpacing(10);
  page->addText({.text = rule});
  const Size wrapped = page->measure();
  EXPECT_EQ(wrapped.width, 200);
  const size_t lines = page->lineCount();
  EXPECT_GE(lines, 3u);
  // Each line of 20-point text is about 29 points high, plus 10 between lines.
  EXPECT_NEAR(wrapped.height, lines * one.height + (lines - 1) * 10.f, lines * 1.f);

  // The same text in a plain label breaks into as many lines.
  Text label(rule, 20);
  label.setWrapWidth(200);
  EXPECT_EQ(static_cast<size_t>(label.lineCount()), lines);
}

TEST_F(RichTextTest, RunsContinueOnTheSameLineAndBreakWhereTold) {
  RichText* r = rich();
  r->setFixedWidth(300);
  r->addText({.text = "获得 "});
  r->addText({.text = "500", .color = Color{255, 200, 0, 255}, .size = 28});
  r->addText({.text = " 金币"});
  EXPECT_EQ(r->lineCount(), 1u);
  const float bigLine = r->measure().height;
  r->addBreak();
  r->addText({.text = "第二行\n第三行\t末尾"});
  EXPECT_EQ(r->lineCount(), 3u);
  EXPECT_GT(bigLine, 35);  // the 28-point run sets the first line's height

  // Latin words move whole to the next line.
  RichText* latin = rich();
  latin->setFixedWidth(120);
  latin->addText({.text = "Brave heroes gather"});
  latin->measure();
  EXPECT_EQ(latin->lineCount(), 2u);
}

TEST_F(RichTextTest, SetTextReplacesEverythingWithOneRun) {
  RichText* tip = rich();
  tip->addText({.text = "旧的"});
  tip->addBreak();
  tip->setText("新的提示", 14);
  EXPECT_EQ(tip->lineCount(), 1u);
  EXPECT_LT(tip->measure().height, 25);
}

TEST_F(RichTextTest, RuleSegmentsTakeNumbersTextsAndPartialColours) {
  auto segments = parseJson(R"([
    ["规则"], ["\n"], ["第", "255", 200, 0], [3], ["名", 255, 200], ["\n"], ["大字", 1, 2, 3, 30]
  ])");
  ASSERT_TRUE(segments.ok());
  RichText* page = rich();
  page->setFixedWidth(400);
  appendRichSegments(*page, *segments);
  EXPECT_EQ(page->lineCount(), 3u);
  EXPECT_GT(page->measure().height, 29 * 2 + 40);  // the last line is 30 points

  auto alert = parseJson(R"([[1, "花费"], [1, "50", 255, 0, 0], [2, "images/none.png", 0.5],
                             [1, "\n"], [1, "确定刷新吗", 255, 0], [7, "?"]])");
  ASSERT_TRUE(alert.ok());
  RichText* message = rich();
  appendAlertSegments(*message, *alert);
  EXPECT_TRUE(expectError("not an alert segment: [7, \"?\"]"));
  EXPECT_EQ(message->lineCount(), 2u);
  EXPECT_TRUE(expectError("missing picture \"images/none.png\""));
}

}  // namespace
}  // namespace hm
