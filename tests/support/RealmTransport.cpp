#include "support/RealmTransport.h"

#include "realm/Realm.h"

namespace hm::test {

void RealmTransport::post(RemoteRequest request, const Lifetime& owner, Done done) {
  ++posted_;
  pending_.push_back({std::move(request), LifetimeWatch(owner), std::move(done)});
}

void RealmTransport::poll() {
  if (holding_) return;
  // Only the calls posted before this frame; answers may post new ones.
  std::deque<Pending> due;
  due.swap(pending_);
  for (Pending& call : due) {
    if (!call.owner.alive()) continue;
    if (stopped_ || !realm_) {
      call.done({0, std::nullopt});
      continue;
    }
    call.done({200, realm_->call(call.request.target, call.request.body)});
  }
}

}  // namespace hm::test
