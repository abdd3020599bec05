#include "app/proxys/heroes/TroopProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(TroopProxy);

void TroopProxy::init() {
  call("troop.getTemp", Value::record(),
       [this](const Reply& reply) {
         role().attach("troop_temp_list", reply.retval()["list"]);
         dispatch(TroopTempInfoSuccess{});
       },
       {.loading = false});
}

void TroopProxy::clearData() {
  role().attach("troop_temp_list", {});
}

}  // namespace hm
