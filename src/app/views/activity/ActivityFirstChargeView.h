#pragma once
// The first top-up gift: one gift a player claims once, after a first top-up of any amount.
// Before it, the screen leads to the top-up screen; a top-up while it is open turns that
// button into the claim at once.
#include <memory>

#include "app/frame/ViewBase.h"

namespace hm {

class ActivityRewardProxy;
class ChargeProxy;

class ActivityFirstChargeView : public ViewBase {
 public:
  static constexpr const char* kClass = "ActivityFirstChargeView";

  void onCreate() override;
  void update(const Value& data) override;

 private:
  std::shared_ptr<ActivityRewardProxy> proxy_;
  std::shared_ptr<ChargeProxy> charge_;
};

}  // namespace hm
