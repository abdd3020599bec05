#pragma once
// Who sends a call, as the gateway saw it: the session secret its cookie carried (empty when
// it carried none) and the peer's address. A sign-in that opens a session leaves the new secret
// here, and the gateway hands it back to the client as an HttpOnly session cookie beside the
// reply, so that no body and no other player ever sees it.
#include <string>

namespace hm::realm {

inline constexpr const char* kSessionCookie = "hm_session";

struct Caller {
  std::string secret;
  std::string address;
  // Set when the call opened a session: `secret` is then the new one.
  bool secretIssued = false;
};

}  // namespace hm::realm
