// A villager's speech bubble keeps the lines its words need within the widest bubble, but no
// wider: a line that would leave its last character alone spreads evenly over its lines.
#include <gtest/gtest.h>

#include "MapSceneTest.h"
#include "app/views/map/MapCellObjects.h"
#include "engine/Director.h"
#include "engine/scene/Node.h"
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

// A bubble by the edge slides in with its tail over the villager; one whose villager stands
// too far out, or so high that the top edge cuts it, is not shown.
TEST_F(MapBubbleTest, ABubbleByTheEdgeSlidesInOrStaysUnshown) {
  const float screen = Director::instance().visibleSize().width;
  constexpr float kWide = 180;
  const float height = Director::instance().visibleSize().height;
  const struct {
    float villager;  // the bubble's middle, on the screen
    float up;        // its foot
    bool shown;
  } cases[] = {{screen / 2, 300, true},    {40, 300, true},
               {screen - 40, 300, true},   {-300, 300, false},
               {screen + 300, 300, false}, {screen / 2, height - 20, false}};
  for (const auto& c : cases) {
    Node* bubble = scene_->add<Node>();
    bubble->setPosition({c.villager, c.up});
    Node* frame = bubble->add<Node>();
    frame->setAnchor({0.5f, 0});
    frame->setContentSize({kWide, 60});
    Node* words = bubble->add<Node>();
    EXPECT_EQ(MapCellObjects::keepOnScreen(*frame, *words), c.shown) << c.villager;
    if (c.shown) {
      const Rect bounds = frame->worldBounds();
      EXPECT_GE(bounds.left(), 0) << c.villager;
      EXPECT_LE(bounds.right(), screen) << c.villager;
      // The tail, at the villager, stays under the bubble.
      EXPECT_LT(bounds.left(), c.villager) << c.villager;
      EXPECT_GT(bounds.right(), c.villager) << c.villager;
    }
    bubble->removeFromParent();
  }
}

}  // namespace
}  // namespace hm
