// The inn against the real realm: the free gold draw reveals its hero and then counts down to
// the next one; a paid ten-draw shows its page of gains, and drawing again from the results
// replaces the popup with a new one, each draw paid in gold.
#include <gtest/gtest.h>

#include "HeroesJourney.h"
#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/views/heroes/InnGetItemView.h"
#include "app/views/heroes/InnView.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm::test {
namespace {

constexpr int64_t kTenGoldDraws = 90000;

class InnJourney : public HeroesJourney {
 protected:
  InnView* inn() const { return dynamic_cast<InnView*>(screen("InnView")); }
  InnGetItemView* results() const {
    return dynamic_cast<InnGetItemView*>(screen("InnGetItemView"));
  }
  void openInn() {
    tap("btnInn");
    stepUntil([this] { return inn() != nullptr; }, 120, "the inn");
    settleCalls();
  }
  std::string goldFreeLine() const {
    return inn()->widget("offer1")->find<Text>("lblFree")->text();
  }
  void drawOffer(int offer) {
    tap(inn()->widget("offer" + std::to_string(offer))->find<Widget>("btnDraw"));
  }
  // Waits for a results popup and dismisses each hero reveal until its page is complete.
  InnGetItemView* revealPage() {
    stepUntil([this] { return results() != nullptr; }, 300, "the draw results");
    for (int frames = 0; frames < 2000 && !results()->pageComplete(); ++frames) {
      if (screen("GetHeroView") && showing("btnOk")) {
        // The reveal stands alone: no gain of the page shows through or over it.
        for (const auto& child : results()->widget("itemsPanel")->children()) {
          EXPECT_FALSE(child->name() == "itemTemplate" && child->visible())
              << "a gain's icon is drawn with the hero reveal";
        }
        tap("btnOk");
      } else {
        step();
      }
    }
    EXPECT_TRUE(results()->pageComplete());
    return results();
  }
};

// The discount and free ribbons lie on their cards, clear of the cards' carved frames, at
// every window shape, whether they show now or come with an offer.
TEST_F(InnJourney, TheRibbonsStandInsideTheirCards) {
  constexpr float kFrame = 12;  // points of a card's frame at each side
  enterHub();
  for (const Size shape : kWindowShapes) {
    Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                         static_cast<int>(shape.height));
    openInn();
    for (int offer = 1; offer <= 4; ++offer) {
      Widget* card = inn()->widget("offer" + std::to_string(offer));
      const Rect box = card->worldBounds();
      const Rect inner{box.x + kFrame, box.y + kFrame, box.width - 2 * kFrame,
                       box.height - 2 * kFrame};
      for (const char* ribbon : {"imgDiscount", "imgFree"}) {
        const auto* picture = card->findOptional<Widget>(ribbon);
        if (!picture) continue;
        const Rect drawn = picture->worldBounds();
        EXPECT_TRUE(drawn.left() >= inner.left() && drawn.right() <= inner.right() &&
                    drawn.bottom() >= inner.bottom() && drawn.top() <= inner.top())
            << ribbon << " of offer " << offer << " sticks out over its card's frame at "
            << shape.width << "x" << shape.height;
      }
    }
    tap(inn()->widget("btnClose"));
    stepUntil([this] { return inn() == nullptr; }, 60, "the inn closed");
  }
}

TEST_F(InnJourney, TheFreeGoldDrawRevealsAHeroAndThenCountsDown) {
  enterHub();
  openInn();
  EXPECT_NE(goldFreeLine().find("免费次数"), std::string::npos);
  const size_t heroes = role().getHeros().size();
  const int64_t gold = role().getGold();
  drawOffer(1);
  stepUntil([this] { return screen("GetHeroView") != nullptr; }, 300, "the first hero's reveal");
  revealPage();
  EXPECT_GE(results()->iconsShown(), 1u);
  EXPECT_EQ(role().getGold(), gold) << "the free draw costs nothing";
  EXPECT_EQ(savedRole("gold"), gold);
  EXPECT_GE(role().getHeros().size(), heroes);
  tap("btnClose");
  settle();
  EXPECT_EQ(results(), nullptr);
  step(31);  // the screen's one-second refresh
  EXPECT_NE(goldFreeLine().find("后免费"), std::string::npos) << goldFreeLine();
}

TEST_F(InnJourney, DrawingAgainFromTheResultsReplacesThePopup) {
  enterHub();
  openInn();
  const int64_t gold = role().getGold();
  drawOffer(2);
  InnGetItemView* first = revealPage();
  EXPECT_EQ(first->iconsShown(), 10u);
  // Ten draws cost their price; gold among the gains comes back.
  const int64_t afterFirst = savedRole("gold");
  EXPECT_LT(afterFirst, gold);
  EXPECT_GE(afterFirst, gold - kTenGoldDraws);
  tap("btnAgain");
  stepUntil([this, first] { return results() != nullptr && results() != first; }, 300,
            "a new results popup");
  revealPage();
  EXPECT_LT(savedRole("gold"), afterFirst);
  EXPECT_EQ(role().getGold(), savedRole("gold"));
  EXPECT_FALSE(inn()->animating());
  // Ten draws and the bonus make eleven gains: the close button turns to the second page,
  // whose buttons wait until it has shown, as the first page's did.
  tap("btnClose");
  step();
  EXPECT_FALSE(showing("btnAgain"));
  revealPage();
  EXPECT_TRUE(showing("btnAgain"));
}

// The shop's equipment chest, as its screen opens the results by name: keys pay while they
// last and the popup shows the keys owned as the price; without ten keys it shows diamonds.
// Drawing again opens the next chest's page in this one's place, paid by the realm.
TEST_F(InnJourney, AChestsResultsShowKeysOrDiamondsAndDrawAgain) {
  enterHub();
  giveItem(2004, 12);
  const Value chest{{"_type", "shop"}, {"click_times", 10}, {"item_list", Value::list()}};
  app().showModal("InnGetItemView", chest);
  InnGetItemView* first = revealPage();
  EXPECT_EQ(first->widget<ImageView>("imgCurrency")->picture(), "images/shop/icon_key.png");
  EXPECT_EQ(first->widget<Text>("lblPrice")->text(), "招募十次：12");
  first->close();
  settle();
  giveItem(2004, 9);
  app().showModal("InnGetItemView", chest);
  first = revealPage();
  EXPECT_EQ(first->widget<ImageView>("imgCurrency")->picture(), "images/ui/icon_diamond.png");
  const Value price = app().config().data()["twisted_equip_req"][1];
  EXPECT_EQ(first->widget<Text>("lblPrice")->text(), "招募十次：" + price.text());
  const int64_t stone = savedRole("stone");
  tap("btnAgain");
  stepUntil([this, first] { return results() != nullptr && results() != first; }, 300,
            "the next chest's results");
  InnGetItemView* next = revealPage();
  EXPECT_GE(next->iconsShown(), 10u);
  EXPECT_EQ(savedRole("stone"), stone - price.integer()) << "nine keys do not open ten chests";
}

}  // namespace
}  // namespace hm::test
