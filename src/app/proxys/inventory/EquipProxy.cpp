#include "app/proxys/inventory/EquipProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Equip.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(EquipProxy);

void EquipProxy::init() {
  call("equip.getList", Value::record(),
       [this](const Reply& reply) {
         role().clearEquip();
         for (const Value& record : reply.retval().items()) {
           role().addEquip(Equip::create(record, role().sharedData()));
         }
         dispatch(EquipGetListSuccess{});
       },
       {.loading = false});
}

void EquipProxy::clearData() {
  role().clearEquip();
}

}  // namespace hm
