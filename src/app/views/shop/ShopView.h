#pragma once
// The castle's shop: tab 1 the equipment chest draw, tab 2 the general shop, tabs 3 to 5 the
// arena, society and guild coin shops. Goods are bought through the purchase dialog, paid
// refreshes redraw a shop's goods, and a clock counts down to the next restock. Every call
// goes through the screen's own shop service, which it hands to its dialogs.
#include <memory>

#include "app/frame/ViewBase.h"
#include "base/Scheduler.h"

namespace hm {

class ShopProxy;
class SkeletonNode;
class TableCell;
class TableView;

class ShopView : public ViewBase {
 public:
  static constexpr const char* kClass = "ShopView";
  static constexpr int kChestTab = 1;
  static constexpr int kGeneralTab = 2;

  void onCreate() override;
  void update(const Value& data) override;

  // The tab whose goods are on screen (0 none yet): touches buy from its shop.
  int shownTab() const { return shownTab_; }
  const Value& goods() const { return goods_; }

  // Whether a good of the general tab is open, and what stands in place of its name while it
  // is locked.
  struct GoodLock {
    bool open = false;
    std::string text;
  };
  GoodLock generalLock(const struct ShopSlotRow& row) const;

 private:
  void show(int tab);
  void selectButton(int tab);
  void showChest();
  void chestCountsChanged();
  void drawGeneral();
  void drawCoins(int tab);
  void showList(int tab);
  void fillCell(TableCell& cell, size_t index);
  void touchCell(size_t index);
  void refresh();
  void tick();
  void openChest(int times, const Value& retval);
  void chestOpened(int times, Value retval);
  SkeletonNode* addChest(const char* clip, bool loop);

  std::shared_ptr<ShopProxy> shop_;
  TableView* list_ = nullptr;
  int selected_ = 0;
  int shownTab_ = 0;
  Value goods_ = Value::list();
  int drawTimes_ = 1;
  bool chestBusy_ = false;
  SkeletonNode* chest_ = nullptr;
};

}  // namespace hm
