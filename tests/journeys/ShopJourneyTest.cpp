// The castle's shop against the real local realm: the general shop's goods as the realm
// stocked them, a purchase that pays its price and leaves the sold mark (and the good no
// longer opens the dialog), paid refreshes that ask first and cost more from the fourth on,
// restocking by the clock (the general shop at its hours, the coin shops at 21), and the
// chest draw: free once, then at its price, the popup after the chest's animation, and a
// draw again from the popup that opens the chest again on the shop screen.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/frame/ViewBase.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/views/heroes/InnGetItemView.h"
#include "app/views/shop/ShopView.h"
#include "base/Strings.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "net/RemoteTransport.h"
#include "realm/CommandContext.h"
#include "realm/Realm.h"
#include "realm/Store.h"
#include "scene/RealmTransport.h"
#include "support/Journey.h"
#include "support/StoreWrite.h"

namespace hm::test {
namespace {

constexpr int kSlots = 56;

// The words of the first rich text under a node: an alert's segments.
std::string richTextIn(const Node& node) {
  for (const auto& child : node.children()) {
    if (const auto* rich = dynamic_cast<const RichText*>(child.get())) return rich->plainText();
    if (std::string found = richTextIn(*child); !found.empty()) return found;
  }
  return {};
}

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
    return scalar("SELECT buy FROM shop_goods WHERE guid = ? AND shop = 1 AND slot = ?", slot);
  }
  int64_t scalar(const std::string& sql, int64_t arg) {
    int64_t value = -1;
    realm().transact([&](realm::CommandContext& context) {
      auto st = context.store.prepare(sql);
      st.with(role().getGUID(), arg);
      if (st.step()) value = st.integer(0);
    });
    return value;
  }
  void signInAtTheHub() { signInToHub(); }
  void openShop() {
    signInAtTheHub();
    stockGold();
    // The hub's shop building opens it so, without data.
    app().showModal("ShopView");
    stepUntil([this] { return shop() && shop()->shownTab() == ShopView::kGeneralTab; }, 90,
              "the general shop");
    settle();
  }
  void showTab(int tab) {
    tap(shop()->widget("btnCatalog" + std::to_string(tab)));
    stepUntil([this, tab] { return shop()->shownTab() == tab; }, 90, "the tab");
    settle();
  }
  // The chest's draw-result popup: its buttons show once every piece is revealed.
  void waitForDrawResult() {
    stepUntil([this] { return screen("InnGetItemView") != nullptr && showing("btnAgain"); }, 600,
              "the draw result");
  }
  void closeDrawResult() {
    waitForDrawResult();
    tap("btnClose");
    stepUntil([this] { return screen("InnGetItemView") == nullptr; }, 60, "the result to close");
    settle();
  }
  std::string drawPrice(const char* button) {
    return shop()->widget(button)->find<Text>("lblPrice")->text();
  }
  ShopView* shop() const { return dynamic_cast<ShopView*>(screen("ShopView")); }
  // The clip the chest on the chest tab plays ("" with no chest).
  std::string chestClip() const {
    for (const auto& child : shop()->widget("pnl_skeleton")->children()) {
      if (const auto* chest = dynamic_cast<const SkeletonNode*>(child.get())) {
        return std::string(chest->current());
      }
    }
    return "";
  }
};

TEST_F(ShopJourney, APurchasePaysOnceAndLeavesTheSoldMark) {
  openShop();
  ASSERT_FALSE(shop()->goods().empty());
  const int64_t stone = role().getStone(), gold = role().getGold();
  const int firstSlot = static_cast<int>(shop()->goods()[0]["shop_id"].integer());
  // The header shows the gold that most goods are priced in, beside the tab's diamonds.
  const auto headerGold = [this] { return shop()->widget<Text>("lblGold")->text(); };
  EXPECT_EQ(headerGold(), std::to_string(gold));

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
  EXPECT_EQ(headerGold(), std::to_string(gold + 20000));
  EXPECT_EQ(bought(firstSlot), 1);
  // The sold mark is stamped on the good, clear of its name and its description.
  TableCell* sold = shop()->widget<TableView>("svItems")->cellAt(0);
  ASSERT_NE(sold, nullptr);
  const Widget* mark = sold->find<Widget>("img_sell");
  EXPECT_TRUE(mark->visibleInTree()) << "the sold mark";
  for (const char* words : {"lblName", "lblDesc"}) {
    EXPECT_FALSE(mark->worldBounds().intersects(sold->find<Widget>(words)->worldBounds())) << words;
  }

  // A sold good opens nothing.
  tapInRow(0, "imgBg");
  step(5);
  EXPECT_EQ(screen("ItemBuyView"), nullptr);
  EXPECT_EQ(role().getStone(), stone - 60);

  // The header's plus sells more gold.
  tap(shop()->widget("btn_add_gold"));
  stepUntil([this] { return screen("buyGoldView") != nullptr; }, 30, "the gold dialog");
}

TEST_F(ShopJourney, ARefreshAsksFirstAndADeclinedOneChangesNothing) {
  openShop();
  const int64_t stone = role().getStone();
  tap(shop()->widget("btnRefresh")->find<Widget>("Button"));
  stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the refresh question");
  // The question names the price and today's count against the day's cap.
  const Value& data = app().config().getData();
  const std::string question = richTextIn(*screen("AlertView"));
  EXPECT_NE(question.find(" " + std::to_string(data["shop_refresh_req"][0].integer()) + " "),
            std::string::npos)
      << question;
  EXPECT_NE(question.find(app().texts().formatTip("SHOP_REFRESH_COUNT",
                                                  {0, data["shop_refresh_times"].integer()})),
            std::string::npos)
      << question;
  tap("btnClose");
  settle();
  EXPECT_EQ(screen("AlertView"), nullptr);
  EXPECT_EQ(role().getStone(), stone);
  EXPECT_EQ(bought(1), 0);
}

// A coin shop whose goods the realm refuses leaves the general goods on screen, and the tab
// selection goes back to them: a touch buys from the general shop, not the coin shop.
TEST_F(ShopJourney, ARefusedTabKeepsTheShownGoodsAndTheirTab) {
  openShop();
  const Value shown = shop()->goods();
  link().setFault([](const RemoteCall& call, CallResult& result) {
    if (call.target.ends_with(".shop.getOtherShop")) {
      Value message = result.reply["message"];
      message.set("retval", Value{{"errorno", 2401}, {"msg", "竞技场商店正在盘点"}});
      result.reply.set("message", std::move(message));
    }
    return 0;
  });
  tap(shop()->widget("btnCatalog3"));
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the refusal's tip");
  link().setFault({});
  step(20);
  tap("btnClose");
  settle();
  EXPECT_EQ(shop()->shownTab(), ShopView::kGeneralTab);
  EXPECT_TRUE(shop()->widget<Button>("btnCatalog2")->selected());
  EXPECT_FALSE(shop()->widget<Button>("btnCatalog3")->selected());
  EXPECT_EQ(shop()->goods(), shown);
  // The same tab can be asked for again.
  showTab(3);
  EXPECT_EQ(shop()->shownTab(), 3);
}

TEST_F(ShopJourney, PaidRefreshesCostDoubleFromTheFourth) {
  openShop();
  const int64_t base = app().config().getData()["shop_refresh_req"][0].integer();
  for (int n = 0; n < 4; ++n) {
    const int64_t stone = role().getStone();
    tap(shop()->widget("btnRefresh")->find<Widget>("Button"));
    stepUntil([this] { return screen("AlertView") != nullptr; }, 30, "the refresh question");
    tap("btnOk");
    settle();
    EXPECT_EQ(role().getStone(), stone - (n < 3 ? base : 2 * base)) << "refresh " << n + 1;
  }
  EXPECT_EQ(savedRoleText("shop_refresh_times"), "4 0 0 0");
  EXPECT_EQ(role().record()["shop_refresh_times"].text(), "4 0 0 0");
  // The refreshes drew new goods in place of the gold stocked for the test.
  EXPECT_NE(scalar("SELECT COUNT(*) FROM shop_goods WHERE guid = ? AND shop = 1 AND "
                   "sell = '3 2 60' AND ? = 0",
                   0),
            56);
}

TEST_F(ShopJourney, TheShopsRestockByTheClock) {
  openShop();
  tapInRow(0, "imgBg");
  stepUntil([this] { return screen("ItemBuyView") != nullptr; }, 30, "the purchase dialog");
  tap("btnBuy");
  closeRewardPopup();
  const int slot = static_cast<int>(shop()->goods()[0]["shop_id"].integer());
  ASSERT_EQ(bought(slot), 1);
  showTab(3);  // the arena shop, stocked until 21:00
  const int64_t arenaPeriod =
      scalar("SELECT period FROM shop_stock WHERE guid = ? AND shop = ?", 2);

  // The journey's day starts at 16:00; at 18:00 the general shop restocks, the arena's not.
  clock().advanceSeconds(2 * 3600 + 1);
  step(70);
  EXPECT_TRUE(startsWith(textOf("lblTime"), "2:59:")) << textOf("lblTime") << ", to 21:00";
  showTab(ShopView::kGeneralTab);
  EXPECT_EQ(bought(slot), 0) << "restocked at 18:00";
  EXPECT_EQ(shop()->goods()[0]["buy"].integer(), 0);
  showTab(3);
  EXPECT_EQ(scalar("SELECT period FROM shop_stock WHERE guid = ? AND shop = ?", 2), arenaPeriod);

  // At 21:00 the coin shops restock too.
  clock().advanceSeconds(int64_t{3} * 3600);
  showTab(4);
  showTab(3);
  EXPECT_GT(scalar("SELECT period FROM shop_stock WHERE guid = ? AND shop = ?", 2), arenaPeriod);
  EXPECT_TRUE(startsWith(textOf("lblTime"), "23:59:")) << textOf("lblTime") << ", to 21:00";
}

TEST_F(ShopJourney, TheChestDrawIsFreeOnceThenPaid) {
  signInAtTheHub();
  writeStore(realm(), "DELETE FROM items WHERE guid = ? AND item_id = 2004", role().getGUID());
  ASSERT_EQ(role().record()["equip_twisted"].integer(), 0);
  ASSERT_EQ(role().itemAmount(2004), 0) << "the veteran holds no chest key";
  // The item source guide opens the chest tab so.
  app().showModal("ShopView", Value{{"index", 1}});
  stepUntil([this] { return shop() && shop()->shownTab() == ShopView::kChestTab; }, 60,
            "the chest tab");
  settle();
  const Value& prices = app().config().getData()["twisted_equip_req"];
  EXPECT_NE(find("img_bg_free"), nullptr) << "the free badge";
  EXPECT_EQ(drawPrice("btnOpen1"), "");
  EXPECT_EQ(drawPrice("btnOpen10"), prices[1].text());

  const int64_t stone = role().getStone();
  tap(shop()->widget("btnOpen1")->find<Widget>("Button"));
  step(5);
  EXPECT_EQ(screen("InnGetItemView"), nullptr) << "the chest opens first";
  closeDrawResult();
  EXPECT_EQ(role().getStone(), stone);
  EXPECT_EQ(savedRole("equip_twisted"), 1);
  EXPECT_EQ(find("img_bg_free"), nullptr);
  EXPECT_EQ(drawPrice("btnOpen1"), prices[0].text());

  tap(shop()->widget("btnOpen1")->find<Widget>("Button"));
  waitForDrawResult();
  EXPECT_EQ(role().getStone(), stone - prices[0].integer());
  EXPECT_EQ(savedRole("equip_twisted"), 2);
  // Drawing again from the result: the realm takes the same price, the popup goes, the chest
  // opens again on the shop screen and a fresh popup shows the new result.
  const int64_t savedStone = savedRole("stone");
  tap("btnAgain");
  stepUntil([this] { return screen("InnGetItemView") == nullptr; }, 120,
            "the popup to close on the second draw");
  EXPECT_EQ(savedRole("equip_twisted"), 3);
  EXPECT_EQ(savedRole("stone"), savedStone - prices[0].integer());
  EXPECT_EQ(chestClip(), "open") << "the chest opens again beneath";
  waitForDrawResult();
  auto* again = dynamic_cast<InnGetItemView*>(screen("InnGetItemView"));
  ASSERT_NE(again, nullptr);
  EXPECT_GT(again->iconsShown(), 0U) << "the new result is revealed";
  EXPECT_EQ(chestClip(), "stand") << "an idle chest waits again";
  EXPECT_EQ(role().getStone(), stone - 2 * prices[0].integer());

  // A draw again the realm refuses leaves the result open and its button touchable.
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("UPDATE roles SET stone = 0 WHERE guid = ?").with(role().getGUID()).run();
  });
  tap("btnAgain");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 120, "the refusal's tip");
  tap(screen("AlertView")->widget("btnClose"));
  stepUntil([this] { return screen("AlertView") == nullptr; }, 60, "the tip to close");
  settle();
  EXPECT_EQ(screen("InnGetItemView"), again);
  EXPECT_TRUE(again->widget("btnAgain")->enabled());
  EXPECT_EQ(chestClip(), "stand");
  EXPECT_EQ(savedRole("equip_twisted"), 3);
  closeDrawResult();
  EXPECT_EQ(textOf("lblPiecesAmount"), std::to_string(role().itemAmount(1202)))
      << "the chest tab counts the pieces of the draw made from the popup";
}

// The exchange shop, from the chest tab, sells for the map pieces the chest brings: each
// purchase pays its price and the goods, the dialog stays open for another, and the balance
// and the chest tab's count of pieces follow.
TEST_F(ShopJourney, TheExchangeSellsForTheChestsPiecesAndItsDialogStaysOpen) {
  constexpr int kPieces = 1202, kStones = 2001;
  signInAtTheHub();
  giveItem(kPieces, 100);
  app().showModal("ShopView", Value{{"index", 1}});
  stepUntil([this] { return shop() && shop()->shownTab() == ShopView::kChestTab; }, 60,
            "the chest tab");
  tap("btnExchange");
  stepUntil([this] { return screen("EquipShopView") != nullptr; }, 60, "the exchange shop");
  settle();
  ViewBase* exchange = screen("EquipShopView");
  EXPECT_EQ(exchange->widget<Text>("lblAmount")->text(), "100");
  const int64_t stones = role().itemAmount(kStones);

  tapInRow(0, "imgBg");  // 20 enhancement stones for 40 pieces
  stepUntil([this] { return screen("ItemBuyView") != nullptr; }, 30, "the purchase dialog");
  EXPECT_EQ(textOf("lblPrice"), app().texts().formatMsg("SHOP_BUTTON_BUY_PRICE", {40}));
  for (int bought = 1; bought <= 2; ++bought) {
    SCOPED_TRACE(bought);
    tap(screen("ItemBuyView")->widget("btnBuy"));
    closeRewardPopup();
    EXPECT_NE(screen("ItemBuyView"), nullptr) << "the dialog stays for another";
    EXPECT_EQ(savedItem(kPieces), 100 - 40 * bought);
    EXPECT_EQ(role().itemAmount(kStones), stones + int64_t{20} * bought);
    EXPECT_EQ(exchange->widget<Text>("lblAmount")->text(), std::to_string(100 - 40 * bought));
  }
  // The third is refused for want of pieces; nothing changes.
  tap(screen("ItemBuyView")->widget("btnBuy"));
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the refusal");
  screen("AlertView")->close();
  settle();
  EXPECT_EQ(savedItem(kPieces), 20);
  EXPECT_EQ(role().itemAmount(kStones), stones + 40);
  screen("ItemBuyView")->close();
  exchange->close();
  step(2);
  EXPECT_EQ(textOf("lblPiecesAmount"), "20") << "the chest tab counts what is left";
}

// The arena shop sells for honour: its tab shows the honour, and a purchase goes to that shop.
TEST_F(ShopJourney, TheArenaShopSellsForHonour) {
  signInAtTheHub();
  writeStore(realm(), "UPDATE roles SET honor = 5000 WHERE guid = ?", role().getGUID());
  role().setHonor(5000);
  app().showModal("ShopView");
  stepUntil([this] { return shop() && shop()->shownTab() == ShopView::kGeneralTab; }, 90,
            "the general shop");
  showTab(3);
  EXPECT_EQ(shop()->widget("pnlBalance")->find<Text>("lblPrice")->text(), "5000");
  const Value good = shop()->goods()[0];
  const auto price = splitWords(good["sell"].text());
  ASSERT_EQ(price.size(), 3u);
  ASSERT_EQ(price[0] + " " + price[1], "3 4") << "priced in honour";
  tapInRow(0, "imgBg");
  stepUntil([this] { return screen("ItemBuyView") != nullptr; }, 30, "the purchase dialog");
  tap(screen("ItemBuyView")->widget("btnBuy"));
  closeRewardPopup();
  EXPECT_EQ(screen("ItemBuyView"), nullptr);
  const int64_t left = 5000 - toInteger(price[2], 0);
  EXPECT_EQ(role().getHonor(), left);
  EXPECT_EQ(scalar("SELECT honor FROM roles WHERE guid = ? AND ? = 0", 0), left);
  EXPECT_EQ(scalar("SELECT buy FROM shop_goods WHERE guid = ? AND shop = 2 AND slot = ?",
                   good["shop_id"].integer()),
            1);
  EXPECT_EQ(shop()->widget("pnlBalance")->find<Text>("lblPrice")->text(), std::to_string(left));
}

// Gold for diamonds: the price and the gold that the dialog shows are what the purchase takes
// and gives, the day's count rises on screen and in the realm, and daily quest 6 counts it.
TEST_F(ShopJourney, BuyingGoldCountsTheDaysPurchasesAndTheQuest) {
  signInAtTheHub();
  QuestProxy& quests = app().sharedProxy<QuestProxy>();
  const int64_t questBefore = quests.dailyCount(6);
  app().showModal("buyGoldView");
  stepUntil([this] { return screen("buyGoldView") != nullptr; }, 30, "the gold dialog");
  settle();
  const int64_t used = role().record()["buy_gold"].integer();
  const int64_t price = toInteger(textOf("lblDiamond"), -1);
  const int64_t amount = toInteger(textOf("lblGold"), -1);
  ASSERT_GT(price, 0);
  ASSERT_GT(amount, 0);
  const int64_t stone = role().getStone(), gold = role().getGold();
  tap("btnBuy");
  closeRewardPopup();
  EXPECT_EQ(role().getStone(), stone - price);
  EXPECT_EQ(role().getGold(), gold + amount);
  EXPECT_EQ(role().record()["buy_gold"].integer(), used + 1);
  EXPECT_EQ(savedRole("buy_gold"), used + 1);
  EXPECT_TRUE(startsWith(textOf("lblAmount"),
                         app().texts().tip("USE_TIMES") + std::to_string(used + 1) + "/"));
  stepUntil([&] { return quests.dailyCount(6) == questBefore + 1; }, 60, "quest 6 to count it");
}

// Action points for diamonds: a hundred at the shown price, the count rising on screen and in
// the realm, and the level-up light over the picture, which leaves once it has played.
TEST_F(ShopJourney, BuyingActionPointsGivesAHundredWithALight) {
  signInAtTheHub();
  app().showModal("buyStaminaView");
  stepUntil([this] { return screen("buyStaminaView") != nullptr; }, 30, "the action-point dialog");
  settle();
  const int64_t used = role().record()["buy_ap"].integer();
  const int64_t price = toInteger(textOf("lblDiamond"), -1);
  ASSERT_GT(price, 0);
  EXPECT_EQ(textOf("lblGold"), "100");
  const int64_t stone = role().getStone(), points = role().getAP();
  Widget* frame = screen("buyStaminaView")->widget("imgFrame");
  const size_t bare = frame->children().size();
  tap("btnBuy");
  stepUntil([&] { return role().record()["buy_ap"].integer() == used + 1; }, 60, "the purchase");
  EXPECT_EQ(role().getStone(), stone - price);
  EXPECT_EQ(role().getAP(), points + 100);
  EXPECT_EQ(savedRole("buy_ap"), used + 1);
  EXPECT_TRUE(startsWith(textOf("lblAmount"),
                         app().texts().tip("USE_TIMES") + std::to_string(used + 1) + "/"));
  EXPECT_EQ(frame->children().size(), bare + 1) << "the light plays";
  stepUntil([&] { return frame->children().size() == bare; }, 150, "the light to leave");
}

}  // namespace
}  // namespace hm::test
