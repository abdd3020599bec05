/*
 * Shows the goods of one fixed catalog and the player's balance of the item that pays for them.
 * onCreate copies the matching table rows into goods_, in the form that GoodsCell and the purchase
 * dialog read, and binds the grid to that list. A tap hands the good and the shop service to the
 * dialog; the service's success event then refreshes the balance.
 */
#include "app/views/shop/EquipShopView.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/shop/ShopProxy.h"
#include "app/views/shop/GoodsCell.h"
#include "app/views/shop/ItemBuyView.h"
#include "app/views/shop/TemplateGrid.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(EquipShopView);

void EquipShopView::onCreate() {
  createUILayer("shop/equipShopView");
  initTopPanel();
  shop_ = app().createProxy<ShopProxy>();
  listen(shop_, [this](const ShopEquipBuySuccess&) { showBalance(); });
  for (const ShopListRow& row : role().data().content->shops().shopList()) {
    if (row.catalog != kCatalog) continue;
    // `buy` stays 0, which GoodsCell reads as not sold; `id` is what the dialog orders by for this
    // shop.
    goods_.push(Value{{"id", row.id},
                      {"type", row.type},
                      {"item_id", row.item_id},
                      {"amount", row.amount},
                      {"sell", row.sell},
                      {"buy", 0}});
    // Each row overwrites the last, so the one balance shown fits only if the catalog's goods all
    // share a currency.
    currency_ = GoodsPrice::parse(row.sell).id;
  }
  list_ = widget<TableView>("svItems");
  bindTemplateGrid(*list_, *list_->find<Widget>("templatePanel"),
                   {.count = [this] { return goods_.size(); },
                    .tap =
                        [this](size_t index) {
                          if (index < goods_.size()) {
                            ItemBuyView::open(app(), shop_, goods_[index], 1);
                          }
                        },
                    .fill =
                        [this](TableCell& cell, size_t index) {
                          if (index >= goods_.size()) return;
                          GoodsCell::fill(*this, cell, goods_[index], {},
                                          "images/shop/icon_shop_chip.png");
                          cell.find<Widget>("imgClicked")->setVisible(false);
                        }});
}

// The goods come from the tables, so the argument is not needed and only the balance can have
// changed.
void EquipShopView::update(const Value& /*data*/) {
  showBalance();
  list_->reload(false);
}

void EquipShopView::showBalance() {
  // Still 0 when no row matched or the price could not be read; the label then keeps its text.
  if (currency_ == 0) return;
  widget<Text>("lblAmount")->setText(std::to_string(role().itemAmount(currency_)));
}

}  // namespace hm
