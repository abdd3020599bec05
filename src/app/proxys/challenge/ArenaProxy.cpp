/*
 * Turns each arena command into one server call and each successful reply into one event on this
 * instance. Replies are passed on whole and nothing is stored, so a listener must take what it
 * needs from the event. Only a fight does more, reporting to the daily quest.
 */
#include "app/proxys/challenge/ArenaProxy.h"

#include "app/frame/AppBase.h"
#include "app/frame/ClassRegistry.h"
#include "app/proxys/hub/QuestProxy.h"

namespace hm {

HM_REGISTER_SERVICE(ArenaProxy);

void ArenaProxy::getInfo() {
  call("arena.info", Value::record(),
       [this](const Reply& reply) { dispatch(ArenaInfoSuccess{reply.retval()}); });
}

void ArenaProxy::refresh(Node* sender) {
  call(
      "arena.refresh", Value::record(),
      [this](const Reply& reply) { dispatch(ArenaRefreshSuccess{reply.retval()}); },
      CallOptions{.sender = sender});
}

// The screen enters the replay from its listener; the daily report follows it and cannot
// touch the fight, whether it is sent or not.
void ArenaProxy::fight(int64_t opponent, Node* sender) {
  call(
      "arena.fight", Value{{"d_guid", opponent}},
      [this](Reply& reply) {
        dispatch(ArenaFightSuccess{reply.retval()});
        app().createProxy<QuestProxy>()->updateDaily(DailyQuest::Arena, 1);
        // The listener is about to replay the fight, and a level-up shown now would give away its
        // result. This leaves showing it to the screen.
        return AfterReply::CallerShowsLevelUp;
      },
      CallOptions{.sender = sender});
}

void ArenaProxy::getLog(Node* sender) {
  call(
      "arena.getLog", Value::record(),
      [this](const Reply& reply) { dispatch(ArenaGetLogSuccess{reply.retval()}); },
      CallOptions{.sender = sender});
}

// Dispatches the event shared by all log sources, so the log screen can listen through `logEvents`
// without knowing the service.
void ArenaProxy::getLogResult(int64_t id) {
  call("arena.getLogResult", Value{{"id", id}},
       [this](const Reply& reply) { dispatch(GetLogResultSuccess{reply.retval()}); });
}

void ArenaProxy::addTimes(Node* sender) {
  call(
      "arena.addTimes", Value::record(),
      [this](const Reply& reply) { dispatch(ArenaAddTimesSuccess{reply.retval()}); },
      CallOptions{.sender = sender});
}

void ArenaProxy::clear(int64_t id) {
  call("arena.clear", Value{{"id", id}},
       [this](const Reply& reply) { dispatch(ArenaClearSuccess{reply.retval()}); });
}

}  // namespace hm
