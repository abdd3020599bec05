#pragma once
// Where every server call goes: one gateway address and one remoting location for the whole
// process, kept across restarts of the application. The login server ("loginService1")
// until a realm is entered, then the realm's host with "project" and the realm's code.
#include <string>
#include <string_view>

namespace hm {

inline constexpr const char* kLoginServer = "loginService1";
inline constexpr const char* kRealmServerPrefix = "project";
inline constexpr const char* kGatewayPath = "/amfphp/gateway.php";

struct Endpoint {
  std::string serverUrl;  // empty until set
  std::string location;

  void set(std::string_view host, std::string_view remotingLocation) {
    serverUrl = "http://" + std::string(host) + kGatewayPath;
    location = remotingLocation;
  }
};

}  // namespace hm
