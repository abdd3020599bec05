#pragma once
// A single mystery offer: its name, its price, whether it is sold, and a countdown to the
// next quarter of the day. No screen opens it yet; its buy button has no action.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class ShopProxy;

class MysteryShopView : public ViewBase {
 public:
  static constexpr const char* kClass = "MysteryShopView";

  void onCreate() override;
  // {info, catalog, obj: the offer}; the offer is drawn when given.
  void update(const Value& data) override;

  // Seconds to the next of 6, 12, 18 and 24 o'clock.
  static int64_t secondsToQuarter(int64_t now, int64_t dayStart);

 private:
  void tick();

  Value info_;
  Value catalog_;
};

}  // namespace hm
