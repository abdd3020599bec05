// The chat's way to the friends, at every window shape and from both places the chat opens
// from (the hub and a region map): a touch at the button's point in the window, as a click
// lands, reaches the button and opens the friends over the chat.
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "journeys/MapJourney.h"

namespace hm::test {
namespace {

// What a click at a widget's middle lands on, as the window routes it; empty when it lands on
// the widget itself.
std::string coverOf(const Widget& widget) {
  Node* target = Director::instance().touchTargetAt(widget.worldBounds().center());
  if (target == &widget || (target && widget.isAncestorOf(target))) return {};
  return target ? "\"" + target->name() + "\"" : "nothing";
}

class SocialChatJourney : public MapJourney, public ::testing::WithParamInterface<Size> {
 protected:
  void openFriendsFromTheChat(const std::string& where) {
    tap("btn_chatroom");
    stepUntil([this] { return screen("ChatroomView") != nullptr; }, 60, "the chat");
    settle();
    Widget* button = screen("ChatroomView")->widget("btnFriend");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(coverOf(*button), "") << where << ": what covers the friends button";
    auto& director = Director::instance();
    const Vec2 middle = button->worldBounds().center();
    director.injectTouch(TouchPhase::Began, director.worldToWindow(middle));
    step();
    director.injectTouch(TouchPhase::Ended, director.worldToWindow(middle));
    stepUntil([this] { return screen("FriendView") != nullptr; }, 60, "the friends");
    settle();
    // The friends stand over the chat: their tabs take the touches now.
    Widget* tab = screen("FriendView")->widget("btnChannel3");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(coverOf(*tab), "") << where << ": what covers the friends";
  }
};

TEST_P(SocialChatJourney, TheFriendsButtonAnswersAClickFromTheHubAndTheMap) {
  const Size shape = GetParam();
  Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                       static_cast<int>(shape.height));
  enterHub();
  openFriendsFromTheChat("over the hub");
  enterRegion(1);
  openFriendsFromTheChat("over the region map");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SocialChatJourney,
                         ::testing::Values(Size{960, 640}, Size{960, 720}, Size{1496, 640}),
                         ShapeName{});

}  // namespace
}  // namespace hm::test
