#pragma once
// The realm's HTTP front, on loopback only: remoting calls are POSTed to
// "/amfphp/gateway.php", and patch archives are fetched from "/static/m64/<file>" (or m32)
// with byte ranges, so that an interrupted download resumes. Everything else is 404. The
// session secret of a call travels in the session cookie, never in the remoting body.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "realm/Caller.h"

namespace httplib {
class Server;
}

namespace hm::realm {

class PatchFolder;

inline constexpr const char* kGatewayPath = "/amfphp/gateway.php";
inline constexpr const char* kLoopbackHost = "127.0.0.1";

// One remoting packet in, one out, from the caller its cookie and address tell.
using PacketHandler = std::function<std::string(std::string_view packet, Caller& caller)>;

// The value of the session cookie in a "Cookie" header; empty when it has none.
std::string sessionCookie(std::string_view header);

class Gateway {
 public:
  Gateway(PacketHandler handler, const PatchFolder& patches);
  ~Gateway();
  Gateway(const Gateway&) = delete;
  Gateway& operator=(const Gateway&) = delete;

  // Binds the port on 127.0.0.1 (0 picks a free one); false when it is taken.
  bool bind(int port);
  int port() const { return port_; }
  // Serves on the calling thread until stop().
  void run();
  // Serves on a thread of its own; stop() or destruction ends it.
  void start();
  void stop();

  // How many archive fetches asked for a byte range: the resumed ones.
  int rangedArchiveRequests() const { return rangedArchiveRequests_; }

 private:
  void route();

  PacketHandler handler_;
  const PatchFolder& patches_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> rangedArchiveRequests_ = 0;
};

}  // namespace hm::realm
