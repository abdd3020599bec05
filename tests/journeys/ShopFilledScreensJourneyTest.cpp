// Screens that once showed bare words or empty plates: the mystery offer shows its goods and
// its price as pictures, the skin picker's cards for looks still to come show a covered stand,
// and the melting workshop fills the window at every shape, so that nothing of the hub peeks
// out under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame/AppBase.h"
#include "app/models/Config.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/proxys/heroes/HeroProxy.h"
#include "app/proxys/inventory/EquipProxy.h"
#include "app/views/heroes/HeroSkinView.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

// Each test signs in to the hub, opens one screen as a modal, lets it settle and then reads the
// live widget tree, so the checks cover what the screen built and not just the data it was given.
// Pictures are compared by path and coverage by world bounds. The tests share only the fixture's
// helpers, and each signs in for itself.
class ShopFilledScreensJourney : public Journey {};

TEST_F(ShopFilledScreensJourney, TheMysteryOfferShowsItsGoodsAndItsPriceAsPictures) {
  signInToHub();
  // The price string reads type, item, amount: "3 2 88" asks 88 diamonds, while the goods are
  // 50000 of type 3, item 1.
  const Value offer{{"type", 3}, {"item_id", 1}, {"amount", 50000}, {"sell", "3 2 88"}, {"buy", 0}};
  app().showModal("MysteryShopView", Value{{"obj", offer}});
  settle();
  ASSERT_NE(screen("MysteryShopView"), nullptr);
  auto* icon = dynamic_cast<ImageView*>(find("imgIcon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->visible());
  // The same goods in string form, so the expected picture comes from the config and not from a
  // fixed path here.
  const std::vector<RewardEntry> gold = app().config().itemStrToList("3 1 50000");
  ASSERT_FALSE(gold.empty());
  EXPECT_EQ(icon->picture(), gold.front().url) << "the gold itself, in its frame";
  auto* price = dynamic_cast<ImageView*>(find("imgPrice"));
  ASSERT_NE(price, nullptr);
  EXPECT_TRUE(price->visible()) << "the diamonds' picture before the price";
  EXPECT_FALSE(price->picture().empty());
}

TEST_F(ShopFilledScreensJourney, ASkinPickersCardsForLooksToComeShowACoveredStand) {
  signInToHub();
  app().showModal<HeroSkinView>({.heroId = 3, .proxy = app().createProxy<HeroProxy>()});
  settle();
  auto* picker = dynamic_cast<HeroSkinView*>(screen("HeroSkinView"));
  ASSERT_NE(picker, nullptr);
  auto* cards = picker->widget<TableView>("tvSkins");
  ASSERT_EQ(picker->entries().size(), 4u);
  // Of the four entries, indexes 2 and 3 are the looks still to come.
  for (size_t i = 2; i < 4; ++i) {
    TableCell* card = cards->cellAt(i);
    ASSERT_NE(card, nullptr) << i;
    EXPECT_NE(card->find<ImageView>("imgBg")->picture(), "images/ui/inset_dark.png") << i;
    const Node* preview = card->find("pnlPreview");
    // Must stop the test on failure, since the next line reads the first child.
    ASSERT_EQ(preview->children().size(), 1u) << "card " << i << " is not an empty plate";
    const auto* stand = dynamic_cast<const ImageView*>(preview->children()[0].get());
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->picture(), "images/herosview/skin_soon.png");
  }
}

TEST_F(ShopFilledScreensJourney, TheMeltingWorkshopFillsTheWindowAtEveryShape) {
  signInToHub();
  for (const Size shape : kWindowShapes) {
    SCOPED_TRACE(shapeName(shape));
    Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                         static_cast<int>(shape.height));
    settle();
    app().showModal("MeltingView");
    stepUntil([this] { return screen("MeltingView") != nullptr; }, 120, "the workshop");
    settle();
    const Rect window{0, 0, shape.width, shape.height};
    const Rect covered = screen("MeltingView")->widget("backdrop")->worldBounds();
    // Inequalities let the backdrop overhang the window but leave no gap; y grows upwards, so
    // bottom is the smaller edge.
    EXPECT_LE(covered.left(), window.left());
    EXPECT_LE(covered.bottom(), window.bottom());
    EXPECT_GE(covered.right(), window.right());
    EXPECT_GE(covered.top(), window.top());
    // Without closing, the next shape's wait would be met at once by this old view.
    screen("MeltingView")->close();
    settle();
  }
}

}  // namespace
}  // namespace hm::test
