// A villager's speech bubble keeps the lines its words need within the widest bubble, but no
// wider: a line that would leave its last character alone spreads evenly over its lines.
#include <gtest/gtest.h>

#include "MapSceneTest.h"
#include "app/views/map/MapCellObjects.h"
#include "engine/ui/Text.h"

namespace hm {
namespace {

constexpr float kWidest = 200;
constexpr float kFontSize = 16;

class MapBubbleTest : public MapSceneTest {};

TEST_F(MapBubbleTest, LinesComeOutEvenAndNoWiderThanTheWords) {
  const struct {
    const char* words;
    float atMost;  // of the widest bubble
  } cases[] = {
      {"我的小羊又跑到麦田里去了！", 0.8f},  // at the widest, "！" stands alone on line 2
      {"听说后山有地精在埋地雷，我可不敢去。", 0.8f},
      {"快跑！", 0.5f},  // one short line: a bubble as wide as the words
  };
  for (const auto& c : cases) {
    Text text;
    text.setFontSize(kFontSize);
    text.setText(c.words);
    text.setWrapWidth(kWidest);
    const int atWidest = text.lineCount();
    MapCellObjects::balanceLines(text, kWidest);
    EXPECT_EQ(text.lineCount(), atWidest) << c.words;
    EXPECT_LT(text.contentSize().width, kWidest * c.atMost) << c.words << " was not narrowed";
  }
}

}  // namespace
}  // namespace hm
