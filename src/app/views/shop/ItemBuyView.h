#pragma once
// The purchase dialog of every shop: one good with what the player owns of it, the amount a
// purchase gives and its price; "buy" sends the purchase of the good's shop through the
// caller's shop service. It closes when a shop purchase succeeds and stays open under the
// reward popup after an exchange, which may be bought again.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class ShopProxy;

class ItemBuyView : public ViewBase {
 public:
  static constexpr const char* kClass = "ItemBuyView";
  // Which shop the good is from: 1 the exchange shop, 2 the general and map shops, 3 to 5 the
  // arena, society and guild shops.
  struct Params {
    std::shared_ptr<ShopProxy> proxy;
    Value data;
    int idx = 2;
  };

  static ItemBuyView* open(AppBase& app, std::shared_ptr<ShopProxy> proxy, const Value& good,
                           int idx);

  void onCreate() override;
  using ViewBase::update;
  void update(const Params& params);

 private:
  void showGood();
  void buy();

  std::shared_ptr<ShopProxy> proxy_;
  Value good_;
  int idx_ = 0;
};

}  // namespace hm
