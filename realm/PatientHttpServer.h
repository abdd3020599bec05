#pragma once
// The gateway's HTTP server, made so that slow clients cannot starve the rest: every request
// must arrive whole within a few seconds of the connection (or of the answer before it on the
// same connection) or the connection is closed, and every connection is served on a thread of
// its own, so that one that trickles its bytes in holds nobody else up.
#include <chrono>
#include <cstddef>
#include <memory>

namespace httplib {
class Server;
}

namespace hm::realm {

struct HttpServerLimits {
  std::chrono::milliseconds wholeRequest{5000};
  std::chrono::milliseconds writeStall{5000};
  // The most bytes one request may send, its head and body together; beyond, its connection
  // is closed. The body's own limit (the server's payload limit) answers 413 below this.
  size_t requestBytes = (size_t{4} << 20) + (size_t{64} << 10);
  // Connections served at once; beyond, a new one waits for a free thread.
  size_t connections = 512;
  size_t requestsPerConnection = 100;
};

std::unique_ptr<httplib::Server> makePatientHttpServer(const HttpServerLimits& limits = {});

// Binds a server made above to the host's port (0 picks a free one) with room for a burst of
// connections waiting to be accepted; the port, or 0 when it is taken.
int bindPatientHttpServer(httplib::Server& server, const char* host, int port);

}  // namespace hm::realm
