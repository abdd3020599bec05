#include "app/proxys/heroes/InnProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(InnProxy);

void InnProxy::init() {
  call("inn.getInfo", Value::record(),
       [this](const Reply& reply) {
         role().attach("inn", reply.retval()["info"]);
         dispatch(InnInfoSuccess{});
       },
       {.loading = false});
}

void InnProxy::clearData() {
  role().attach("inn", {});
}

}  // namespace hm
