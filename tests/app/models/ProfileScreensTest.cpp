// The portrait, frame and name dialogs over a scripted server: how they group and lock their
// choices, what a touch sends, and when they close.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/proxys/login/RoleProxy.h"
#include "app/views/profile/ChangeFrameView.h"
#include "app/views/profile/ChangeHeadView.h"
#include "app/views/profile/ChangeNameView.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/AppTestBase.h"
#include "tables/content/ProfileTables.h"

namespace hm {
namespace {

class ProfileScreensTest : public test::AppTestBase {
 protected:
  void SetUp() override {
    useConfigs({.defaultSceneName = "LoadingView"});
    start();
    step();
    // Each catalogue has one row per group, and its desc becomes that group's title: open before
    // locked frames, ordinary before hero portraits. The 100 is the rename price looked for in the
    // alert.
    context_->config().init(
        {{"frame_catalog", Value::list({Value{{"desc", "已解锁"}}, Value{{"desc", "未解锁"}}})},
         {"head_catalog", Value::list({Value{{"desc", "普通头像"}},
                                       Value{{"desc", "英雄头像"}, {"tips", "拥有英雄解锁"}}})},
         {"change_name_req", 100}});
    // The tests build on these values: frame 1 and portrait 3 are worn, and no VIP experience
    // keeps the VIP frames locked.
    context_->role().init({{"guid", 5}, {"level", 10}, {"frame", 1}, {"head", 3}, {"vip_exp", 0}});
    roles_ = app().createProxy<RoleProxy>();
    // The replies are fixed, whatever id is sent, so the tests that save choose frame 2 and
    // portrait 1 to match them.
    transport_.answer("role.updateFrame", {{"frame", 2}});
    transport_.answer("role.updateHead", {{"head", 1}});
  }

  // The member widgets of a picker's list, in the order they were laid out.
  std::vector<Widget*> members(ViewBase* view, std::string_view templateName) {
    std::vector<Widget*> out;
    for (const auto& child : view->widget<ScrollView>("svItems")->content().children()) {
      // Titles and members share one content node, so the template's name picks out the members
      // and makes the cast fit.
      if (child->name() == templateName) out.push_back(static_cast<Widget*>(child.get()));
    }
    return out;
  }
  // The member showing the row of that id (members are tagged with it).
  Widget* member(ViewBase* view, int id) {
    // The result is null when no member has the tag; press() reports that as a failure, but other
    // callers use it directly.
    return static_cast<Widget*>(view->widget<ScrollView>("svItems")->content().childByTag(id));
  }
  // The titles of a picker's list, from the top down.
  std::vector<std::string> titles(ViewBase* view) {
    std::vector<std::pair<float, std::string>> found;
    for (const auto& child : view->widget<ScrollView>("svItems")->content().children()) {
      if (child->name() == "titlePanel") {
        // The height is negated so that an ascending sort puts the highest title first: heights
        // 300 and 120 become -300 and -120. Child order therefore does not matter.
        found.emplace_back(-child->position().y, child->find<Text>("lblUnlocked")->text());
      }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    out.reserve(found.size());
    for (auto& [y, text] : found) out.push_back(text);
    return out;
  }
  // A finger on the widget's middle, lifted again unless told otherwise.
  void press(Widget* widget, bool andLift = true) {
    // A failed assertion leaves only this helper, and the test goes on with its next line.
    ASSERT_NE(widget, nullptr);
    auto& director = Director::instance();
    director.injectTouch(TouchPhase::Began, director.worldToWindow(widget->worldBounds().center()));
    // The frame between touch and lift lets the press take effect, for example by opening a
    // tooltip, before the finger goes up.
    step();
    if (andLift) lift(widget);
  }
  void lift(Widget* widget) {
    // The position is worked out again from the widget, so the widget must have survived the
    // frames since the touch.
    auto& director = Director::instance();
    director.injectTouch(TouchPhase::Ended, director.worldToWindow(widget->worldBounds().center()));
    step();
  }
  void screenshot(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / "hm_popups";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Director::instance().screenshot(folder / (name + ".png"))) << name;
  }
  // Counts since the start of the test, not since the last touch, so a second touch that sends
  // nothing leaves the number as it was.
  size_t sent(const std::string& command) { return transport_.requestsFor(command).size(); }

  std::shared_ptr<RoleProxy> roles_;
};

TEST_F(ProfileScreensTest, AtVipZeroOnlyThePlainFrameIsOpenAndALockedOneOnlyExplainsItself) {
  auto* view = app().showModal<ChangeFrameView>({.proxy = roles_});
  step();
  // The reference belongs to the view and is good only while the picker is open. Group 0 holds the
  // open frames, group 1 the locked ones.
  const auto& groups = view->choices();
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups[0].size(), 1u);
  EXPECT_EQ(groups[0][0].row->id, 1);
  ASSERT_EQ(groups[1].size(), 2u);
  EXPECT_FALSE(groups[1][0].ok);
  EXPECT_EQ(titles(view), (std::vector<std::string>{"已解锁", "未解锁"}));
  // One open and two locked frames make 1 + 2 = 3 members; the titles have another name and are
  // not counted.
  EXPECT_EQ(members(view, "pnlFrameTemplate").size(), 3u);
  screenshot("ChangeFrameView");

  // Frame 2, held: its unlock text shows; lifted: it goes, and nothing is sent.
  Widget* vipFrame = member(view, 2);
  ASSERT_NE(vipFrame, nullptr);
  // The finger stays down, because the explanation lasts only as long as the touch.
  press(vipFrame, false);
  ASSERT_NE(screen("FloatDetailView"), nullptr);
  lift(vipFrame);
  EXPECT_EQ(screen("FloatDetailView"), nullptr);
  EXPECT_EQ(sent("role.updateFrame"), 0u);
  EXPECT_NE(screen("ChangeFrameView"), nullptr);
}

TEST_F(ProfileScreensTest, TheWornPlainFrameClosesWhileAnOpenVipFrameIsSentEvenWhenWorn) {
  auto* view = app().showModal<ChangeFrameView>({.proxy = roles_});
  step();
  // Frame 1 is both plain and already worn, so there is nothing to save and the picker just
  // closes.
  press(member(view, 1));
  EXPECT_EQ(sent("role.updateFrame"), 0u);
  EXPECT_EQ(screen("ChangeFrameView"), nullptr);

  // The level and the worn frame are set before the picker opens again, so it groups its choices
  // from them: frame 2 joins frame 1 in the open group.
  context_->role().setVipExp(10);  // VIP 1 opens frame 2
  context_->role().mutableRecord().set("frame", 2);
  view = app().showModal<ChangeFrameView>({.proxy = roles_});
  step();
  ASSERT_EQ(view->choices()[0].size(), 2u);
  EXPECT_TRUE(view->choices()[0][1].ok);
  press(member(view, 2));
  // Asserted, not just expected, because the next line indexes the first request.
  ASSERT_EQ(sent("role.updateFrame"), 1u);
  EXPECT_EQ(transport_.requestsFor("role.updateFrame")[0].body["id"].integer(), 2);
  // The picker closes on the server's answer, not on the touch, so frames must pass for the reply
  // to arrive.
  step(2);
  EXPECT_EQ(screen("ChangeFrameView"), nullptr);  // saved
}

TEST_F(ProfileScreensTest, AHeroPortraitIsGreyUntilTheHeroIsOwned) {
  auto* view = app().showModal<ChangeHeadView>({.proxy = roles_});
  step();
  const auto& heads = view->heads();
  ASSERT_EQ(heads.size(), 2u);
  ASSERT_FALSE(heads[1].empty());
  // The row comes from the tables, so the test works with whichever hero portrait is listed first
  // and fixes no id.
  const HeadRow* heroHead = heads[1][0];
  EXPECT_FALSE(view->isOpen(*heroHead));
  EXPECT_TRUE(view->isOpen(*heads[0][0]));
  EXPECT_TRUE(member(view, heroHead->id)->find<ImageView>("imgHead")->grey());
  EXPECT_FALSE(member(view, heads[0][0]->id)->find<ImageView>("imgHead")->grey());
  EXPECT_EQ(titles(view).front(), "普通头像");
  screenshot("ChangeHeadView");

  // Touching a locked portrait must send nothing, so the server is never asked for a hero the role
  // lacks.
  press(member(view, heroHead->id));
  EXPECT_EQ(sent("role.updateHead"), 0u);
  // The first word of the condition is the id of the hero that opens the portrait.
  const int heroId = static_cast<int>(toInteger(splitWords(heroHead->condition)[0]));
  context_->role().addHero(std::make_shared<Hero>(
      context_->role(), Value{{"hero_id", heroId}, {"level", 1}, {"stage", 1}}));
  // The same open picker now gives the other answer, so isOpen looks at the role on each call and
  // keeps no result from when it was laid out.
  EXPECT_TRUE(view->isOpen(*heroHead));
}

TEST_F(ProfileScreensTest, TouchingAPortraitSendsItAndTheWornPortraitClosesThePicker) {
  auto* view = app().showModal<ChangeHeadView>({.proxy = roles_});
  step();
  // Portrait 3 is worn at this point, so 1 is a real change and is sent.
  press(member(view, 1));
  ASSERT_EQ(sent("role.updateHead"), 1u);
  EXPECT_EQ(transport_.requestsFor("role.updateHead")[0].body["id"].integer(), 1);
  step(2);
  EXPECT_EQ(screen("ChangeHeadView"), nullptr);  // saved

  view = app().showModal<ChangeHeadView>({.proxy = roles_});
  step();
  // The reply has been written to the role, which makes portrait 1 the worn one for the touch
  // below.
  EXPECT_EQ(context_->role().record()["head"].integer(), 1);
  press(member(view, 1));  // the one worn now
  // Still the one request from the first visit: the second touch added none.
  EXPECT_EQ(sent("role.updateHead"), 1u);
  EXPECT_EQ(screen("ChangeHeadView"), nullptr);
}

TEST_F(ProfileScreensTest, ATouchOutsideTheListClosesAPickerAndOneOnItsPanelDoesNot) {
  auto* view = app().showModal<ChangeHeadView>({.proxy = roles_});
  step();
  auto& director = Director::instance();
  const Rect panel = view->widget("changePanel")->worldBounds();
  // Twelve units in from the corner is on the panel but close to its edge, away from the
  // portraits, so the touch chooses nothing.
  const Vec2 onPanel{panel.x + 12, panel.y + 12};
  director.injectTouch(TouchPhase::Began, director.worldToWindow(onPanel));
  director.injectTouch(TouchPhase::Ended, director.worldToWindow(onPanel));
  step();
  EXPECT_NE(screen("ChangeHeadView"), nullptr);
  // Twenty units left of the panel's edge. Only the side matters here, as the height is still
  // within the panel's span.
  const Vec2 outside{panel.x - 20, panel.y + 20};
  director.injectTouch(TouchPhase::Began, director.worldToWindow(outside));
  director.injectTouch(TouchPhase::Ended, director.worldToWindow(outside));
  step();
  EXPECT_EQ(screen("ChangeHeadView"), nullptr);
  EXPECT_EQ(sent("role.updateHead"), 0u);
}

TEST_F(ProfileScreensTest, AShortListIsPushedUpToTheTopOfItsView) {
  // Must come before the picker opens. A single row leaves only one group, which makes the list
  // shorter than its view.
  context_->config().init({{"frame_catalog", Value::list({Value{{"desc", "已解锁"}}})}});
  auto* view = app().showModal<ChangeFrameView>({.proxy = roles_});
  step();
  auto* list = view->widget<ScrollView>("svItems");
  // Equal heights mean that the content was stretched to fill the view and there is nothing to
  // scroll.
  EXPECT_EQ(list->innerSize().height, list->contentSize().height);
  const Widget* title = nullptr;
  for (const auto& child : list->content().children()) {
    if (child->name() == "titlePanel") title = static_cast<const Widget*>(child.get());
  }
  ASSERT_NE(title, nullptr);
  // The title's upper edge, its position plus its height, must meet the top of the view: in a view
  // 300 high, a title of 40 would stand at 260.
  EXPECT_FLOAT_EQ(title->position().y + title->contentSize().height, list->contentSize().height);
}

TEST_F(ProfileScreensTest, ARandomNameIsTheSameWithinOneSecondAndAnEmptyNameIsNotSent) {
  auto* view = app().showModal<ChangeNameView>({.proxy = roles_});
  step();
  const std::string name = view->getRandomName();
  EXPECT_FALSE(name.empty());
  // Two calls and the button must agree, so the test need not know which name is drawn, only that
  // the draws fall within one second.
  EXPECT_EQ(view->getRandomName(), name);
  tap("ChangeNameView", "btnRandom");
  EXPECT_EQ(view->widget<TextField>("lblName")->text(), name);
  screenshot("ChangeNameView");

  view->widget<TextField>("lblName")->setText("");
  tap("ChangeNameView", "btnOk");
  step();
  ASSERT_NE(screen("AlertView"), nullptr);
  // The price is asked before the name is checked, so even an empty name gets this far.
  EXPECT_NE(screen("AlertView")->widget<Text>("lblText")->text().find("100"), std::string::npos);
  tap("AlertView", "btnOk");
  step();
  // Agreeing to the price is what triggers the check, and the empty name is stopped before any
  // request leaves.
  EXPECT_EQ(sent("role.updateName"), 0u);
  // The alert is looked up again, as the refusal may be a different view from the one that showed
  // the price.
  EXPECT_EQ(screen("AlertView")->widget<Text>("lblText")->text(),
            app().texts().msg("ROLE_NAME_IS_NULL"));
  // The dialog stays open after the refusal, so the player can type another name.
  EXPECT_NE(screen("ChangeNameView"), nullptr);
}

}  // namespace
}  // namespace hm
