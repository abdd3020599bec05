#pragma once
// A game server that tests script: answers by command, a record of every call, and calls
// held back until the test lets them through (a call "in mid-flight").
//
//   server.answer("notice.get", {{"content", "Welcome"}});   // the retval of a good reply
//   server.answerWith("role.login", [](const RemoteCall&) { return httpStatus(500); });
//   server.hold();  …  server.release();
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/RemoteTransport.h"

namespace hm::test {

// A whole good reply around a retval.
Value goodReply(Value retval);
// A reply whose retval refuses the command.
Value refusal(int errorno, std::string msg = {});
CallResult httpStatus(int status);
CallResult answered(Value whole);

class ScriptedServer final : public RemoteTransport {
 public:
  using Answerer = std::function<CallResult(const RemoteCall&)>;

  void answer(const std::string& command, const Value& retval);
  void answerWith(const std::string& command, Answerer answerer);
  void hold() { holding_ = true; }
  void release() { holding_ = false; }

  CallId send(RemoteCall call, const Lifetime& owner, ResultHandler done) override;
  void cancel(CallId id) override;
  void poll() override;

  const std::vector<RemoteCall>& requests() const { return requests_; }
  std::vector<RemoteCall> requestsFor(const std::string& command) const;
  size_t pending() const { return pending_.size(); }
  static std::string commandOf(const RemoteCall& call);

 private:
  struct Pending {
    CallId id;
    RemoteCall call;
    LifetimeWatch owner;
    ResultHandler done;
  };
  std::map<std::string, Answerer> answers_;
  std::vector<RemoteCall> requests_;
  std::deque<Pending> pending_;
  bool holding_ = false;
  CallId nextId_ = 1;
};

}  // namespace hm::test
