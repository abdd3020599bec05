#pragma once
// The exchange panel: fixed exchanges, each giving a reward for a cost in one item, a limited
// number of times during the activity. One touch exchanges once; with items enough for more
// than three, a picker chooses how many. The server performs every exchange and returns the
// new used counts.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/views/activity/ActivityViewBase.h"

namespace hm {

class ActivityRewardProxy;
class TableView;
struct ActivityExchangeRow;

class ActivityExchangeView : public ActivityViewBase {
 public:
  static constexpr const char* kClass = "activity/ActivityExchangeView";
  // Up to this many exchanges' worth, a touch exchanges once without the picker.
  static constexpr int64_t kPickerAbove = 3;

  void onCreate() override;
  using ActivityViewBase::update;
  void update(const ActivityConfig& row) override;

  // Re-reads the used counts and redraws; `toTop` returns the list to its start.
  void show(bool toTop);
  // The exchanges of row `index` (from 0) made so far.
  int64_t used(size_t index) const;
  // How many of the cost item the player holds, and what one exchange costs.
  int64_t owned(const ActivityExchangeRow& row) const;
  static int64_t price(const std::vector<struct RewardEntry>& cost);

 private:
  void fillRow(Widget& row, size_t index);
  void exchange(size_t index);

  std::shared_ptr<ActivityRewardProxy> proxy_;
  std::vector<int64_t> used_;
  TableView* table_ = nullptr;
  int picking_ = 0;  // the exchange whose picker is open
};

}  // namespace hm
