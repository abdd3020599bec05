#include "app/proxys/inventory/ItemProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(ItemProxy);

void ItemProxy::init() {
  call("items.getList", Value::record(),
       [this](const Reply& reply) {
         role().attach("items", reply.retval());
         dispatch(ItemGetListSuccess{});
       },
       {.loading = false});
}

void ItemProxy::clearData() {
  role().attach("items", {});
}

}  // namespace hm
