#pragma once
// The hero service: loads the role's heroes at sign-in.
#include "app/frame/ProxyBase.h"

namespace hm {

struct HeroGetListSuccess {
  static constexpr const char* kName = "HERO_GET_LIST_SUCCESS";
};

class HeroProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "HeroProxy";

  void init() override;
  void clearData() override;
};

}  // namespace hm
