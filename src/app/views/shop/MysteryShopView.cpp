/*
 * Draws a single offer from the record given to update and keeps a clock running beside it. The
 * two are independent: update fills the name, picture, price and sold state once per call, while
 * the scheduler calls tick each second for as long as the view lives. Both use widgets of the
 * layout loaded in onCreate, which therefore comes first.
 */
#include "app/views/shop/MysteryShopView.h"

#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/RewardEntry.h"
#include "app/models/Role.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/shop/GoodsCell.h"
#include "app/views/shop/ShopClock.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MysteryShopView);

// Takes the first quarter strictly after now, so at exactly 12:00 it gives the 21600 seconds to
// 18:00 and not 0. From 24:00 on, when dayStart is still yesterday's, it aims at hour 30, which is
// 6:00 of the next day.
int64_t MysteryShopView::secondsToQuarter(int64_t now, int64_t dayStart) {
  for (int64_t hour = 6; hour <= 24; hour += 6) {
    if (dayStart + hour * 3600 > now) return dayStart + hour * 3600 - now;
  }
  return dayStart + int64_t{30} * 3600 - now;
}

void MysteryShopView::onCreate() {
  createUILayer("shop/mysteryShopView");
  onTap("btnClose", [this] { close(); });
  Director::instance().scheduler().every(lifetime(), 1, [this] { tick(); });
  tick();
}

void MysteryShopView::update(const Value& data) {
  info_ = data["info"];
  catalog_ = data["catalog"];
  const Value& offer = data["obj"];
  // Without an offer, whatever was drawn before stays; only info_ and catalog_ have been replaced.
  if (!offer.present()) return;
  const bool sold = offer["buy"].integer() != 0;
  widget("lblSell")->setVisible(sold);
  widget<Button>("btnBuy")->setEnabled(!sold);
  const int type = static_cast<int>(offer["type"].integer());
  const int id = static_cast<int>(offer["item_id"].integer());
  const std::string amount = std::to_string(offer["amount"].integer());
  std::string name;
  // Type 1 is looked up in the item table, type 3 is a currency with id 1 for gold and 2 for
  // stone. Anything else, or an unknown item, leaves the name empty.
  if (type == 1) {
    if (const ItemRow* row = role().data().content->items().item(id)) {
      name = row->name + " x " + amount;
    }
  } else if (type == 3 && (id == 1 || id == 2)) {
    name = texts().tip(id == 1 ? "GOLD" : "STONE") + "x " + amount;
  }
  widget<Text>("lblName")->setText(name);
  // The offer's picture in its quality's frame.
  std::vector<RewardEntry> goods =
      config().itemStrToList(std::to_string(type) + " " + std::to_string(id) + " " + amount);
  widget("imgIcon")->setVisible(!goods.empty());
  // front() needs a non-empty list, hence the check; an offer that gives no entry has its icon
  // hidden instead.
  if (!goods.empty()) ItemIcon::bind(*this, *widget<ImageView>("imgIcon"), goods.front());
  const GoodsPrice price = GoodsPrice::parse(offer["sell"].text());
  // The price's small picture before its text: the currency's, or the paying item's.
  const std::vector<RewardEntry> cost =
      config().itemStrToList(std::to_string(price.kind) + " " + std::to_string(price.id) + " " +
                             std::to_string(price.amount));
  // The small picture is preferred and the full one stands in for it; with neither, the price icon
  // is hidden.
  const std::string pricePicture = cost.empty()                     ? std::string()
                                   : !cost.front().urlSmall.empty() ? cost.front().urlSmall
                                                                    : cost.front().url;
  widget("imgPrice")->setVisible(!pricePicture.empty());
  if (!pricePicture.empty()) widget<ImageView>("imgPrice")->setPicture(pricePicture);
  std::string text = texts().tip("REQ") + " ";
  if (price.kind == 1) {
    if (const ItemRow* row = role().data().content->items().item(price.id)) {
      text += row->name + " x " + std::to_string(price.amount);
    }
  } else if (price.kind == 3 && (price.id == 1 || price.id == 2)) {
    // A currency price replaces the whole text, prefix included, while an item price is appended
    // to the prefix.
    text = texts().tip(price.id == 1 ? "GOLD" : "STONE") + "x " + std::to_string(price.amount);
  }
  widget<Text>("lblPrice")->setText(text);
}

void MysteryShopView::tick() {
  widget<Text>("lblTime")->setText(
      countdownText(secondsToQuarter(config().now(), config().clock().dayStart())));
}

}  // namespace hm
