#include "realm/Gateway.h"

#include <httplib.h>

#include <chrono>

#include "base/SearchPaths.h"
#include "realm/PatchFolder.h"

namespace hm::realm {

namespace {

// Patch archives are small; whole files in memory let the server cut any byte range.
constexpr size_t kMaxArchiveBytes = size_t{256} * 1024 * 1024;
constexpr size_t kMaxRequestBytes = size_t{4} * 1024 * 1024;

}  // namespace

Gateway::Gateway(PacketHandler handler, const PatchFolder& patches)
    : handler_(std::move(handler)),
      patches_(patches),
      server_(std::make_unique<httplib::Server>()) {
  route();
}

Gateway::~Gateway() {
  stop();
}

void Gateway::route() {
  server_->set_payload_max_length(kMaxRequestBytes);
  server_->Post(kGatewayPath, [this](const httplib::Request& request, httplib::Response& response) {
    response.set_content(handler_(request.body), "application/x-amf");
  });
  server_->Get(R"(/static/m(32|64)/([^/]+))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 const int width = request.matches[1] == "32" ? 32 : 64;
                 const auto file = patches_.archive(width, request.matches[2].str());
                 const auto bytes = file ? readFile(*file) : std::nullopt;
                 if (!bytes || bytes->size() > kMaxArchiveBytes) {
                   response.status = 404;
                   return;
                 }
                 if (request.has_header("Range")) ++rangedArchiveRequests_;
                 response.set_content(*bytes, "application/zip");
               });
}

bool Gateway::bind(int port) {
  if (port == 0) {
    port_ = server_->bind_to_any_port(kLoopbackHost);
    return port_ > 0;
  }
  if (!server_->bind_to_port(kLoopbackHost, port)) return false;
  port_ = port;
  return true;
}

void Gateway::run() {
  server_->listen_after_bind();
}

void Gateway::start() {
  thread_ = std::thread([this] { run(); });
  // The socket already listens; waiting for the loop keeps stop() from racing its start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
}

void Gateway::stop() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace hm::realm
