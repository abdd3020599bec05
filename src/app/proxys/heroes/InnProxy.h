#pragma once
// The inn service: loads the inn's draw state at sign-in.
#include "app/frame/ProxyBase.h"

namespace hm {

struct InnInfoSuccess {
  static constexpr const char* kName = "INN_INFO_SUCCESS";
};

class InnProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "InnProxy";

  void init() override;
  void clearData() override;
};

}  // namespace hm
