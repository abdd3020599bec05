#pragma once
// A transport that tests program: answers by command, a record of every request, and
// calls held back until the test lets them through (a call "in mid-flight").
//
//   transport.answer("notice.get", {{"content", "Welcome"}});   // the retval of a good reply
//   transport.answerWith("role.login", [](const RemoteRequest&) { return httpStatus(500); });
//   transport.hold();  …  transport.release();
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/frame/Transport.h"

namespace hm::test {

// A whole good reply around a retval.
Value goodReply(Value retval);
// A reply whose retval refuses the command.
Value refusal(int errorno, std::string msg = {});
RemoteResponse httpStatus(int status);

class ScriptedTransport final : public Transport {
 public:
  using Answerer = std::function<RemoteResponse(const RemoteRequest&)>;

  void answer(const std::string& command, Value retval);
  void answerWith(const std::string& command, Answerer answerer);
  void hold() { holding_ = true; }
  void release() { holding_ = false; }

  void post(RemoteRequest request, const Lifetime& owner, Done done) override;
  void poll() override;

  const std::vector<RemoteRequest>& requests() const { return requests_; }
  std::vector<RemoteRequest> requestsFor(const std::string& command) const;
  size_t pending() const { return pending_.size(); }
  static std::string commandOf(const RemoteRequest& request);

 private:
  struct Pending {
    RemoteRequest request;
    LifetimeWatch owner;
    Done done;
  };
  std::map<std::string, Answerer> answers_;
  std::vector<RemoteRequest> requests_;
  std::deque<Pending> pending_;
  bool holding_ = false;
};

}  // namespace hm::test
