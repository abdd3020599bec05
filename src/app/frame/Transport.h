#pragma once
// How the server link reaches the game server: one remoting call posted, its answer handed
// back on the frame thread. The real transport speaks AMF over HTTP; tests script one.
#include <functional>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Value.h"

namespace hm {

struct RemoteRequest {
  std::string url;     // the gateway address
  std::string target;  // the remoting location, ".", the command
  Value body;
  double timeoutSeconds = 3;
};

struct RemoteResponse {
  int status = 0;              // the HTTP status; 0 when no answer came (refused, timed out)
  std::optional<Value> reply;  // the decoded reply; nothing when it could not be decoded
};

class Transport {
 public:
  using Done = std::function<void(RemoteResponse)>;
  virtual ~Transport() = default;
  // Posts one call. `done` runs once, on a later frame, unless `owner` has gone by then.
  virtual void post(RemoteRequest request, const Lifetime& owner, Done done) = 0;
  // Hands finished exchanges to their callers; the application calls it every frame.
  virtual void poll() = 0;
};

}  // namespace hm
