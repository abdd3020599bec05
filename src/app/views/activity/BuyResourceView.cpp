/*
 * Runs both purchase dialogs from one class, with kind_ choosing the layout, the request, the
 * reply listened to and the table columns. onCreate wires the buttons and the listener; update and
 * the purchase replies then lead to showCounts, which works the figures out afresh from the role's
 * record and the shop tables.
 */
#include "app/views/activity/BuyResourceView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/activity/ActivityProxy.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(buyGoldView);
HM_REGISTER_SCREEN(buyStaminaView);

namespace {
constexpr int64_t kActionPointsPerPurchase = 100;
constexpr const char* kLevelUpRig = "fx/levelup";
constexpr const char* kLevelUpClip = "animation";
}  // namespace

void BuyResourceView::onCreate() {
  const bool gold = kind_ == Kind::Gold;
  createUILayer(gold ? "activity/buyGoldView" : "activity/buyStaminaView");
  activity_ = app().createProxy<ActivityProxy>();
  onTap("btnClose", [this] { close(); });
  onTap("btnBuy", [this] {
    kind_ == Kind::Gold ? activity_->buy_gold(1, widget("btnBuy"))
                        : activity_->buy_ap(widget("btnBuy"));
  });
  if (gold) {
    listen(activity_, [this](const BuyGoldSuccess& e) {
      // A reply without a payload leaves the dialog as it is. Otherwise the new count must be in
      // the record before showCounts reads it.
      if (!e.retval.present()) return;
      role().mutableRecord().set("buy_gold", e.retval["buy_gold"].integer());
      showCounts();
    });
  } else {
    listen(activity_, [this](const BuyApSuccess&) {
      showCounts();
      celebrate();
    });
  }
}

void BuyResourceView::update(const Value& /*data*/) {
  showCounts();
}

// The counts are those the server last sent; the allowance follows the current VIP level.
void BuyResourceView::showCounts() {
  const bool gold = kind_ == Kind::Gold;
  const ShopTables& shops = role().data().content->shops();
  const int64_t used = role().record()[gold ? "buy_gold" : "buy_ap"].integer();
  const VipDataRow* vip = shops.vipLevel(static_cast<int>(role().getVip()));
  const int64_t allowance = vip ? (gold ? vip->buy_gold : vip->buy_action_point) : 0;
  // Prices go by the number of the purchase: with 3 used, the row for the 4th is read. When there
  // is no such row the price shows as "-".
  const BuyPriceRow* price = shops.buyPrice(static_cast<int>(used + 1));
  // The same table is also read by player level, for the gold a purchase is based on.
  const BuyPriceRow* level = shops.buyPrice(static_cast<int>(role().getLevel()));
  widget<Text>("lblAmount")
      ->setText(texts().tip("USE_TIMES") + std::to_string(used) + "/" + std::to_string(allowance));
  widget<Text>("lblDiamond")
      ->setText(price ? std::to_string(gold ? price->buy_gold : price->buy_action_point) : "-");
  int64_t amount = kActionPointsPerPurchase;
  // A level_gold of 1000 and a gold_rate of 3 give 3000; if either row is missing the amount is 0.
  if (gold) amount = price && level ? int64_t{level->level_gold} * price->gold_rate : 0;
  widget<Text>("lblGold")->setText(std::to_string(amount));
}

// The level-up light plays once over the action points that came in, then takes itself away.
void BuyResourceView::celebrate() {
  auto* frame = widget("imgFrame");
  auto light = std::make_unique<SkeletonNode>(kLevelUpRig);
  light->setSkin("default");
  light->setPosition(frame->contentSize().width / 2, frame->contentSize().height / 2);
  light->removeOnAnimationEnd(kLevelUpClip);
  // Ownership passes to the frame here, so the light is set up before this.
  frame->addChild(std::move(light));
}

}  // namespace hm
