#include "app/proxys/map/MapProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(MapProxy);

void MapProxy::init() {
  call("map.getList", Value::record(),
       [this](const Reply& reply) {
         role().attach("map", reply.retval()["list"]);
         dispatch(MapGetListSuccess{});
       },
       {.loading = false});
}

void MapProxy::clearData() {
  role().attach("map", {});
}

}  // namespace hm
