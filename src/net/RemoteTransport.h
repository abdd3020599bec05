#pragma once
// What the server link sends its calls through: one remoting call out, one result back. The
// real transport posts AMF over HTTP (AmfHttpTransport); tests script one
// (ScriptedTransport). Results arrive from poll(), never from inside send(), and only while
// the owner the call was bound to lives.
#include <cstdint>
#include <functional>
#include <string>

#include "base/Lifetime.h"
#include "base/Value.h"

namespace hm {

struct RemoteCall {
  std::string url;     // the gateway address
  std::string target;  // the remoting location, "." and the command: "loginService1.account.login"
  Value body;          // the one argument of the call
  double timeoutSeconds = 3;
};

enum class CallOutcome {
  Answered,     // status 200 with a result: `reply` holds it
  Fault,        // status 200, but the server answered with a fault: `reply` holds its record
  Undecodable,  // status 200, but no remoting answer could be read
  HttpStatus,   // the server answered with another status
  TimedOut,     // no answer within the time-out
  Unreachable,  // no connection, or it broke before an answer
};

struct CallResult {
  CallOutcome outcome = CallOutcome::Unreachable;
  int status = 0;  // the HTTP status; 0 when no answer arrived
  Value reply;
  std::string detail;  // what went wrong, for logs; never the body

  bool answered() const { return outcome == CallOutcome::Answered; }
  static CallResult answer(Value reply) {
    return {CallOutcome::Answered, 200, std::move(reply), ""};
  }
};

using CallId = uint64_t;

class RemoteTransport {
 public:
  using ResultHandler = std::function<void(const CallResult&)>;

  virtual ~RemoteTransport() = default;
  // Sends a call; `done` runs once, from a later poll(), unless the call is cancelled or
  // `owner` is gone by then.
  virtual CallId send(RemoteCall call, const Lifetime& owner, ResultHandler done) = 0;
  virtual void cancel(CallId id) = 0;
  // Moves calls on and delivers their results; called once per frame.
  virtual void poll() = 0;
  // Forgets what the server gave to prove this sign-in's calls (its session cookie), so that
  // the next sign-in starts from nothing. A server that gave nothing loses nothing.
  virtual void forgetSession() {}
};

}  // namespace hm
