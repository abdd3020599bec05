#include "app/proxys/challenge/DoorProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/models/Role.h"
#include "app/proxys/hub/QuestProxy.h"
#include "app/proxys/hub/ShowTips.h"

namespace hm {

HM_REGISTER_SERVICE(DoorProxy);

void DoorProxy::getInfo(int door) {
  call("door.getInfo", Value{{"type", door}},
       [this](const Reply& reply) { dispatch(DoorGetInfoSuccess{reply.retval()}); });
}

void DoorProxy::combat_start(int doorId, int sort, Node* sender) {
  call(
      "door.combat_start", Value{{"door_id", doorId}, {"sort", sort}},
      [this](const Reply& reply) { dispatch(DoorCombatStartSuccess{reply.retval()}); },
      CallOptions{.sender = sender});
}

// The result window opens from the event; the counts, the quest and the badge follow only
// when the run counted. A level-up the run brought shows with this reply.
void DoorProxy::door_submit(int doorId, int sort, int win, int star) {
  call("door.combat_end", Value{{"door_id", doorId}, {"sort", sort}, {"win", win}, {"star", star}},
       [this](const Reply& reply) {
         const Value& result = reply.retval();
         dispatch(DoorSubmitSuccess{result});
         if (result["timedoor"].present()) {
           role().mutableRecord().set("timedoor", result["timedoor"]);
           app().createProxy<QuestProxy>()->updateDaily(DailyQuest::TimeDoor, 1);
           ShowTips tips(app());
           tips.raise(Badge::TimeDoor, tips.TimeDoor());
         }
       });
}

}  // namespace hm
