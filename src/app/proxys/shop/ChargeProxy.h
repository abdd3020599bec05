#pragma once
// The top-up service: credits a completed order to the role (diamonds, VIP experience, the
// month card and the top-up sums) and tells the player.
#include "app/frame/ProxyBase.h"

namespace hm {

struct PaySuccess {
  static constexpr const char* kName = "PAY_SUCCESS";
};

class ChargeProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ChargeProxy";

  void handlerOrder(const Value& order);
};

}  // namespace hm
