// The diamond mall against the real local realm: the hub's mall button opens the equipment
// mall, whose offer is bought after a question, its stock going down by one on screen and in
// the realm until the mall restocks at its hour; the skin mall sells a skin of a hero the
// player has, which then shows as owned and can no longer be bought.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Hero.h"
#include "app/models/Role.h"
#include "app/views/shop/StoneShopView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

// The words of the first rich text at or under a node.
std::string wordsOf(const Node& node) {
  if (const auto* rich = dynamic_cast<const RichText*>(&node)) return rich->plainText();
  for (const auto& child : node.children()) {
    if (std::string words = wordsOf(*child); !words.empty()) return words;
  }
  return {};
}

class ShopStoneJourney : public Journey {
 protected:
  void openMall() {
    signInToHub();
    tap("btnStoneShop");
    stepUntil([this] { return mall() && !mall()->list().empty(); }, 90, "the equipment mall");
    settle();
  }
  std::string stockShown(size_t row) const {
    auto* offers = mall()->widget("shop1Panel")->find<TableView>("svItems");
    TableCell* cell = offers->cellAt(row);
    return cell ? cell->find<Text>("lblNumber")->text() : std::string();
  }
  // The first offer, bought after the question; the reward popup closed again.
  void buyFirstOffer() {
    tapInRow(0, "imgBg");
    stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the question");
    tap("btnOk");
    closeRewardPopup();
  }
  StoneShopView* mall() const { return dynamic_cast<StoneShopView*>(screen("StoneShopView")); }
  std::string savedBought() {
    std::string bought;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare("SELECT bought FROM activity_shop WHERE guid = ?");
      st.with(role().getGUID());
      if (st.step()) bought = st.text(0);
    });
    return bought;
  }
};

TEST_F(ShopStoneJourney, AnOfferIsBoughtAfterAQuestionAndItsStockFalls) {
  openMall();
  EXPECT_EQ(mall()->selectedTab(), StoneShopView::kEquipTab);
  const Value offer = mall()->list()[0];
  EXPECT_EQ(offer["number"].integer(), 0);
  EXPECT_EQ(stockShown(0), "20/20");
  const int64_t stone = role().getStone();
  buyFirstOffer();
  EXPECT_EQ(role().getStone(), stone - offer["sell"].integer());
  EXPECT_EQ(mall()->list()[0]["number"].integer(), 1);
  EXPECT_EQ(stockShown(0), "19/20");
  EXPECT_TRUE(savedBought().starts_with("1,")) << savedBought();

  // The paid refresh asks at the activity's one price and draws new offers, none bought.
  const int64_t beforeRefresh = role().getStone();
  tap(mall()->widget("btnRefresh")->find<Widget>("Button"));
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the refresh question");
  // The question, shared with the general and the map shops, names the price and no shop.
  const std::string question = wordsOf(*screen("AlertView"));
  EXPECT_NE(question.find(" 50"), std::string::npos) << question;
  EXPECT_EQ(question.find("杂货铺"), std::string::npos) << question;
  tap("btnOk");
  settle();
  EXPECT_EQ(role().getStone(), beforeRefresh - 50);
  EXPECT_EQ(savedBought().find_first_not_of("0,"), std::string::npos) << savedBought();
  EXPECT_EQ(stockShown(0), "20/20");
}

// The journey's day starts at 16:00: the mall counts down to 18:00 and keeps its stock until
// then; reaching the hour reloads nothing, and the mall opened again is stocked afresh.
TEST_F(ShopStoneJourney, TheMallRestocksAtItsHour) {
  openMall();
  buyFirstOffer();
  ASSERT_EQ(stockShown(0), "19/20");
  EXPECT_TRUE(savedBought().starts_with("1,")) << savedBought();
  EXPECT_TRUE(textOf("lblTime").starts_with("1:59:")) << textOf("lblTime");

  clock().advanceSeconds(2 * 3600 + 1);
  step(70);
  EXPECT_TRUE(textOf("lblTime").starts_with("2:59:")) << textOf("lblTime") << ", to 21:00";
  EXPECT_EQ(stockShown(0), "19/20") << "the hour reloads nothing";

  tap(mall()->widget("btnClose"));
  stepUntil([this] { return mall() == nullptr; }, 60, "the mall to close");
  settle();
  tap("btnStoneShop");
  stepUntil([this] { return mall() && !mall()->list().empty(); }, 90, "the equipment mall again");
  settle();
  EXPECT_EQ(stockShown(0), "20/20");
  EXPECT_EQ(savedBought().find_first_not_of("0,"), std::string::npos) << savedBought();
}

TEST_F(ShopStoneJourney, ASkinBoughtShowsAsOwned) {
  openMall();
  tap(mall()->widget("btnTab2"));
  stepUntil(
      [this] {
        return mall()->selectedTab() == StoneShopView::kSkinTab && !mall()->list().empty();
      },
      90, "the skin mall");
  settle();
  ASSERT_EQ(mall()->selectedSkin(), 0u);
  // The first skin of a hero the veteran has, still not owned.
  size_t pick = mall()->list().size();
  for (size_t i = 0; i < mall()->list().size() && pick == mall()->list().size(); ++i) {
    const Value& skin = mall()->list()[i];
    const Hero* hero = role().getHeroByHeroId(static_cast<int>(skin["id"].integer()));
    if (hero && !hero->getSkinBySort(static_cast<int>(skin["sort"].integer()))) pick = i;
  }
  ASSERT_LT(pick, mall()->list().size());
  auto* skins = mall()->widget("shop2Panel")->find<TableView>("svItems");
  skins->scrollToIndex(pick);
  settle();
  tapInRow(pick, "imgBg");
  ASSERT_EQ(mall()->selectedSkin(), pick);
  auto* buy = mall()->widget<Button>("btnBuySkin");
  EXPECT_TRUE(buy->enabled());
  const Value skin = mall()->list()[pick];
  const int64_t stone = role().getStone();
  tap(buy);
  settle();
  EXPECT_LT(role().getStone(), stone);
  const Hero* hero = role().getHeroByHeroId(static_cast<int>(skin["id"].integer()));
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero->getSkinBySort(static_cast<int>(skin["sort"].integer())), nullptr);
  skins->scrollToIndex(pick);
  settle();
  tapInRow(pick, "imgBg");
  EXPECT_FALSE(buy->enabled()) << "an owned skin is not sold again";
}

}  // namespace
}  // namespace hm::test
