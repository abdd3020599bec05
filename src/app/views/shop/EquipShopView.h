#pragma once
// The equipment exchange shop: the fixed goods of the exchange catalog, paid with one
// exchange item and never sold out, each bought through the purchase dialog; the balance of
// the exchange item follows every purchase.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class ShopProxy;
class TableCell;
class TableView;

class EquipShopView : public ViewBase {
 public:
  static constexpr const char* kClass = "EquipShopView";
  static constexpr int kCatalog = 2;

  void onCreate() override;
  void update(const Value& data) override;

 private:
  void showBalance();

  std::shared_ptr<ShopProxy> shop_;
  TableView* list_ = nullptr;
  Value goods_ = Value::list();
  int currency_ = 0;
};

}  // namespace hm
