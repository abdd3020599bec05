#pragma once
// The item service: loads the role's item stacks at sign-in.
#include "app/frame/ProxyBase.h"

namespace hm {

struct ItemGetListSuccess {
  static constexpr const char* kName = "ITEM_GET_LIST_SUCCESS";
};

class ItemProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "ItemProxy";

  void init() override;
  void clearData() override;
};

}  // namespace hm
