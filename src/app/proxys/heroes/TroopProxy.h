#pragma once
// The troop service: loads the two saved line-ups at sign-in.
#include "app/frame/ProxyBase.h"

namespace hm {

struct TroopTempInfoSuccess {
  static constexpr const char* kName = "TROOP_TEMP_INFO_SUCCESS";
};

class TroopProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "TroopProxy";

  void init() override;
  void clearData() override;
};

}  // namespace hm
