#pragma once
// The three small popups that choose how many of an item: the use popup and the sell popup of
// the bag, which send through the bag's item service and close when it reports success, and
// the quantity popup of the exchange panel, which only answers with the chosen number. They
// differ in their range, starting quantity, gold line and confirmation, all given by a table.
#include <cstdint>
#include <memory>
#include <string>

#include "app/frame/ViewBase.h"

namespace hm {

class ItemProxy;
class Stepper;

class ItemQuantityPopup : public ViewBase {
 public:
  struct Params {
    std::shared_ptr<ItemProxy> proxy;  // the bag's item service; none for the quantity popup
    int itemId = 0;
    int64_t max = 0;  // the quantity popup's top of the range
    std::string name;
    std::string desc;
    int quality = 1;
  };

  using ViewBase::update;
  void update(const Params& params);
  int quantity() const { return quantity_; }
  int maximum() const { return max_; }
  void setQuantity(int quantity);

 protected:
  enum class Kind { Use, Sell, Change };
  explicit ItemQuantityPopup(Kind kind) : kind_(kind) {}
  void onCreate() override;

 private:
  void confirm();
  void showGold();

  Kind kind_;
  std::shared_ptr<ItemProxy> proxy_;
  Stepper* stepper_ = nullptr;
  int itemId_ = 0;
  int quantity_ = 1;
  int max_ = 1;
  int64_t price_ = 0;
};

class itemUseView : public ItemQuantityPopup {
 public:
  static constexpr const char* kClass = "itemUseView";
  static constexpr int kMostAtOnce = 20;
  itemUseView() : ItemQuantityPopup(Kind::Use) {}
};

class ItemSellView : public ItemQuantityPopup {
 public:
  static constexpr const char* kClass = "ItemSellView";
  ItemSellView() : ItemQuantityPopup(Kind::Sell) {}
};

class ItemChangeView : public ItemQuantityPopup {
 public:
  static constexpr const char* kClass = "ItemChangeView";
  ItemChangeView() : ItemQuantityPopup(Kind::Change) {}
};

}  // namespace hm
