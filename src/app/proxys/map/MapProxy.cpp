#include "app/proxys/map/MapProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(MapProxy);

void MapProxy::init() {
  call("map.getList", Value::record(),
       [this](const Reply& reply) {
         for (const Value& region : reply.retval()["list"].items()) role().addMap(MapData(region));
         dispatch(MapGetListSuccess{});
       },
       {.loading = false});
}

void MapProxy::clearData() {
  role().clearMap();
}

}  // namespace hm
