#pragma once
// The equipment service: loads the role's equipment pieces at sign-in, before the heroes,
// since a hero finds its worn pieces among them.
#include "app/frame/ProxyBase.h"

namespace hm {

struct EquipGetListSuccess {
  static constexpr const char* kName = "EQUIP_GET_LIST_SUCCESS";
};

class EquipProxy : public ProxyBase {
 public:
  static constexpr const char* kClass = "EquipProxy";

  void init() override;
  void clearData() override;
};

}  // namespace hm
