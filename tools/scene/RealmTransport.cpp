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
}

void RealmTransport::poll() {
  if (holding_) return;
  // Only the calls sent before this frame; answers may send new ones.
  std::deque<Pending> due;
  due.swap(pending_);
  for (Pending& pending : due) {
    if (!pending.owner.alive()) continue;
    if (stopped_ || !realm_) {
      pending.done({CallOutcome::Unreachable, 0, {}, "the realm is stopped"});
      continue;
    }
    pending.done(CallResult::answer(realm_->call(pending.call.target, pending.call.body)));
  }
}

}  // namespace hm
