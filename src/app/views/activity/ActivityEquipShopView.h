#pragma once
// The activity equipment shop: a small stock of offers the server keeps, each with its price
// and what is left of its stock, bought after a confirmation; the offers refresh for a price
// and by the clock, at 9, 12, 18 and 21 o'clock, to which the panel counts down.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/views/activity/ActivityViewBase.h"

namespace hm {

class ActivityRewardProxy;
class TableView;

class ActivityEquipShopView : public ActivityViewBase {
 public:
  static constexpr const char* kClass = "activity/ActivityEquipShopView";
  static constexpr const char* kShopId = "activity_equip_shop";
  static constexpr int64_t kStock = 10;

  void onCreate() override;
  using ActivityViewBase::update;
  void update(const ActivityConfig& row) override;

  // What is left of an offer's stock after `bought`, never below 0.
  static int64_t left(int64_t bought) { return bought >= kStock ? 0 : kStock - bought; }
  const Value& offers() const { return list_; }

 private:
  void received(const Value& reply, bool info);
  void takeCounts(std::string_view data1);
  void fillCell(Widget& cell, size_t index);
  void buy(size_t index);
  void refresh();
  void showTime();

  std::shared_ptr<ActivityRewardProxy> proxy_;
  Value list_ = Value::list();
  TableView* table_ = nullptr;
  bool open_ = false;
};

}  // namespace hm
