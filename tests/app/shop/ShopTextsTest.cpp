// The small texts of the shops: what a locked good of the general tab says, the line under a
// top-up package, and the question before a refresh.
#include <gtest/gtest.h>

#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/ServiceFixture.h"
#include "app/views/shop/ChargeView.h"
#include "app/views/shop/ShopView.h"
#include "app/views/shop/StoneShopView.h"
#include "tables/content/ShopTables.h"

namespace hm::test {
namespace {

class ShopTextsTest : public ServiceTest {};

TEST_F(ShopTextsTest, AGeneralGoodOfAnotherKindStaysLockedWithoutAWord) {
  signInAndLoad();
  // The view is held here and never shown, since generalLock is called on it directly; `shop` only
  // borrows it and is valid as long as `view` lives.
  std::unique_ptr<ViewBase> view = app().createView("ShopView");
  auto* shop = dynamic_cast<ShopView*>(view.get());
  ASSERT_NE(shop, nullptr);
  // The VIP cases are built from the role's own level, so they sit on both sides of the limit
  // whatever the save holds: at level 3, condition 3 is open and 4 is locked.
  const int vip = static_cast<int>(role().getVip());
  // A locked VIP good must name the level it needs, while kinds 4 and 7 stay locked with an empty
  // text, even where the condition is "0".
  const struct {
    const char* what;
    ShopSlotRow row;
    bool open;
    std::string text;
  } cases[] = {
      {"a plain good", {.type = ShopSlotType::General}, true, ""},
      {"a VIP good within reach",
       {.type = ShopSlotType::Vip, .condition = std::to_string(vip)},
       true,
       ""},
      {"a VIP good out of reach",
       {.type = ShopSlotType::Vip, .condition = std::to_string(vip + 1)},
       false,
       app().texts().tip("REQ") +
           app().texts().formatTip("SHOP_VIP_REQ", {std::to_string(vip + 1)})},
      {"a good of kind 4", {.type = static_cast<ShopSlotType>(4), .condition = "0"}, false, ""},
      {"a good of kind 7", {.type = static_cast<ShopSlotType>(7)}, false, ""},
  };
  for (const auto& c : cases) {
    const ShopView::GoodLock lock = shop->generalLock(c.row);
    EXPECT_EQ(lock.open, c.open) << c.what;
    EXPECT_EQ(lock.text, c.text) << c.what;
  }
}

TEST_F(ShopTextsTest, TheFirstTopUpBonusReadsOnOneLineAndARefreshAsksForItsPrice) {
  // Only the text tables are needed, so no role is signed in.
  start();
  const TextTables& texts = app().texts();
  const std::string unbought(ChargeView::kFlagCount, '0');
  // Every flag but the first is 1, so package 3 counts as already bought and its line is empty
  // although its desc has text.
  const std::string bought = "0" + std::string(ChargeView::kFlagCount - 1, '1');
  const Value package{{"sku", 3}, {"name", "680钻石"}, {"desc", "每日领取"}};
  EXPECT_EQ(ChargeView::packageLine(texts, package, unbought), "首次充值加送680钻石");
  EXPECT_EQ(ChargeView::packageLine(texts, package, bought), "");

  const Value question = StoneShopView::refreshQuestion(texts, "50");
  // Stops the test before the third piece is indexed in a shorter list.
  ASSERT_GE(question.size(), 3u);
  EXPECT_EQ(question[2][1].text(), " 50") << "a blank, the price, and no blank after it";
}

}  // namespace
}  // namespace hm::test
