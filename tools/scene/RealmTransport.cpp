/*
 * Queues calls in send and answers them in poll, which counts down the held-back answers before it
 * puts the queued calls to the realm. A call whose owner has died is dropped without running its
 * handler.
 */
#include "scene/RealmTransport.h"

#include <algorithm>

#include "realm/Realm.h"

namespace hm {

CallId RealmTransport::send(RemoteCall call, const Lifetime& owner, ResultHandler done) {
  ++sent_;
  lastBody_ = call.body;
  const CallId id = nextId_++;
  pending_.push_back({id, std::move(call), LifetimeWatch(owner), std::move(done)});
  return id;
}

void RealmTransport::cancel(CallId id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
  std::erase_if(late_, [id](const Late& l) { return l.call.id == id; });
}

void RealmTransport::poll() {
  // Holding also freezes the countdown of late answers.
  if (holding_) return;
  deliverLate();
  // Only the calls sent before this frame; answers may send new ones.
  std::deque<Pending> due;
  due.swap(pending_);
  for (Pending& pending : due) {
    if (!pending.owner.alive()) continue;
    if (stopped_ || !realm_) {
      pending.done({CallOutcome::Unreachable, 0, {}, "the realm is stopped"});
      continue;
    }
    CallResult result =
        CallResult::answer(realm_->call(pending.call.target, pending.call.body, caller_));
    caller_.secretIssued = false;
    // The realm has already carried out the call here, so spoiling or delaying the answer undoes
    // nothing.
    const int hold = fault_ ? fault_(pending.call, result) : 0;
    if (hold > 0) {
      late_.push_back({std::move(pending), std::move(result), hold});
      continue;
    }
    pending.done(result);
  }
}

void RealmTransport::deliverLate() {
  // Due answers leave late_ before a handler runs, because a handler may call cancel, which erases
  // from late_.
  std::deque<Late> due;
  for (auto it = late_.begin(); it != late_.end();) {
    // A hold of 3 counts 2, 1, 0 and is delivered on the third later poll.
    if (--it->framesLeft > 0) {
      ++it;
      continue;
    }
    due.push_back(std::move(*it));
    it = late_.erase(it);
  }
  for (Late& late : due) {
    if (late.call.owner.alive()) late.call.done(late.result);
  }
}

}  // namespace hm
