/*
 * Shows one region's shop goods on the first tab and hands the other three tabs to AuctionTabs. A
 * touch on the shop tab only sends a request; the listeners set in onCreate fill goods_ from the
 * reply and then bring up the panel. So tab_ is the tab asked for and shown_ the one on screen,
 * and they differ while a load is under way. onCreate has to run before update, which uses the
 * widgets, the shop proxy and the auction tabs made there.
 */
#include "app/views/shop/MapShopView.h"

#include <algorithm>
#include <array>

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/frame/TextTables.h"
#include "app/models/Config.h"
#include "app/models/Role.h"
#include "app/proxys/shop/AuctionProxy.h"
#include "app/proxys/shop/ShopProxy.h"
#include "app/views/shop/AuctionTabs.h"
#include "app/views/shop/GoodsCell.h"
#include "app/views/shop/ItemBuyView.h"
#include "app/views/shop/ShopClock.h"
#include "app/views/shop/TemplateGrid.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "tables/content/ContentTables.h"

namespace hm {

HM_REGISTER_SCREEN(MapShopView);

namespace {

constexpr int kTabs = 4;
constexpr const char* kDiamondIcon = "images/ui/icon_diamond.png";

std::string tabButton(int tab) {
  return "btnCatalog" + std::to_string(tab);
}

}  // namespace

// Both are defined here because the header only forward-declares AuctionTabs, and the unique_ptr
// member needs the complete type to destroy it.
MapShopView::MapShopView() = default;
MapShopView::~MapShopView() = default;

void MapShopView::onCreate() {
  createUILayer("shop/mapShopView");
  initTopPanel();
  shop_ = app().createProxy<ShopProxy>();
  for (int tab = 1; tab <= kTabs; ++tab) {
    onTap(tabButton(tab), [this, tab] { show(tab); });
  }
  auto* refreshButton = widget("btnRefresh")->find<Button>("Button");
  refreshButton->setTitle(texts().tip("SHOP_REFRESH"));
  onTap(*refreshButton, [this] { refresh(); });

  listen(shop_, [this](const ShopGetInfoSuccess& e) { listGoods(e.retval["list"]); });
  listen(shop_, [this](const ShopListRefreshSuccess& e) { listGoods(e.retval["list"]); });
  listen(shop_, [this](const ShopItemBuySuccess& e) {
    // The purchase is marked in the list already held, so the cell shows as bought without asking
    // for the whole list again.
    for (Value& good : goods_.mutableItems()) {
      if (good["shop_id"].integer() != e.retval["shop_id"].integer()) continue;
      good.set("buy", 1);
      break;
    }
    showShop();
    app().announceGuideEvent("BUY_ITEM_SUCCESS");
  });
  // The goods did not load: the selection goes back to the panel on screen.
  listen(shop_, [this](const ShopLoadFailed&) { restoreTab(); });

  goodsList_ = widget("shop1Panel")->find<TableView>("svItems");
  bindTemplateGrid(*goodsList_, *goodsList_->find<Widget>("templatePanel"),
                   {.count = [this] { return goods_.size(); },
                    .tap = [this](size_t index) { touchCell(index); },
                    .fill = [this](TableCell& cell, size_t index) { fillCell(cell, index); }});

  auto auction = app().createProxy<AuctionProxy>(true);
  auction->page = 1;
  auction->select_type_ = 0;
  auction_ = std::make_unique<AuctionTabs>(*this, std::move(auction));

  Director::instance().scheduler().every(lifetime(), 1, [this] { tick(); });
  onClosed([this] { app().announceGuideEvent("SHOP_VIEW_CLOSE"); });
}

// Without data the catalog reads as 0, which selects the auction-only layout; a positive one opens
// on the region's goods.
void MapShopView::update(const Value& data) {
  catalog_ = static_cast<int>(data["catalog"].integer());
  const MapCatalogRow* region =
      catalog_ > 0 ? role().data().content->maps().region(catalog_) : nullptr;
  // Set before the first show, so that the auction tabs are never entered with the level still
  // missing.
  auction_->proxy().equip_level_ = region ? region->auction_equip_level : 0;
  app().announceGuideEvent("SHOP_VIEW_OPEN");
  // The title names the region whose shop this is; the hub's house is the auction house.
  widget<Text>("lblTitle")
      ->setText(region ? texts().formatTip("MAP_SHOP_TITLE", {region->name})
                       : texts().tip("AUCTION_HOUSE"));
  if (catalog_ > 0) {
    show(kShopTab);
    return;
  }
  // Without a region there is no map shop: the other tabs close up into its place.
  std::array<Vec2, kTabs + 1> places{};
  // All places are read before any button moves: tab 3 takes the old place of tab 2, which by then
  // has itself moved to that of tab 1. Index 0 stays unused so that the indices match the tab
  // numbers.
  for (int tab = 1; tab <= kTabs; ++tab) places[tab] = widget(tabButton(tab))->position();
  widget(tabButton(kShopTab))->setVisible(false);
  for (int tab = kListTab; tab <= kTabs; ++tab) {
    Widget* button = widget(tabButton(tab));
    button->clearLayoutParams();
    button->setPosition(places[static_cast<size_t>(tab - 1)]);
  }
  show(kListTab);
}

// ---- Tabs ----

void MapShopView::selectButton(int tab) {
  for (int t = 1; t <= kTabs; ++t) widget<Button>(tabButton(t))->setSelected(t == tab);
}

void MapShopView::restoreTab() {
  // With tab_ back at the shown tab, the refused one differs from it again and show will send a
  // new request instead of returning early. Before any panel has been shown this is 0, which
  // leaves no button selected.
  tab_ = shown_;
  selectButton(shown_);
}

void MapShopView::show(int tab) {
  if (tab == tab_) {
    selectButton(tab);
    return;
  }
  // Changed before the reply comes, so a second touch on the same tab while it loads does not send
  // the request twice.
  tab_ = tab;
  selectButton(tab);
  if (tab == kShopTab) {
    shop_->getInfo();
  } else {
    auction_->enter(tab);
  }
}

// ---- The map shop ----

// The general list carries every shop's goods; the region's are those of its shop slots.
void MapShopView::listGoods(const Value& list) {
  const ShopTables& shops = role().data().content->shops();
  goods_ = Value::list();
  for (const Value& good : list.items()) {
    const ShopSlotRow* row = shops.shopSlot(static_cast<int>(good["shop_id"].integer()));
    if (!row || row->type != ShopSlotType::MapShop) continue;
    // The slot's condition holds the catalog number as text; one that is not a number becomes -1,
    // which matches no region's positive catalog.
    if (toInteger(row->condition, -1) != catalog_) continue;
    goods_.push(good);
  }
  // Sets the clock together with the new goods instead of leaving the old text until the next beat
  // of the scheduler.
  tick();
  showShop();
}

void MapShopView::showShop() {
  panelShown(kShopTab);
  widget("shop1Panel")->setVisible(true);
  widget("shopAcListPanel")->setVisible(false);
  widget("shopMyAcPanel")->setVisible(false);
  // Read from the role on each redraw, so the balance follows a purchase, whose reply also ends up
  // here.
  auto* balance = widget("pnlBalance");
  balance->find<ImageView>("imgPrice")->setPicture(kDiamondIcon);
  balance->find<Text>("lblPrice")->setText(std::to_string(role().getStone()));
  goodsList_->reload(false);
}

void MapShopView::fillCell(TableCell& cell, size_t index) {
  if (index >= goods_.size()) return;
  GoodsCell::fill(*this, cell, goods_[index], {});
  if (auto* clicked = cell.findOptional<Widget>("imgClicked")) clicked->setVisible(false);
}

void MapShopView::touchCell(size_t index) {
  // A good already bought does not open the dialog; a successful purchase sets the same mark.
  if (index >= goods_.size() || goods_[index]["buy"].integer() != 0) return;
  ItemBuyView::open(app(), shop_, goods_[index], 2);
}

// The map shop shares the general shop's count of today's refreshes.
void MapShopView::refresh() {
  const auto counts = splitWords(role().record()["shop_refresh_times"].text());
  // The first word is the general shop's count; a missing, unreadable or negative one counts as 0.
  // With none done the price is 50, and with three done it is 50 × 2 = 100.
  const int64_t done = counts.empty() ? 0 : std::max<int64_t>(0, toInteger(counts[0], 0));
  Value text = texts().entry(TextTable::Msg, "SHOP_REFRESH_REQ");
  // The price replaces the second field of the message's third part; an entry of another shape is
  // shown as it is, without the price.
  if (text.size() >= 3 && text[2].size() >= 2) {
    text.mutableItems()[2].mutableItems()[1] =
        " " + std::to_string(refreshPrice(kRefreshBase, done));
  }
  Node* button = widget("btnRefresh")->find<Widget>("Button");
  app().showAlert({.text = std::move(text), .callback = [this, button](bool ok) {
                     if (ok) shop_->refresh_shop(static_cast<int>(ShopNumber::General), button);
                   }});
}

void MapShopView::tick() {
  // The map shop's goods come with the general list, so the clock follows the general shop's
  // hours, not the coin shops'.
  const int64_t left = secondsToRestock(config().now(), config().clock().dayStart(), true);
  widget("shop1Panel")->find<Text>("lblTime")->setText(countdownText(left));
}

}  // namespace hm
