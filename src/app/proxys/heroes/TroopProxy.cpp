#include "app/proxys/heroes/TroopProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(TroopProxy);

void TroopProxy::init() {
  call("troop.getTemp", Value::record(),
       [this](const Reply& reply) {
         for (const Value& lineUp : reply.retval()["list"].items()) {
           role().setTroop(lineUp["idx"].toInt(), lineUp["troop"].text());
         }
         dispatch(TroopTempInfoSuccess{});
       },
       {.loading = false});
}

void TroopProxy::clearData() {
  role().clearTroops();
}

}  // namespace hm
