// The first robbery notice on a device, at every window shape a player may have: the guide's
// hint bubble over it points at the replay and hides none of the notice's words, neither the
// robber's name and level nor the sentence.
#include <gtest/gtest.h>

#include <string>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "engine/Director.h"
#include "engine/ui/Text.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

class SocialRobNoticeJourney : public Journey, public ::testing::WithParamInterface<Size> {};

TEST_P(SocialRobNoticeJourney, TheHintBubbleCoversNoneOfTheNoticesWords) {
  const Size shape = GetParam();
  Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                       static_cast<int>(shape.height));
  signIn(Save::veteran());
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  settle();
  const Value robber{
      {"char_name", "寡言的海胆"}, {"level", 24}, {"head", 2}, {"frame", 1}, {"code", ""}};
  app().showModal("MapChallengeAcceptView", Value{{"catalog", 2}, {"info", robber}});
  stepUntil([this] { return screen("MapChallengeAcceptView") && screen("NavHelpView"); }, 120,
            "the notice and its hint");
  step(10);
  Widget* bubble = screen("NavHelpView")->widget("pnlNpc");
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(bubble->visible()) << "the first notice shows the hint";
  const Rect over = bubble->worldBounds();
  ViewBase* notice = screen("MapChallengeAcceptView");
  int words = 0;
  for (const char* name : {"lblHeading", "lblText", "lblLevel", "lblTip"}) {
    SCOPED_TRACE(name);
    const auto* text = notice->widget<Text>(name);
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->text().empty());
    ++words;
    EXPECT_FALSE(text->worldBounds().intersects(over)) << "the hint covers " << text->text();
  }
  EXPECT_EQ(words, 4);
  EXPECT_EQ(textOf("lblLevel"), "等级：24");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SocialRobNoticeJourney, ::testing::ValuesIn(kWindowShapes),
                         ShapeName{});

}  // namespace
}  // namespace hm::test
