#pragma once
// The month's sign-in calendar: a cell a day, the signed ones marked, today's highlighted, a
// countdown to midnight and the rule page. Today's cell signs in; on a VIP day a player of
// that VIP level signs it a second time, and one below it is offered the top-up screen. Any
// other cell shows what it gives. Opened with the month's rows, or fetching them itself.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class ActivityProxy;
class ChargeProxy;

class MonthSignedView : public ViewBase {
 public:
  static constexpr const char* kClass = "MonthSignedView";
  static constexpr int kCellsAcross = 7;

  void onCreate() override;
  void update(const Value& data) override;

  // The sign-in state: signed count, VIP flag, last sign stamp.
  struct State {
    int64_t count = 0;
    int64_t vipFlag = 0;
    int64_t stamp = 0;
    bool signedToday = false;
    // Today's cell, from 1; past the last row when every row is signed.
    int64_t today() const { return signedToday ? count : count + 1; }
  };
  State state() const;

 private:
  void drawCells();
  void touch(size_t index);
  void tick();

  std::shared_ptr<ActivityProxy> activity_;
  std::shared_ptr<ChargeProxy> charge_;
  Value rows_ = Value::list();
};

}  // namespace hm
