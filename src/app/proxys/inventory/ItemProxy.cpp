#include "app/proxys/inventory/ItemProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(ItemProxy);

void ItemProxy::init() {
  call("items.getList", Value::record(),
       [this](const Reply& reply) {
         role().clearItem();
         for (const Value& row : reply.retval().items()) {
           role().addItem(Item(row["item_id"].toInt(), row["amount"].integer()));
         }
         dispatch(ItemGetListSuccess{});
       },
       {.loading = false});
}

void ItemProxy::clearData() {
  role().clearItem();
}

}  // namespace hm
