#pragma once
// A region's map shop and the equipment auction house, in one screen of four tabs: the
// region's goods of the day (bought through the purchase dialog, with a paid refresh and a
// clock to the next restock), the listings of the region's equipment level, the player's own
// listings, and the sale of a piece. The region map opens it at a shop point with the
// region's `catalog`; the hub's auction button opens it without data, on the listings.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class AuctionProxy;
class AuctionTabs;
class ShopProxy;
class TableCell;
class TableView;

class MapShopView : public ViewBase {
 public:
  static constexpr const char* kClass = "MapShopView";
  static constexpr int kShopTab = 1;
  static constexpr int kListTab = 2;
  static constexpr int kMineTab = 3;
  static constexpr int kSellTab = 4;
  // The map shop's refresh has its own base price, whatever the configuration says.
  static constexpr int64_t kRefreshBase = 50;

  MapShopView();
  ~MapShopView() override;

  void onCreate() override;
  void update(const Value& data) override;

  int currentTab() const { return tab_; }
  int catalog() const { return catalog_; }
  // The region's goods as shown on tab 1.
  const Value& goods() const { return goods_; }
  AuctionTabs& auction() const { return *auction_; }

  // Shows tab k (1 to 4); the current tab only selects its button again.
  void show(int tab);
  // Puts the tab button of `tab` in its selected state.
  void selectButton(int tab);
  // The panel of `tab` is on screen.
  void panelShown(int tab) { shown_ = tab; }
  // A tab did not load: its selection goes back to the panel on screen, which a touch on
  // the tab can then load again.
  void restoreTab();

 private:
  void listGoods(const Value& list);
  void showShop();
  void fillCell(TableCell& cell, size_t index);
  void touchCell(size_t index);
  void refresh();
  void tick();

  std::shared_ptr<ShopProxy> shop_;
  std::unique_ptr<AuctionTabs> auction_;
  TableView* goodsList_ = nullptr;
  Value goods_ = Value::list();
  int catalog_ = 0;
  int tab_ = 0;
  int shown_ = 0;
};

}  // namespace hm
