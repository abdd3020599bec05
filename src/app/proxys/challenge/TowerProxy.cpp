/*
 * Asks for the tower's floors and fights the next one, announcing each reply as an event.
 */
#include "app/proxys/challenge/TowerProxy.h"

#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"

namespace hm {

HM_REGISTER_SERVICE(TowerProxy);

void TowerProxy::getList(Node* sender) {
  call(
      "tower.getList", Value::record(),
      [this](const Reply& reply) { dispatch(TowerGetListSuccess{reply.retval()}); },
      CallOptions{.sender = sender});
}

void TowerProxy::fight(Node* sender) {
  call(
      "tower.fight", Value::record(),
      [this](Reply& reply) {
        const Value& result = reply.retval();
        // A loss, or a win that names no floor, leaves the role's floor alone; a listener of the
        // event already reads the new value from the role.
        if (result["win"].toInt() == 1 && result["tower_id"].present()) {
          role().mutableRecord().set("tower", result["tower_id"].integer());
        }
        dispatch(TowerFightSuccess{result});
        return AfterReply::CallerShowsLevelUp;
      },
      CallOptions{.sender = sender});
}

}  // namespace hm
