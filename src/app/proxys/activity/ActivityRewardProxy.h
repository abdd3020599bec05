#pragma once
// The activity reward service: loads the claim records of the reward tracks and the top-up
// sums at sign-in.
#include "app/frame/ProxyBase.h"

namespace hm {

struct ActivityRewardInfoSuccess {
  static constexpr const char* kName = "ACTIVITY_REWARD_INFO_SUCCESS";
};

class ActivityRewardProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ActivityRewardProxy";

  void init() override;
  void clearData() override;
};

}  // namespace hm
