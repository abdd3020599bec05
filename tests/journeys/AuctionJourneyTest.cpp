// A region's map shop and the auction house against the real local realm: the region's two
// goods of the day and a purchase that leaves the sold mark; a bot's piece bought at the
// house, put up for sale again at a price whose fee the screen shows, found among the
// player's own listings and withdrawn, after which the empty list says so; and a listing
// sold to someone else meanwhile, whose purchase is refused with a tip and reloads the page.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Equip.h"
#include "app/models/Role.h"
#include "app/proxys/shop/AuctionProxy.h"
#include "app/proxys/shop/ShopProxy.h"
#include "app/views/shop/AuctionTabs.h"
#include "app/views/shop/MapShopView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

constexpr int kRegion = 2;  // its auction level is 10, with a fee of 5 or a tenth

class AuctionJourney : public Journey {
 protected:
  int64_t scalar(const std::string& sql, int64_t id = 0) {
    int64_t value = -1;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(sql);
      st.with(role().getGUID(), id);
      if (st.step()) value = st.integer(0);
    });
    return value;
  }
  void signInAtTheHub() { signInToHub(); }
  // The region's shop point opens as the region map opens it, and the map shop follows.
  void openMapShop() {
    realm().transact([&](realm::CommandContext& context) {
      // The region's goods of this period: two stacks of gold for diamonds.
      for (int64_t slot : {11, 12}) {
        context.store
            .prepare(
                "INSERT OR REPLACE INTO shop_goods (guid, shop, slot, type, item_id, amount, "
                "sell, buy) VALUES (?, 1, ?, 3, 1, 30000, '3 2 80', 0)")
            .with(role().getGUID(), slot)
            .run();
      }
      context.store
          .prepare("INSERT OR REPLACE INTO shop_stock (guid, shop, period) VALUES (?, 1, ?)")
          .with(role().getGUID(), context.now())
          .run();
    });
    // The veteran holds the region, whose shop point (9) is still closed.
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("INSERT OR IGNORE INTO map_regions (guid, catalog) VALUES (?, 2)")
          .with(role().getGUID())
          .run();
      context.store
          .prepare(
              "INSERT OR IGNORE INTO map_points (guid, catalog, map_id, type, data) "
              "VALUES (?, 2, 9, 6, '')")
          .with(role().getGUID())
          .run();
    });
    const int64_t point = scalar(
        "SELECT map_id FROM map_points WHERE guid = ? AND catalog = 2 AND type = 6 AND ? = 0");
    ASSERT_GT(point, 0) << "the veteran's second region has a shop point";
    auto shop = app().createProxy<ShopProxy>();
    bool opened = false;
    Lifetime lifetime;
    shop->events().on<ShopOpenSuccess>(lifetime, [&](const ShopOpenSuccess&) { opened = true; });
    shop->open_shop(kRegion, point);
    stepUntil([&] { return opened; }, 60, "the shop point to open");
    app().showModal("MapShopView", Value{{"catalog", kRegion}});
    stepUntil([this] { return view() && !view()->goods().empty(); }, 90, "the map shop");
    settle();
  }
  void openTab(int tab) {
    tap(view()->widget("btnCatalog" + std::to_string(tab)));
    settle();
  }
  MapShopView* view() const { return dynamic_cast<MapShopView*>(screen("MapShopView")); }
  void closeTip() {
    stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the tip");
    step(20);
    tap("btnClose");
    stepUntil([this] { return screen("AlertView") == nullptr; }, 60, "the tip to close");
  }
};

TEST_F(AuctionJourney, TheMapShopSellsTheRegionsTwoGoods) {
  signInAtTheHub();
  openMapShop();
  ASSERT_EQ(view()->goods().size(), 2u);
  for (const Value& good : view()->goods().items()) {
    EXPECT_TRUE(good["shop_id"].integer() == 11 || good["shop_id"].integer() == 12);
  }
  const int64_t stone = role().getStone(), gold = role().getGold();
  tapInRow(0, "imgBg");
  stepUntil([this] { return screen("ItemBuyView") != nullptr; }, 30, "the purchase dialog");
  tap("btnBuy");
  closeRewardPopup();
  EXPECT_EQ(role().getStone(), stone - 80);
  EXPECT_EQ(role().getGold(), gold + 30000);
  EXPECT_EQ(view()->widget<Text>("lblGold")->text(), std::to_string(gold + 30000))
      << "the header's gold follows the purchase";
  EXPECT_EQ(scalar("SELECT buy FROM shop_goods WHERE guid = ? AND shop = 1 AND slot = ?",
                   view()->goods()[0]["shop_id"].integer()),
            1);
  EXPECT_NE(find("img_sell"), nullptr) << "the sold mark";
  tapInRow(0, "imgBg");
  step(5);
  EXPECT_EQ(screen("ItemBuyView"), nullptr) << "a sold good opens nothing";
}

TEST_F(AuctionJourney, APieceBoughtIsListedAgainAndWithdrawn) {
  signInAtTheHub();
  openMapShop();
  openTab(MapShopView::kListTab);
  AuctionTabs& house = view()->auction();
  ASSERT_EQ(house.listings().size(), 5u) << "bots keep the region's level stocked";
  EXPECT_FALSE(house.ownListings());
  // A piece's level reads as the game writes levels everywhere.
  auto* listed = view()->widget("shopAcListPanel")->find<TableView>("svItems")->cellAt(0);
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->find<Text>("lblLevel")->text().rfind("等级：", 0), 0u)
      << listed->find<Text>("lblLevel")->text();

  // Buy the first listing.
  const Value listing = house.listings()[0];
  const int64_t stone = role().getStone();
  const size_t pieces = role().getEquips().size();
  tapInRow(0, "btnBuyAc");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the purchase question");
  tap("btnOk");
  closeTip();
  settle();
  EXPECT_EQ(role().getStone(), stone - listing["price_stone"].integer());
  ASSERT_EQ(role().getEquips().size(), pieces + 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM auction_listings WHERE id = ? AND ? > 0",
                   listing["id"].integer()),
            0);

  // Sell it again: the fee follows the price.
  openTab(MapShopView::kSellTab);
  ASSERT_FALSE(house.candidates().empty());
  size_t row = 0;
  while (row < house.candidates().size() &&
         house.candidates()[row]->getEquipId() != listing["equip_id"].integer()) {
    ++row;
  }
  ASSERT_LT(row, house.candidates().size());
  tapInRow(row, "pnlEquip");
  ASSERT_NE(house.selected(), nullptr);
  EXPECT_EQ(house.shownFee(), 5);
  type("lblPriceInput", "5");
  tap("btnSellAc");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the price refusal");
  tap("btnClose");
  settle();
  EXPECT_EQ(role().getEquips().size(), pieces + 1) << "a price at the fee is refused";

  type("lblPriceInput", "00");  // 500 diamonds, a fee of 50
  EXPECT_EQ(house.shownFee(), 50);
  const int64_t beforeSale = role().getStone();
  tap("btnSellAc");
  settle();
  EXPECT_EQ(role().getEquips().size(), pieces);
  EXPECT_EQ(role().getStone(), beforeSale - 50);
  EXPECT_EQ(house.selected(), nullptr);
  const int64_t mine = scalar("SELECT COUNT(*) FROM auction_listings WHERE seller = ? AND ? = 0");
  EXPECT_EQ(mine, 1);

  // In the level's list, filtered by the piece's type, the player's own listing offers the
  // withdrawal in place of the purchase; it is the newest, so it may be a page further on.
  openTab(MapShopView::kListTab);
  const int64_t pieceType = scalar(
      "SELECT equip_type FROM auction_listings WHERE seller = ? AND ? = 0 ORDER BY id DESC", 0);
  tap(view()->widget("shopAcListPanel")->find<Widget>("btnCatalog" + std::to_string(pieceType)));
  settle();
  EXPECT_EQ(house.proxy().select_type_, pieceType);
  size_t own = house.listings().size();
  for (int page = 0; page < 3 && own == house.listings().size(); ++page) {
    for (size_t i = 0; i < house.listings().size(); ++i) {
      EXPECT_EQ(house.listings()[i]["equip_type"].integer(), pieceType);
      if (house.listings()[i]["playerguid"].integer() == role().getGUID()) own = i;
    }
    if (own == house.listings().size()) {
      tap(view()->widget("shopAcListPanel")->find<Widget>("btnNext"));
      settle();
    }
  }
  ASSERT_LT(own, house.listings().size()) << "the own listing is listed";
  auto* table = view()->widget("shopAcListPanel")->find<TableView>("svItems");
  table->scrollToIndex(own);
  settle();
  auto* cell = table->cellAt(own);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->find<Widget>("btnCancelAc")->visible());
  EXPECT_FALSE(cell->find<Widget>("btnBuyAc")->visible());

  // Among the player's own listings, and withdrawn from there.
  openTab(MapShopView::kMineTab);
  ASSERT_TRUE(house.ownListings());
  ASSERT_EQ(house.listings().size(), 1u);
  EXPECT_EQ(house.listings()[0]["price_stone"].integer(), 500);
  auto* none = view()->widget("shopAcListPanel")->find<Text>("lblNone");
  EXPECT_FALSE(none->visibleInTree());
  tapInRow(0, "btnCancelAc");
  settle();
  EXPECT_EQ(role().getEquips().size(), pieces + 1);
  EXPECT_TRUE(house.listings().empty());
  // An empty list says why it is empty and where a piece is put up.
  EXPECT_TRUE(none->visibleInTree());
  EXPECT_EQ(none->text(), app().texts().tip("AUCTION_NONE_MINE"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM auction_listings WHERE seller = ? AND ? = 0"), 0);
}

TEST_F(AuctionJourney, AListingSoldMeanwhileIsRefusedAndThePageReloads) {
  signInAtTheHub();
  // The hub's auction button opens the whole house, without the map shop.
  tap("btnAuction");
  stepUntil([this] { return view() && view()->currentTab() == MapShopView::kListTab; }, 90,
            "the auction house");
  settle();
  EXPECT_FALSE(view()->widget("btnCatalog1")->visible());
  AuctionTabs& house = view()->auction();
  ASSERT_EQ(house.listings().size(), 5u);
  const int64_t gone = house.listings()[0]["id"].integer();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("DELETE FROM auction_listings WHERE id = ?").with(gone).run();
  });
  const int64_t stone = role().getStone();
  tapInRow(0, "btnBuyAc");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the purchase question");
  tap("btnOk");
  closeTip();
  settle();
  EXPECT_EQ(role().getStone(), stone);
  ASSERT_FALSE(house.listings().empty());
  EXPECT_NE(house.listings()[0]["id"].integer(), gone) << "the page was loaded again";
}

}  // namespace
}  // namespace hm::test
