#pragma once
// A transport that tests script: it keeps every call sent, and answers a call when the test
// says so, or at once through a responder the test installs. Results are delivered from
// poll(), in the order they were given, as the real transport delivers them.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "net/RemoteTransport.h"

namespace hm {

class ScriptedTransport final : public RemoteTransport {
 public:
  struct SentCall {
    CallId id;
    RemoteCall call;
  };
  // Gives the result of a call as it is sent, or nothing to leave it for the test to answer.
  using Responder = std::function<std::optional<CallResult>(const RemoteCall&)>;

  CallId send(RemoteCall call, const Lifetime& owner, ResultHandler done) override;
  void cancel(CallId id) override;
  void poll() override;

  // Every call sent, in order, answered or not.
  const std::vector<SentCall>& sent() const { return sent_; }
  // Calls not yet answered, oldest first.
  std::vector<SentCall> pending() const;
  // The oldest unanswered call, or nothing.
  std::optional<SentCall> oldest() const;

  // Queues the result of a call, delivered at the next poll(). False when the call is not
  // waiting (answered, cancelled or unknown).
  bool answer(CallId id, Value reply) { return respond(id, CallResult::answer(std::move(reply))); }
  bool respond(CallId id, CallResult result);
  void setResponder(Responder responder) { responder_ = std::move(responder); }

 private:
  struct Waiting {
    CallId id;
    LifetimeWatch owner;
    ResultHandler done;
    std::optional<CallResult> result;
  };

  std::vector<SentCall> sent_;
  std::deque<Waiting> waiting_;
  std::vector<CallId> answerOrder_;
  Responder responder_;
  CallId nextId_ = 1;
};

}  // namespace hm
