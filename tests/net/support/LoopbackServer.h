#pragma once
// A small HTTP server on 127.0.0.1 for the wire tests, on a free port, serving in its own
// thread from construction to destruction.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace hm::test {

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
  }
  ~LoopbackServer() { stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Routes are added before start().
  httplib::Server& routes() { return server_; }
  void start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    waitUntilRunning();
  }
  void stop() {
    if (!thread_.joinable()) return;
    waitUntilRunning();
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  void waitUntilRunning() {
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace hm::test
