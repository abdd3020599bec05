// The castle's shop against the real local realm: the general shop's goods as the realm
// stocked them, a purchase that pays its price and leaves the sold mark (and the good no
// longer opens the dialog), and a paid refresh that asks first and changes nothing when
// declined.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/ViewBase.h"
#include "app/models/Role.h"
#include "app/views/shop/ShopView.h"
#include "engine/ui/Widget.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "support/Journey.h"

namespace hm::test {
namespace {

constexpr int kSlots = 56;

class ShopJourney : public Journey {
 protected:
  // The general shop stocked with gold for diamonds in every slot, for this period.
  void stockGold() {
    realm().transact([&](realm::CommandContext& context) {
      const int64_t guid = role().getGUID();
      for (int slot = 1; slot <= kSlots; ++slot) {
        context.store
            .prepare(
                "INSERT OR REPLACE INTO shop_goods (guid, shop, slot, type, item_id, amount, "
                "sell, buy) VALUES (?, 1, ?, 3, 1, 20000, '3 2 60', 0)")
            .with(guid, static_cast<int64_t>(slot))
            .run();
      }
      context.store
          .prepare("INSERT OR REPLACE INTO shop_stock (guid, shop, period) VALUES (?, 1, ?)")
          .with(guid, context.now())
          .run();
    });
  }
  int64_t bought(int slot) {
    int64_t buy = -1;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(
          "SELECT buy FROM shop_goods WHERE guid = ? AND shop = 1 AND slot = ?");
      st.with(role().getGUID(), static_cast<int64_t>(slot));
      if (st.step()) buy = st.integer(0);
    });
    return buy;
  }
  void openShop() {
    signIn(Save::veteran());
    stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
    settle();
    stockGold();
    // The hub's shop building opens it so, without data.
    app().showModal("ShopView");
    stepUntil([this] { return shop() && shop()->shownTab() == ShopView::kGeneralTab; }, 90,
              "the general shop");
    settle();
  }
  ShopView* shop() const { return dynamic_cast<ShopView*>(screen("ShopView")); }
};

TEST_F(ShopJourney, APurchasePaysOnceAndLeavesTheSoldMark) {
  openShop();
  ASSERT_FALSE(shop()->goods().empty());
  const int64_t stone = role().getStone(), gold = role().getGold();
  const int firstSlot = static_cast<int>(shop()->goods()[0]["shop_id"].integer());

  tapInRow(0, "imgBg");
  stepUntil([this] { return screen("ItemBuyView") != nullptr; }, 30, "the purchase dialog");
  tap("btnBuy");
  settle();
  stepUntil([this] { return screen("GetItemsListView") != nullptr; }, 60, "the reward popup");
  EXPECT_EQ(screen("ItemBuyView"), nullptr);
  step(30);
  tap("btnClose");
  stepUntil([this] { return screen("GetItemsListView") == nullptr; }, 60, "the popup to close");

  EXPECT_EQ(role().getStone(), stone - 60);
  EXPECT_EQ(role().getGold(), gold + 20000);
  EXPECT_EQ(bought(firstSlot), 1);
  EXPECT_NE(find("img_sell"), nullptr) << "the sold mark";

  // A sold good opens nothing.
  tapInRow(0, "imgBg");
  step(5);
  EXPECT_EQ(screen("ItemBuyView"), nullptr);
  EXPECT_EQ(role().getStone(), stone - 60);
}

TEST_F(ShopJourney, ARefreshAsksFirstAndADeclinedOneChangesNothing) {
  openShop();
  const int64_t stone = role().getStone();
  tap(shop()->widget("btnRefresh")->find<Widget>("Button"));
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the refresh question");
  tap("btnClose");
  settle();
  EXPECT_EQ(screen("AlertView"), nullptr);
  EXPECT_EQ(role().getStone(), stone);
  EXPECT_EQ(bought(1), 0);
}

}  // namespace
}  // namespace hm::test
