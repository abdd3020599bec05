#pragma once
// Carries the client's calls to a realm in this process. Each call is answered on the frame
// after it was posted, as a network answer would be; while the realm is "stopped" every
// call is lost, as if the server were down.
#include <deque>

#include "app/frame/Transport.h"

namespace hm {
namespace realm {
class Realm;
}  // namespace realm
}  // namespace hm

namespace hm::test {

class RealmTransport final : public Transport {
 public:
  void setRealm(realm::Realm* realm) { realm_ = realm; }
  void stop() { stopped_ = true; }
  void resume() { stopped_ = false; }
  // Calls are kept back until released (a call "in mid-flight").
  void hold() { holding_ = true; }
  void release() { holding_ = false; }

  void post(RemoteRequest request, const Lifetime& owner, Done done) override;
  void poll() override;

  size_t posted() const { return posted_; }
  size_t waiting() const { return pending_.size(); }

 private:
  struct Pending {
    RemoteRequest request;
    LifetimeWatch owner;
    Done done;
  };
  realm::Realm* realm_ = nullptr;
  bool stopped_ = false;
  bool holding_ = false;
  size_t posted_ = 0;
  std::deque<Pending> pending_;
};

}  // namespace hm::test
