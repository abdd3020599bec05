/*
 * Sends a gift code and, if the reply has a result, shows the reward before announcing success.
 */
#include "app/proxys/activity/CDKeyProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SERVICE(CDKeyProxy);

void CDKeyProxy::getCDKey(const std::string& code, Node* sender) {
  call("cdk.getCDK", {{"cdkey", code}},
       [this](const Reply& reply) {
         // An empty result ends quietly, with neither popup nor event.
         if (!reply.retval().present()) return;
         app().showModal("GetItemsListView", reply.retval());
         dispatch(CdkeyGetSuccess{});
       },
       {.sender = sender});
}

}  // namespace hm
