#pragma once
// The seven-day sign-in: seven daily gifts, claimed in order, at most one a day. The screen
// has its own activity reward service, so the claim's event reaches only it.
#include <memory>
#include <vector>

#include "app/frame/ViewBase.h"

namespace hm {

class ActivityRewardProxy;
class TableView;
struct RewardTierRow;

class ActivityLoginSignView : public ViewBase {
 public:
  static constexpr const char* kClass = "ActivityLoginSignView";

  void onCreate() override;
  void update(const Value& data) override;
  // Re-reads the claim record and redraws.
  void show();

 private:
  void fillRow(Widget& row, size_t index);

  std::shared_ptr<ActivityRewardProxy> proxy_;
  std::vector<const RewardTierRow*> days_;
  TableView* table_ = nullptr;
  int64_t claimed_ = 0;
  bool open_ = false;
};

}  // namespace hm
