/*
 * Sends the inn's requests and turns their replies into events, daily quest reports and the inn
 * badge. The record itself sits on the role under `inn`, so separate instances of the service and
 * the badge rules all read the same one.
 */
#include "app/proxys/heroes/InnProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/proxys/hub/ShowTips.h"

namespace hm {

HM_REGISTER_SERVICE(InnProxy);

void InnProxy::init() {
  call("inn.getInfo", Value::record(),
       [this](const Reply& reply) {
         role().attach("inn", reply.retval()["info"]);
         dispatch(InnInfoSuccess{reply.retval()});
       },
       {.loading = false});
}

void InnProxy::clearData() {
  role().attach("inn", {});
}

InnRecord InnProxy::record() const {
  return InnRecord::fromValue(role().attached("inn"));
}

// The daily quest is credited with the `times` in the reply, not the number asked for. A reply
// without a result still dispatches the event but reports nothing.
void InnProxy::twisted(InnDraw catalog, int times, Node* sender) {
  call("inn.twisted", {{"catalog", static_cast<int>(catalog)}, {"times", times}},
       [this](const Reply& reply) {
         dispatch(InnSuccess{reply.retval()});
         if (reply.retval().present()) {
           app().createProxy<QuestProxy>()->updateDaily(DailyQuest::InnDraw,
                                                        reply.retval()["times"].integer());
         }
       },
       {.sender = sender});
}

// The new record must be attached before the badge is raised, because tips.Inn() reads it back
// from the role. An absent result returns first, so it cannot overwrite the record with nothing.
void InnProxy::twisted_free(InnDraw catalog, Node* sender) {
  call("inn.twisted_free", {{"catalog", static_cast<int>(catalog)}},
       [this](const Reply& reply) {
         if (!reply.retval().present()) return;
         role().attach("inn", reply.retval()["info"]);
         app().createProxy<QuestProxy>()->updateDaily(DailyQuest::InnDraw, 1);
         dispatch(InnFreeSuccess{reply.retval()});
         ShowTips tips(app());
         tips.raise(Badge::Inn, tips.Inn());
       },
       {.sender = sender});
}

}  // namespace hm
