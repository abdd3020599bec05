// The reward, hero reveal, level-up, rule and tooltip popups, in the real application
// offscreen: what they show, in which order, and how they go.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/common/DescView.h"
#include "app/views/common/FloatDetailView.h"
#include "app/views/common/GetHeroView.h"
#include "app/views/common/GetItemsListView.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/common/LevelUpView.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/AppTestBase.h"

namespace hm {
namespace {

class PopupsTest : public test::AppTestBase {
 protected:
  void SetUp() override {
    useConfigs({.defaultSceneName = "LoadingView"});
    start();
    step();
    // Registered after start(), as it needs the running application. The count lets a test check
    // that closing is announced once, not once per page.
    app().sharedProxy<NavHelpProxy>().events().onNamed(
        watcher_, "GET_ITEM_VIEW_CLOSE", [this](const NamedEvent&) { ++itemViewClosed_; });
  }

  // The entries differ only in their amount, so the text of an icon's amount label tells which
  // entry it shows.
  static GainedItemEntry gold(int64_t amount) {
    return {.type = GainType::Currency,
            .id = -1,
            .name = "金币",
            .desc = "通用货币",
            .url = "images/ui/icon_gold.png",
            .quality = 4,
            .amount = amount};
  }

  // Steps far enough for a full page to appear. A test that needs a half-shown page calls
  // showModal itself and steps fewer frames.
  GetItemsListView* openRewards(std::vector<GainedItemEntry> items) {
    auto* view = app().showModal<GetItemsListView>({.items = std::move(items)});
    step(40);  // every icon of the page has faded in
    return view;
  }

  // The icons shown on the popup's panel, left to right.
  std::vector<ImageView*> icons(GetItemsListView* view) {
    // The pointers are borrowed from the panel and follow its child order. Call this again after
    // turning a page instead of keeping an earlier result.
    std::vector<ImageView*> out;
    for (const auto& child : view->widget<Panel>("itemsPanel")->children()) {
      auto* icon = dynamic_cast<ImageView*>(child.get());
      // The panel may hold other children, and an icon that has not begun to show is not visible,
      // so type, name and visibility are all checked.
      if (icon && icon->name() == "imgItem" && icon->visible()) out.push_back(icon);
    }
    return out;
  }

  // A picture of the screen as it stands, for looking at: "<temp>/hm_popups/<name>.png".
  void screenshot(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / "hm_popups";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Director::instance().screenshot(folder / (name + ".png"))) << name;
  }

  Lifetime watcher_;
  int itemViewClosed_ = 0;
};

TEST_F(PopupsTest, FiveGainsShowFourThenTheFifthAloneThenClose) {
  GetItemsListView* view = openRewards({gold(1), gold(2), gold(3), gold(4), gold(5)});
  std::vector<float> xs;
  for (ImageView* icon : icons(view)) xs.push_back(icon->position().x);
  // The spacing is even: four icons stand at 1 to 4 times 141, as if a width of 705 were cut into
  // five parts. A lone icon on that width stands at 705 / 2 = 352.5, which the second page checks.
  EXPECT_EQ(xs, (std::vector<float>{141, 282, 423, 564}));
  // Four of the five gains are on the page, so 5 - 4 = 1 still waits.
  EXPECT_EQ(view->remaining().size(), 1u);
  screenshot("GetItemsListView");

  // With a gain still waiting, the button turns the page and leaves the popup open.
  tap("GetItemsListView", "btnClose");
  step(20);
  ASSERT_EQ(icons(view).size(), 1u);
  EXPECT_FLOAT_EQ(icons(view)[0]->position().x, 352.5f);
  EXPECT_EQ(icons(view)[0]->find<Text>("lblAmount")->text(), "5");
  // Nothing waits any more, so the same button now closes the popup and the event is counted.
  tap("GetItemsListView", "btnClose");
  step();
  EXPECT_EQ(screen("GetItemsListView"), nullptr);
  EXPECT_EQ(itemViewClosed_, 1);
}

TEST_F(PopupsTest, ARefinedPieceShowsItsStageInPlaceOfItsAmount) {
  GainedItemEntry piece = gold(1);
  // The amount stays 1, so a label reading "+3" can only come from the stage.
  piece.stage = 3;
  GetItemsListView* view = openRewards({piece});
  EXPECT_EQ(icons(view)[0]->find<Text>("lblAmount")->text(), "+3");
}

TEST_F(PopupsTest, TurningThePageWhileIconsFadeInStartsWithThoseNotYetShown) {
  auto* view = app().showModal<GetItemsListView>({.items = {gold(1), gold(2), gold(3)}});
  step(3);  // the first icon is still fading in
  ASSERT_EQ(icons(view).size(), 1u);
  // Only gain 1 has appeared by now. The tap drops it and lays out a new page from 2 and 3, so no
  // gain is skipped unseen.
  tap("GetItemsListView", "btnClose");
  step(40);
  std::vector<std::string> amounts;
  for (ImageView* icon : icons(view)) amounts.push_back(icon->find<Text>("lblAmount")->text());
  EXPECT_EQ(amounts, (std::vector<std::string>{"2", "3"}));
}

TEST_F(PopupsTest, AHeroIsRevealedBeforeItsIconAndAnUnknownOneCanStillBeClosed) {
  // The test relies on the hero tables having no row for this id; the reveal must still open and
  // offer a working button.
  GainedItemEntry hero{.type = GainType::Hero,
                       .id = 424242,
                       .url = "images/ui/icon_gold.png",
                       .amount = 1,
                       .heroId = 424242};
  GetItemsListView* view = openRewards({hero, gold(7)});
  ASSERT_NE(screen("GetHeroView"), nullptr);
  // The 40 frames in openRewards would have been enough to show both icons, so an empty panel
  // proves that the reveal holds them back.
  EXPECT_TRUE(icons(view).empty());
  tap("GetHeroView", "btnOk");
  // Once the reveal is dismissed, the hero's icon and the gold that follows it both fade in.
  step(40);
  EXPECT_EQ(screen("GetHeroView"), nullptr);
  EXPECT_EQ(icons(view).size(), 2u);
}

TEST_F(PopupsTest, AnEmptyListOpensWithoutIconsAndItsButtonCloses) {
  // With no gains there is no page to turn, so the first tap already closes the popup.
  GetItemsListView* view = openRewards({});
  EXPECT_TRUE(icons(view).empty());
  tap("GetItemsListView", "btnClose");
  step();
  EXPECT_EQ(screen("GetItemsListView"), nullptr);
}

TEST_F(PopupsTest, ALevelUpShowsItsActionPointsCapsAndTheNextUnlock) {
  // The checks stand on both sides of each step: 4 gives 20 and 5 gives 25, then 8 gives 25 and 9
  // gives 30.
  EXPECT_EQ(LevelUpView::actionPointsFor(2), 20);
  EXPECT_EQ(LevelUpView::actionPointsFor(4), 20);
  EXPECT_EQ(LevelUpView::actionPointsFor(5), 25);
  EXPECT_EQ(LevelUpView::actionPointsFor(8), 25);
  EXPECT_EQ(LevelUpView::actionPointsFor(9), 30);

  // The cap shown is this base plus the level: 60 + 7 = 67 before the level-up and 60 + 8 = 68
  // after it.
  context_->config().init({{"max_action_point", 60}});
  context_->role().init({{"guid", 1}, {"level", 8}});
  int seen = 0;
  // The count is read only after the popup has gone, so it covers opening and closing together and
  // must come to one.
  context_->role().events().on<RoleLevelUpOk>(watcher_, [&](const RoleLevelUpOk&) { ++seen; });
  app().showModal("LevelUpView", {{"level", 8}});
  step(15);
  ViewBase* view = screen("LevelUpView");
  ASSERT_NE(view, nullptr);
  auto text = [view](const char* name) { return view->widget<Text>(name)->text(); };
  EXPECT_EQ(text("lbl_level"), "8");
  EXPECT_EQ(text("lbl_add_ap"), "+25");
  EXPECT_EQ(text("lbl_ap_max_old"), "67");
  EXPECT_EQ(text("lbl_ap_max"), "68");
  EXPECT_EQ(text("lbl_hero_level_old"), "7");
  EXPECT_EQ(text("lbl_hero_level"), "8");
  // The expected name is read from the tips table, so a reworded text does not break the test;
  // that the arena comes next after level 8 is fixed here.
  EXPECT_EQ(text("lbl_open_name"),
            app().texts().entry(TextTable::Tips, "UNLOCK_LIST")["l_arena"]["name"].text());
  screenshot("LevelUpView");
  tap("LevelUpView", "levelUpPanel");
  step();
  EXPECT_EQ(screen("LevelUpView"), nullptr);
  EXPECT_EQ(seen, 1);
}

TEST_F(PopupsTest, WhenEveryFeatureIsOpenTheUnlockLineIsHidden) {
  // The last unlock lies exactly at the edge: at 29 the tower is still to come, at 30 nothing is
  // left. The role below is at 60, well past it.
  EXPECT_FALSE(LevelUpView::nextUnlock(app().texts(), 30));
  EXPECT_EQ(LevelUpView::nextUnlock(app().texts(), 29)->key, "l_tower");
  context_->role().init({{"guid", 1}, {"level", 60}});
  app().showModal("LevelUpView");
  step();
  EXPECT_FALSE(screen("LevelUpView")->widget("lbl_open_name")->visible());
}

TEST_F(PopupsTest, ALongRulePageOpensAtItsFirstLine) {
  // Forty lines, each followed by a break, make the page taller than its view; on a short page the
  // check of the opening offset would prove nothing.
  RichSegments page;
  for (int line = 1; line <= 40; ++line) {
    page.push_back({.text = "第" + std::to_string(line) + "条：每日可挑战五次。"});
    page.push_back({.text = "\n"});
  }
  page.push_back({.text = "奖励于每日零点发放", .colour = SegmentColour{255, 200, 60}});
  auto* view = app().showModal<DescView>({.detail = page});
  step();
  auto* scroll = dynamic_cast<ScrollView*>(view->widget("lblPanel")->children().front().get());
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->innerSize().height, scroll->contentSize().height);
  // Heights grow upwards, so the lowest offset is the one that brings the top of tall content, its
  // first line, into view.
  EXPECT_FLOAT_EQ(scroll->offset().y, scroll->minOffset().y);
  screenshot("DescView");
}

TEST_F(PopupsTest, ATooltipOpensBesideTheHeldWidgetOneAtATime) {
  GetItemsListView* view = openRewards({gold(9)});
  ImageView* icon = icons(view)[0];
  // This tip is replaced at once by the next call, before a single frame has passed.
  FloatDetailView::show(app(), {.sender = icon, .text = "第一个"});
  FloatDetailView* tip = FloatDetailView::show(app(), {.sender = icon, .text = "通用货币"});
  step();
  EXPECT_EQ(tip->text(), "通用货币");
  int open = 0;
  for (const auto& child : Director::instance().scene()->children()) {
    auto* floating = dynamic_cast<FloatDetailView*>(child.get());
    // A replaced tip may still be among the scene's children while it goes, so those already
    // closing are not counted.
    if (floating && !floating->closing()) ++open;
  }
  EXPECT_EQ(open, 1);
  FloatDetailView::closeCurrent(app());
  step();
  EXPECT_EQ(screen("FloatDetailView"), nullptr);
}

TEST_F(PopupsTest, ATooltipThatKeepsTimeAsksForItsTextEverySecond) {
  GetItemsListView* view = openRewards({gold(9)});
  int asked = 0;
  // The callback writes to a local by reference, so the tip has to be closed before the test
  // returns.
  FloatDetailView* tip = FloatDetailView::show(
      app(),
      {.sender = icons(view)[0], .isOpenTime = true, .func = [&asked](FloatDetailView& shown) {
         ++asked;
         shown.setText("还需" + std::to_string(asked) + "秒");
       }});
  // The text is asked for once on opening, without waiting for the first second, so the tip is not
  // blank at the start.
  EXPECT_EQ(asked, 1);
  // These frames cover one interval but not two, so the count goes from 1 to 2.
  step(31);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(tip->text(), "还需2秒");
  FloatDetailView::closeCurrent(app());
  // More frames than the earlier interval needed pass without a call, which shows that closing
  // also stops the timer.
  step(40);
  EXPECT_EQ(asked, 2);
}

TEST_F(PopupsTest, AnIconShowsItsRewardFramedByQualityAndKeepsAnAmountOfZeroUnwritten) {
  // The empty popup serves only as the view that bind needs; the icon is built by hand and is
  // never added to it.
  GetItemsListView* view = openRewards({});
  auto icon = std::make_unique<ImageView>();
  icon->add<ImageView>()->setName("frame");
  auto* amount = icon->add<Text>();
  amount->setName("lblAmount");
  // The dash is a marker: if it is still there after binding, an amount of 0 left the label alone
  // and did not write "0".
  amount->setText("-");
  RewardEntry reward{.type = 3,
                     .itemId = 2,
                     .amount = 0,
                     .name = "钻石x 0",
                     .namePure = "钻石",
                     .url = "images/ui/icon_diamond.png",
                     .quality = 4};
  ItemIcon::bind(*view, *icon, reward);
  EXPECT_EQ(icon->picture(), "images/ui/icon_diamond.png");
  EXPECT_EQ(icon->find<ImageView>("frame")->picture(), ItemIcon::framePicture(4));
  EXPECT_EQ(amount->text(), "-");
  // Binding also changes the reward it is given: the name with its amount, "钻石x 0", becomes the
  // plain name.
  EXPECT_EQ(reward.name, "钻石");
  // An amount passed explicitly wins over the reward's own 0, so the label now reads 30.
  ItemIcon::bind(*view, *icon, reward, 30);
  EXPECT_EQ(amount->text(), "30");
  EXPECT_EQ(ItemIcon::framePicture(1), "images/ui/frame_white.png");
  EXPECT_EQ(ItemIcon::framePicture(6), "images/ui/frame_red.png");
}

}  // namespace
}  // namespace hm
