#pragma once
// The two time doors, each open on its days of the week by server time: an open door
// leads to its difficulties, a closed one is drawn grey and only says when it opens.
#include <array>

#include "app/frame/ViewBase.h"

namespace hm {

class TimeDoorView : public ViewBase {
 public:
  static constexpr const char* kClass = "TimeDoorView";
  static constexpr int kDoors = 2;

  void onCreate() override;
  bool open(int door) const { return open_[static_cast<size_t>(door - 1)]; }
  // Whether door `door` opens on `weekday` (0 Sunday) by the configuration's open days.
  static bool openOn(const Value& openDays, int door, int weekday);

 private:
  std::array<bool, kDoors> open_{};
};

}  // namespace hm
