#pragma once
// Fetches the server's game configuration into `Config`: at sign-in, and again after a
// language switch, whose request already carries the new language.
#include "app/frame/ProxyBase.h"

namespace hm {

struct ConfigGetSuccess {
  static constexpr const char* kName = "CONFIG_GET_SUCCESS";
};

class ConfigProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ConfigProxy";

  void init() override;
  void clearData() override {}
};

}  // namespace hm
