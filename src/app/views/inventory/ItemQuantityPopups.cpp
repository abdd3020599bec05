/*
 * Lets the player pick a number between 1 and a maximum and then acts on it. kind_ settles what
 * differs: the layout, the range, the starting number and what confirm() does. update() sets the
 * item, the maximum and the price before it calls setQuantity(), through which each change of the
 * number passes. Use and sell send a request and close on its success event, while the change kind
 * dispatches the number and closes at once.
 */
#include "app/views/inventory/ItemQuantityPopups.h"

#include <algorithm>

#include "app/frame/Alerts.h"
#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/proxys/inventory/ItemProxy.h"
#include "app/views/common/GetItemsListView.h"
#include "app/views/heroes/HeroArt.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Stepper.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"
#include "tables/content/ItemTable.h"

namespace hm {

HM_REGISTER_SCREEN(itemUseView);
HM_REGISTER_SCREEN(ItemSellView);
HM_REGISTER_SCREEN(ItemChangeView);

namespace {
constexpr int kSingleUse = 6;  // items of this type are used one at a time
}

void ItemQuantityPopup::onCreate() {
  // The change popup shares the use layout, so its confirm button is btnUse as well.
  createUILayer(kind_ == Kind::Sell ? "inventory/itemSellView" : "inventory/itemUseView");
  stepper_ = widget<Stepper>("stepper");
  stepper_->onChanged([this](int value) { setQuantity(value); });
  onTap("btnClose", [this] { close(); });
  onTap(kind_ == Kind::Sell ? "btnSell" : "btnUse", [this] { confirm(); });
  if (kind_ != Kind::Sell) onTap("btnMax", [this] { setQuantity(max_); });
}

void ItemQuantityPopup::update(const Params& params) {
  itemId_ = params.itemId;
  const ItemRow* row = role().data().content->items().item(itemId_);
  const int64_t owned = role().itemAmount(itemId_);
  auto* name = widget<Text>("lblName");
  auto* amount = widget<Text>("lblAmount");
  if (kind_ == Kind::Change) {
    name->setText(params.name);
    amount->setText("");
    max_ = static_cast<int>(std::max<int64_t>(params.max, 1));
  } else {
    name->setText(row ? row->name : std::to_string(itemId_));
    amount->setText("x" + std::to_string(owned));
    // At least 1 even when nothing is owned, because the clamp in setQuantity() needs an upper
    // bound no lower than 1.
    max_ = static_cast<int>(std::max<int64_t>(owned, 1));
  }
  if (kind_ == Kind::Use) {
    // With 35 owned the range ends at 20, and for a single-use type it ends at 1.
    max_ = std::min(max_, itemUseView::kMostAtOnce);
    if (row && row->type == kSingleUse) max_ = 1;
  }
  if (auto* desc = optionalWidget<Text>("lblDesc")) {
    desc->setText(kind_ == Kind::Change ? params.desc : row ? row->desc : std::string());
  }
  if (auto* icon = optionalWidget<ImageView>("imgIcon")) {
    icon->setPicture("images/items/" + std::to_string(row ? row->icon : itemId_) + ".png");
    icon->find<ImageView>("imgFrame")
        ->setPicture(HeroArt::itemFrame(kind_ == Kind::Change ? params.quality
                                        : row                 ? row->class_
                                                              : 1));
  }
  price_ = row ? row->price : 0;
  stepper_->setRange(1, max_);
  // The service is taken once, so a later update() does not add its listeners again.
  if (!proxy_ && params.proxy) {
    proxy_ = params.proxy;
    hold(proxy_);
    if (kind_ == Kind::Use) {
      listen(*proxy_, [this](const ItemUseSuccess& event) {
        if (!event.retval["item_list"].empty()) {
          app().showModal("GetItemsListView", event.retval);
        } else {
          app().showAlert({.text = texts().msg("ITEM_USE_SUCCESS")});
        }
        close();
      });
    } else if (kind_ == Kind::Sell) {
      listen(*proxy_, [this](const ItemSellSuccess&) { close(); });
    }
  }
  // Selling starts from the whole stack, the other kinds from 1. This comes last because
  // setQuantity() reads max_ and price_.
  setQuantity(kind_ == Kind::Sell ? max_ : 1);
}

void ItemQuantityPopup::setQuantity(int quantity) {
  quantity_ = std::clamp(quantity, 1, max_);
  stepper_->setValue(quantity_);
  widget<Text>("lblNumber")->setText(std::to_string(quantity_));
  if (kind_ == Kind::Sell) showGold();
}

void ItemQuantityPopup::showGold() {
  // A price of 30 and a quantity of 4 show 120; price_ is 64 bits wide, so the product is too.
  widget<Text>("lblGold")->setText(std::to_string(price_ * quantity_));
}

void ItemQuantityPopup::confirm() {
  switch (kind_) {
    case Kind::Use:
      if (proxy_) proxy_->use(itemId_, quantity_, widget("btnUse"));
      break;
    case Kind::Sell:
      // Nothing is left to sell once the stack is empty.
      if (proxy_ && role().itemAmount(itemId_) > 0) {
        // The stack may have shrunk since update(): with 10 chosen and 7 left, 7 are sold.
        proxy_->sell(itemId_, std::min<int64_t>(quantity_, role().itemAmount(itemId_)),
                     widget("btnSell"));
      }
      break;
    case Kind::Change:
      // The number travels as an event of the role, so this kind needs no item service.
      role().events().dispatch(ItemExchange{.number = quantity_});
      close();
      break;
  }
}

}  // namespace hm
