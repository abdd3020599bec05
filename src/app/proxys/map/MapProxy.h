#pragma once
// The map service: loads the role's progress in every region at sign-in.
#include "app/frame/ProxyBase.h"

namespace hm {

struct MapGetListSuccess {
  static constexpr const char* kName = "MAP_GET_LIST_SUCCESS";
};

class MapProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "MapProxy";

  void init() override;
  void clearData() override;
};

}  // namespace hm
