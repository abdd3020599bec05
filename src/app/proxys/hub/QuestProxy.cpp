#include "app/proxys/hub/QuestProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(QuestProxy);

void QuestProxy::init() {
  call("quest.getInfo", Value::record(),
       [this](const Reply& reply) {
         role().attach("quest_data", reply.retval()["info"]);
         dispatch(QuestInfoSuccess{});
       },
       {.loading = false});
}

void QuestProxy::clearData() {
  role().attach("quest_data", {});
}

}  // namespace hm
