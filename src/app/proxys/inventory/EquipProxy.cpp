#include "app/proxys/inventory/EquipProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(EquipProxy);

void EquipProxy::init() {
  call("equip.getList", Value::record(),
       [this](const Reply& reply) {
         role().attach("equips", reply.retval());
         dispatch(EquipGetListSuccess{});
       },
       {.loading = false});
}

void EquipProxy::clearData() {
  role().attach("equips", {});
}

}  // namespace hm
