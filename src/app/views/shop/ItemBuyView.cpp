/*
 * Shows one good in a purchase dialog and sends the order to the shop service that opened it. open
 * passes the service, the good and a shop index; update keeps them, showGood draws them, and buy
 * picks the service call by the index. The dialog closes on the service's success event, not on
 * the tap.
 */
#include "app/views/shop/ItemBuyView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/shop/ShopProxy.h"
#include "app/views/common/ItemIcon.h"
#include "app/views/shop/GoodsCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hm {

HM_REGISTER_SCREEN(ItemBuyView);

ItemBuyView* ItemBuyView::open(AppBase& app, std::shared_ptr<ShopProxy> proxy, const Value& good,
                               int idx) {
  return app.showModal<ItemBuyView>({.proxy = std::move(proxy), .data = good, .idx = idx});
}

void ItemBuyView::onCreate() {
  createUILayer("shop/itemBuyView");
  onTap("btnClose", [this] { close(); });
  onTap("btnBuy", [this] { buy(); });
}

// The first opening keeps the good and its shop; later ones only redraw.
void ItemBuyView::update(const Params& params) {
  // proxy_ doubles as the mark of the first opening, so the listener is added once. Until a
  // service has been given, buy() does nothing.
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    good_ = params.data;
    idx_ = params.idx;
    listen(proxy_, [this](const ShopItemBuySuccess& e) {
      // An event without a result leaves the dialog open.
      if (e.retval.present()) close();
    });
  }
  showGood();
}

void ItemBuyView::showGood() {
  const GoodsLook look = GoodsLook::of(*this, good_);
  const int type = static_cast<int>(good_["type"].integer());
  const int id = static_cast<int>(good_["item_id"].integer());
  // Currencies are not looked up and show x0; a hero counts as 1 or 0.
  int64_t owned = 0;
  if (type == 1) owned = role().itemAmount(id);
  if (type == 2) owned = role().getHeroByHeroId(id) ? 1 : 0;
  // Of the currencies only gold and diamonds have a name here.
  const bool named = type != 3 || id == 1 || id == 2;
  auto* name = widget<Text>("lblName");
  // Drops the amount, which has its own label: "Iron x 20" becomes "Iron". Searching from the end
  // spares a name that itself contains " x ", and a name without the separator stays whole.
  name->setText(named ? look.name.substr(0, look.name.rfind(" x ")) : std::string());
  auto* number = widget<Text>("lblNumber");
  number->setText("x" + std::to_string(good_["amount"].integer()));
  // Placed 10 behind the name as drawn, so the name must be set before it is measured.
  number->setPosition(name->position().x + name->measure().width + 10, number->position().y);
  widget<Text>("lblAmount")->setText("x" + std::to_string(owned));
  widget<Text>("lblDesc")->setText(type == 3 ? std::string() : look.desc);
  widget<ImageView>("imgItem")->setPicture(look.picture);
  // Currencies get the frame of quality 4 whatever their own quality is.
  widget<ImageView>("imgFrame")->setPicture(ItemIcon::framePicture(type == 3 ? 4 : look.quality));

  const GoodsPrice price = GoodsPrice::parse(good_["sell"].text());
  std::string icon = price.icon();
  // An item price carries no icon of its own, so the shop index picks the coin; other shops keep
  // the picture already in the layout.
  if (price.kind == 1) {
    icon = idx_ == 1   ? "images/shop/icon_shop_chip.png"
           : idx_ == 4 ? "images/shop/icon_association_c.png"
           : idx_ == 5 ? "images/shop/icon_guild_c.png"
                       : std::string();
  }
  if (!icon.empty()) widget<ImageView>("img_icon")->setPicture(icon);
  // A good without a price shows 0 on the button.
  const int64_t amount = price.kind == 2 ? 0 : price.amount;
  widget<Text>("lblPrice")->setText(texts().formatMsg("SHOP_BUTTON_BUY_PRICE", {amount}));
}

// The button stays usable: the same good may be asked for again while the dialog is open.
void ItemBuyView::buy() {
  if (!proxy_) return;
  // The exchange shop orders by the good's `id`, the other shops by this slot.
  const int64_t slot = good_["shop_id"].integer();
  switch (idx_) {
    case 1:
      proxy_->buy_equip(good_["id"].integer(), widget("btnBuy"));
      break;
    case 2:
      proxy_->buy(slot);
      break;
    default:
      // The service numbers these shops one lower than the dialog does: index 4 is sent as 3, and
      // 5 as 4.
      proxy_->buy_other_shop(slot, idx_ - 1, widget("btnBuy"));
      break;
  }
}

}  // namespace hm
