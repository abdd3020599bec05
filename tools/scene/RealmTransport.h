#pragma once
// Carries the client's calls to a realm in this process, for the screen launcher and the
// journeys. Each call is answered on the frame after it was sent, as a network answer would
// be; while the realm is "stopped" every call is lost, as if the server were down. A fault
// may be set to spoil answers as a bad network or a faulty server would. It keeps the session
// secret a sign-in hands out, as the HTTP transport keeps the session cookie.
#include <deque>
#include <functional>

#include "net/RemoteTransport.h"
#include "realm/Caller.h"

namespace hm {

namespace realm {
class Realm;
}  // namespace realm

class RealmTransport final : public RemoteTransport {
 public:
  // Sees each answer before the client does and may change it; frames to hold it back (the
  // caller may be gone by then), 0 to deliver it at once.
  using Fault = std::function<int(const RemoteCall& call, CallResult& result)>;

  void setRealm(realm::Realm* realm) { realm_ = realm; }
  void stop() { stopped_ = true; }
  void resume() { stopped_ = false; }
  // Calls are kept back until released (a call "in mid-flight").
  void hold() { holding_ = true; }
  void release() { holding_ = false; }
  void setFault(Fault fault) { fault_ = std::move(fault); }

  CallId send(RemoteCall call, const Lifetime& owner, ResultHandler done) override;
  void cancel(CallId id) override;
  void poll() override;
  void forgetSession() override { caller_.secret.clear(); }
  // True while it holds the session secret of a sign-in.
  bool hasSession() const { return !caller_.secret.empty(); }

  size_t sentCount() const { return sent_; }
  // The body of the last call sent.
  const Value& lastBody() const { return lastBody_; }
  size_t waiting() const { return pending_.size() + late_.size(); }

 private:
  struct Pending {
    CallId id;
    RemoteCall call;
    LifetimeWatch owner;
    ResultHandler done;
  };
  struct Late {
    Pending call;
    CallResult result;
    int framesLeft;
  };
  void deliverLate();

  realm::Realm* realm_ = nullptr;
  realm::Caller caller_{.address = "127.0.0.1"};
  bool stopped_ = false;
  bool holding_ = false;
  size_t sent_ = 0;
  Value lastBody_;
  CallId nextId_ = 1;
  std::deque<Pending> pending_;
  std::deque<Late> late_;
  Fault fault_;
};

}  // namespace hm
