// The shops: goods drawn per slot and kept until the shop restocks, one purchase per good at
// its price, gates of VIP and map slots, paid refreshes at rising prices up to the day's cap,
// the chest draw (free, keys, diamonds) and the exchange shop.
#include <map>
#include <set>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/FamilyFixture.h"
#include "realm/commands/ShopPrices.h"
#include "tables/content/ContentTables.h"

namespace hm::realm::test {

namespace {

// The treasure map pieces that the chest draws bring and the exchange shop takes.
constexpr int kMapPiece = 1202;

class ShopCommandsTest : public FamilyTest {
 protected:
  void SetUp() override { player_ = seasoned("shopper", "掌柜"); }

  static Value good(const Value& list, int64_t slot) {
    for (const Value& entry : list.items()) {
      if (entry["shop_id"].integer() == slot) return entry;
    }
    return Value();
  }
  void advanceTo(int hour) {
    const int64_t midnight = clock_.localMidnight(clock_.nowSeconds());
    int64_t target = midnight + int64_t{hour} * 3600 + 60;
    if (target <= clock_.nowSeconds()) target += 86400;
    clock_.setNowMilliseconds(target * 1000);
    player_ = signIn("shopper");
    enterRealm(player_, 1);
  }

  void giveItem(int64_t itemId, int64_t amount) { FamilyTest::giveItem(player_, itemId, amount); }
  void addShopPoint(int64_t catalog, int64_t mapid) {
    realm().transact([&](CommandContext& context) {
      context.store
          .prepare("INSERT INTO map_points (guid, catalog, map_id, type) VALUES (?, ?, ?, 6)")
          .with(player_.guid, catalog, mapid)
          .run();
    });
  }

  Player player_;
};

TEST(ShopPricesTest, RefreshesCostMoreAsTheDayGoesOn) {
  const struct {
    int64_t done, price;
  } cases[] = {{0, 20},  {2, 20},  {3, 40},   {6, 40},   {7, 60},      {12, 60},
               {13, 80}, {20, 80}, {21, 100}, {33, 120}, {100000, 180}};
  for (const auto& c : cases) EXPECT_EQ(refreshPrice(20, c.done), c.price) << c.done;
}

TEST_F(ShopCommandsTest, AGoodIsBoughtOnceAtItsPrice) {
  const Value list = ok(player_, "shop.getInfo")["list"];
  ASSERT_EQ(list.size(), 56u);
  const Value first = good(list, 1);
  EXPECT_EQ(first["buy"].integer(), 0);
  EXPECT_EQ(ok(player_, "shop.getInfo")["list"][0]["sell"].text(), first["sell"].text());

  const int64_t gold = roleNumber(player_, "gold"), stone = roleNumber(player_, "stone");
  const Value bought = ok(player_, "shop.buy", {{"id", 1}});
  EXPECT_EQ(bought["shop_id"].integer(), 1);
  const auto sell = splitWords(first["sell"].text());
  const int64_t price = toInteger(sell[2]);
  const bool inGold = sell[1] == "1";
  EXPECT_EQ(bought[inGold ? "dec_gold" : "dec_stone"].integer(), price);
  EXPECT_EQ(inGold ? roleNumber(player_, "gold") : roleNumber(player_, "stone"),
            (inGold ? gold : stone) - price + bought[inGold ? "inc_gold" : "inc_stone"].integer());
  EXPECT_EQ(good(ok(player_, "shop.getInfo")["list"], 1)["buy"].integer(), 1);

  refused(player_, "shop.buy", {{"id", 1}}, Refusal::OfferTaken);
  refused(player_, "shop.buy", {{"id", 999}}, Refusal::UnknownOffer);
}

TEST_F(ShopCommandsTest, LockedSlotsAndPoorRolesBuyNothing) {
  ok(player_, "shop.getInfo");
  refused(player_, "shop.buy", {{"id", 8}}, Refusal::SlotLocked);   // VIP 4
  refused(player_, "shop.buy", {{"id", 11}}, Refusal::SlotLocked);  // region 2's map shop
  setRoleNumber(player_, "gold", 0);
  setRoleNumber(player_, "stone", 0);
  const int64_t items = count(player_, "SELECT COUNT(*) FROM items WHERE guid = ?");
  Value reply = onRealm(player_, "shop.buy", {{"id", 2}});
  EXPECT_FALSE(succeeded(reply));
  EXPECT_EQ(count(player_, "SELECT COUNT(*) FROM items WHERE guid = ?"), items);
  EXPECT_EQ(good(ok(player_, "shop.getInfo")["list"], 2)["buy"].integer(), 0);
}

TEST_F(ShopCommandsTest, CoinShopsSellForTheirCoins) {
  const Value arena = ok(player_, "shop.getOtherShop", {{"type", 2}});
  EXPECT_EQ(arena["type"].integer(), 2);
  ASSERT_EQ(arena["list"].size(), 12u);
  setRoleNumber(player_, "honor", 100000);
  const Value bought = ok(player_, "shop.buy_other_shop", {{"id", 1}, {"type", 2}});
  EXPECT_EQ(bought["shop_id"].integer(), 1);
  EXPECT_GT(bought["dec_honor"].integer(), 0);
  refused(player_, "shop.getOtherShop", {{"type", 5}}, Refusal::UnknownOffer);
  // The guild shop is paid in guild coins, which this role has none of.
  ok(player_, "shop.getOtherShop", {{"type", 4}});
  refused(player_, "shop.buy_other_shop", {{"id", 1}, {"type", 4}}, Refusal::NotEnoughItems);
}

TEST_F(ShopCommandsTest, RefreshesRiseInPriceAndStopAtTheCap) {
  const int64_t stone = 100000;
  setRoleNumber(player_, "stone", stone);
  int64_t paid = 0;
  for (int n = 0; n < 4; ++n) {
    const Value refresh = ok(player_, "shop.refresh_shop", {{"index", 1}});
    EXPECT_EQ(refresh["index"].integer(), 1);
    EXPECT_EQ(refresh["list"].size(), 56u);
    EXPECT_EQ(refresh["dec_stone"].integer(), n < 3 ? 50 : 100);
    paid += refresh["dec_stone"].integer();
  }
  EXPECT_EQ(roleText(player_, "shop_refresh_times"), "4 0 0 0");
  EXPECT_EQ(roleNumber(player_, "stone"), stone - paid);
  for (int n = 4; n < 10; ++n) ok(player_, "shop.refresh_shop", {{"index", 1}});
  refused(player_, "shop.refresh_shop", {{"index", 1}}, Refusal::RefreshesUsed);
  EXPECT_EQ(ok(player_, "shop.refresh_shop", {{"index", 3}})["shop_refresh_times"].text(),
            "10 0 1 0");
  refused(player_, "shop.refresh_shop", {{"index", 0}}, Refusal::UnknownOffer);
}

TEST_F(ShopCommandsTest, TheGeneralShopRestocksAtItsHoursAndCoinShopsAt21) {
  advanceTo(7);
  ok(player_, "shop.buy", {{"id", 1}});
  ok(player_, "shop.getOtherShop", {{"type", 2}});
  setRoleNumber(player_, "honor", 100000);
  ok(player_, "shop.buy_other_shop", {{"id", 1}, {"type", 2}});
  advanceTo(9);
  EXPECT_EQ(good(ok(player_, "shop.getInfo")["list"], 1)["buy"].integer(), 0);
  ok(player_, "shop.buy", {{"id", 1}});
  EXPECT_EQ(good(ok(player_, "shop.getOtherShop", {{"type", 2}})["list"], 1)["buy"].integer(), 1);
  advanceTo(11);
  EXPECT_EQ(good(ok(player_, "shop.getInfo")["list"], 1)["buy"].integer(), 1);
  advanceTo(21);
  EXPECT_EQ(good(ok(player_, "shop.getInfo")["list"], 1)["buy"].integer(), 0);
  EXPECT_EQ(good(ok(player_, "shop.getOtherShop", {{"type", 2}})["list"], 1)["buy"].integer(), 0);
}

// The diamond mall keeps what was bought until the next of 9, 12, 18 and 21 o'clock, then
// stocks every offer afresh.
TEST_F(ShopCommandsTest, TheDiamondMallRestocksAtEachOfItsHours) {
  setRoleNumber(player_, "stone", 1000000);
  const auto firstBought = [this] {
    return split(ok(player_, "activity_reward.shop_info")["info"]["data1"].text(), ',').at(0);
  };
  const auto buyFirst = [this] {
    const Value offers = ok(player_, "activity_reward.shop_info")["list"];
    ASSERT_FALSE(offers.empty());
    ok(player_, "activity_reward.shop_buy", {{"id", offers[0]["id"]}});
  };
  advanceTo(7);
  buyFirst();
  const struct {
    int hour;
    const char* bought;
  } steps[] = {{8, "1"},  {9, "0"},  {11, "1"}, {12, "0"},
               {17, "1"}, {18, "0"}, {20, "1"}, {21, "0"}};
  for (const auto& step : steps) {
    advanceTo(step.hour);
    EXPECT_EQ(firstBought(), step.bought) << "at " << step.hour << ":01";
    if (std::string(step.bought) == "0") buyFirst();
  }
}

TEST_F(ShopCommandsTest, TheChestDrawIsFreeOnceThenKeysThenDiamonds) {
  setRoleNumber(player_, "stone", 5000);
  const Value free = ok(player_, "shop.equip_twisted", {{"times", 1}});
  EXPECT_EQ(free["equip_twisted"].integer(), 1);
  EXPECT_FALSE(free["dec_stone"].present());
  EXPECT_TRUE(free["inc_item"].present());

  const Value paid = ok(player_, "shop.equip_twisted", {{"times", 1}});
  EXPECT_EQ(paid["dec_stone"].integer(), 200);
  const Value ten = ok(player_, "shop.equip_twisted", {{"times", 10}});
  EXPECT_EQ(ten["dec_stone"].integer(), 1800);
  EXPECT_EQ(ten["equip_twisted"].integer(), 12);

  giveItem(2004, 10);  // keys pay before diamonds
  const Value keyed = ok(player_, "shop.equip_twisted", {{"times", 10}});
  EXPECT_FALSE(keyed["dec_stone"].present());
  EXPECT_EQ(keyed["dec_item"].text(), "2004 10");
  EXPECT_EQ(itemAmount(player_, 2004), 0);
  refused(player_, "shop.equip_twisted", {{"times", 3}}, Refusal::UnknownDraw);
  // What the exchange shop takes is among what the chest brings: every exchange row is paid in
  // the pieces the draws hand out, so the draws lead somewhere.
  bool piecesDrawn = false;
  for (const Value& prize : realm().content().rules()["shops"]["twisted"].items()) {
    piecesDrawn =
        piecesDrawn || prize[0].text().starts_with("1 " + std::to_string(kMapPiece) + " ");
  }
  EXPECT_TRUE(piecesDrawn);
  for (const ShopListRow& row : realm().content().tables().shops().shopList()) {
    if (row.catalog != 2) continue;
    EXPECT_EQ(row.sell.substr(0, 7), "1 1202 ") << row.id;
  }
  setRoleNumber(player_, "stone", 0);
  refused(player_, "shop.equip_twisted", {{"times", 1}}, Refusal::NotEnoughStone);
  EXPECT_EQ(roleNumber(player_, "equip_twisted"), 22);
}

TEST_F(ShopCommandsTest, AMapShopOpensAtItsPointAndTheExchangeShopSellsForPieces) {
  refused(player_, "shop.open_shop", {{"catalog", 2}, {"mapid", 9}}, Refusal::UnknownPoint);
  addShopPoint(2, 9);
  const Value opened = ok(player_, "shop.open_shop", {{"catalog", 2}, {"mapid", 9}});
  EXPECT_EQ(opened["catalog"].integer(), 2);
  EXPECT_EQ(opened["mapid"].integer(), 9);
  EXPECT_EQ(opened["list"].size(), 56u);
  setRoleNumber(player_, "gold", 10000000);
  ok(player_, "shop.buy", {{"id", 11}});  // region 2's map shop goods
  refused(player_, "shop.buy", {{"id", 13}}, Refusal::SlotLocked);

  refused(player_, "shop.buy_equip", {{"id", 1}}, Refusal::NotEnoughItems);
  giveItem(kMapPiece, 100);
  const Value exchanged = ok(player_, "shop.buy_equip", {{"id", 1}});
  EXPECT_EQ(exchanged["inc_item"].text(), "2001 20");
  EXPECT_EQ(itemAmount(player_, kMapPiece), 60);
  ok(player_, "shop.buy_equip", {{"id", 1}});  // the exchange never sells out
  refused(player_, "shop.buy_equip", {{"id", 9999}}, Refusal::UnknownOffer);
}

// The slots that a region's map shop shows together hold different goods, however often the
// shop restocks; so do the general shop's first slots, until its pool runs out.
TEST_F(ShopCommandsTest, SlotsShownTogetherHoldDifferentGoods) {
  const auto& rows = realm().content().tables().shops().shop();
  setRoleNumber(player_, "stone", 1000000);
  for (int refresh = 0; refresh < 4; ++refresh) {
    std::map<std::string, std::set<int64_t>> goods;
    std::map<std::string, size_t> slots;
    const Value list = ok(player_, "shop.getInfo")["list"];
    for (const Value& entry : list.items()) {
      const auto row = std::find_if(rows.begin(), rows.end(), [&](const ShopSlotRow& slot) {
        return slot.id == entry["shop_id"].integer();
      });
      ASSERT_NE(row, rows.end());
      if (row->type != ShopSlotType::MapShop) continue;
      goods[row->condition].insert(entry["item_id"].integer() * 1000 + entry["amount"].integer());
      ++slots[row->condition];
    }
    ASSERT_FALSE(slots.empty());
    for (const auto& [region, count] : slots) {
      EXPECT_EQ(goods[region].size(), count) << "region " << region << ", refresh " << refresh;
    }
    ok(player_, "shop.refresh_shop", {{"index", 1}});
  }
}

}  // namespace

}  // namespace hm::realm::test
