#pragma once
// The draw results popup: what one draw brought, revealed one gain after another, ten to a
// page, each new hero with its full reveal first; then the close button and a draw-again
// button that repeats the same draw on the opener's service, whose next result replaces this
// popup with a new one.
#include <deque>
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/models/GainedItemEntry.h"

namespace hm {

class InnProxy;
class ImageView;
class ShopProxy;

class InnGetItemView : public ViewBase {
 public:
  static constexpr const char* kClass = "InnGetItemView";
  static constexpr int kPageLength = 10;
  enum class Kind { Inn, Shop };

  struct Params {
    Value result;  // the draw's reply, gains collected (`item_list`)
    Kind type = Kind::Inn;
    std::shared_ptr<InnProxy> proxy;       // the inn's service
    std::shared_ptr<ShopProxy> shopProxy;  // the shop's service, for a chest draw
    int clickCatalog = 1;
    int clickTimes = 1;
  };

  void onCreate() override;
  void onModalClose() override;
  // Opened by name with the draw's reply and `_type` ("inn" or "shop"), `click_catalog` and
  // `click_times`; the popup then draws again through a service of its own and opens the
  // next result itself.
  void update(const Value& data) override;
  void update(const Params& params);
  bool pageComplete() const { return bClick_; }
  const std::deque<GainedItemEntry>& remaining() const { return itemList_; }
  size_t iconsShown() const { return icons_.size(); }

 private:
  void showPrice();
  void startPage();
  void reveal();
  void pageDone();
  void closeTouched();
  void showButtons(bool shown);
  void showIcons(bool shown);

  std::deque<GainedItemEntry> itemList_;
  std::vector<Vec2> slots_;
  std::vector<ImageView*> icons_;
  void listenForNext();
  std::shared_ptr<InnProxy> proxy_;
  std::shared_ptr<ShopProxy> shopProxy_;
  Kind type_ = Kind::Inn;
  bool opensNext_ = false;
  int clickCatalog_ = 1;
  int clickTimes_ = 1;
  size_t idx_ = 0;
  size_t pageSize_ = 0;
  bool bClick_ = false;
};

}  // namespace hm
