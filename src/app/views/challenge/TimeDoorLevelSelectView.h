#pragma once
// A time door's six difficulties: the runs left today, the action points a run costs, and a
// tile per difficulty with its picture, best stars and name, grey while the team's level is
// too low. A tile starts its run; the run comes back to the door and this picker.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class DoorProxy;
struct DoorLevelRow;

class TimeDoorLevelSelectView : public ViewBase {
 public:
  static constexpr const char* kClass = "TimeDoorLevelSelectView";
  static constexpr int64_t kRunsPerDay = 2;

  void onCreate() override;
  // {`type` = door, `window_list`}.
  void update(const Value& data) override;

  int64_t runsLeft() const;
  // The dialogs the hub reopens after a run: the given list, with this picker at its end.
  Value getWindowList() const;

 private:
  void show(const Value& retval);
  void tap(const DoorLevelRow& row);

  std::shared_ptr<DoorProxy> door_;
  int doorId_ = 1;
  Value windowList_ = Value::list();
};

}  // namespace hm
