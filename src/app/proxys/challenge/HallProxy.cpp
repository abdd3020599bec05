/*
 * Sends each hall request and turns its reply into an event on this instance's hub. Replies are
 * not kept here, so a listener has to take what it needs from the event.
 */
#include "app/proxys/challenge/HallProxy.h"

#include "app/frame/ClassRegistry.h"

namespace hm {

HM_REGISTER_SERVICE(HallProxy);

void HallProxy::getInfo() {
  call("hall.info", Value::record(),
       [this](const Reply& reply) { dispatch(HallInfoSuccess{reply.retval()}); });
}

void HallProxy::refresh(Node* sender) {
  call(
      "hall.refresh", Value::record(),
      [this](const Reply& reply) { dispatch(HallRefreshSuccess{reply.retval()}); },
      CallOptions{.sender = sender});
}

void HallProxy::getLog(Node* sender) {
  call(
      "hall.getLog", Value::record(),
      [this](const Reply& reply) { dispatch(HallLogSuccess{reply.retval()}); },
      CallOptions{.sender = sender});
}

// Replays one recorded duel; the answer goes out through `events()`, the same hub that `logEvents`
// gives to whoever listens to a log source.
void HallProxy::getLogResult(int64_t id) {
  call("hall.getLogResult", Value{{"id", id}},
       [this](const Reply& reply) { dispatch(GetLogResultSuccess{reply.retval()}); });
}

void HallProxy::fight(int64_t rank, Node* sender) {
  call(
      "hall.fight", Value{{"rank", rank}},
      [this](Reply& reply) {
        dispatch(HallFightSuccess{reply.retval()});
        // A level-up the duel brought is left for the caller to show.
        return AfterReply::CallerShowsLevelUp;
      },
      CallOptions{.sender = sender});
}

}  // namespace hm
