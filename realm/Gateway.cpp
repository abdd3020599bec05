/*
 * Puts an HTTP server in front of a packet handler and a patch folder. The constructor sets up the
 * routes, bind() must succeed before run() or start() can serve, and stop() ends the loop and
 * joins the thread if there is one. For each POST the session secret goes from the cookie into a
 * Caller, which the handler may change before the reply is built.
 */
#include "realm/Gateway.h"

#include <httplib.h>

#include <chrono>

#include "base/SearchPaths.h"
#include "realm/PatchFolder.h"
#include "realm/PatientHttpServer.h"

namespace hm::realm {

namespace {

// Patch archives are small; whole files in memory let the server cut any byte range.
constexpr size_t kMaxArchiveBytes = size_t{256} * 1024 * 1024;
constexpr size_t kMaxRequestBytes = size_t{4} * 1024 * 1024;

// A session cookie for the whole host, out of the reach of scripts, and never sent along by
// another site's page.
std::string setSessionCookie(std::string_view secret) {
  return std::string(kSessionCookie) + "=" + std::string(secret) +
         "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace

std::string sessionCookie(std::string_view header) {
  const std::string_view name = kSessionCookie;
  size_t pos = 0;
  while (pos < header.size()) {
    size_t end = header.find(';', pos);
    if (end == std::string_view::npos) end = header.size();
    std::string_view pair = header.substr(pos, end - pos);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    // The pair must be longer than the name, which keeps the index of '=' in range. In "a=1;
    // hm_session=abc" the second pair loses its leading space and yields "abc"; a cookie called
    // "hm_session2" fails at the '='.
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
        pair[name.size()] == '=') {
      return std::string(pair.substr(name.size() + 1));
    }
    pos = end + 1;
  }
  return {};
}

Gateway::Gateway(PacketHandler handler, const PatchFolder& patches)
    : handler_(std::move(handler)), patches_(patches), server_(makePatientHttpServer()) {
  route();
}

Gateway::~Gateway() {
  // A std::thread destroyed while still joinable would terminate the program.
  stop();
}

void Gateway::route() {
  server_->set_payload_max_length(kMaxRequestBytes);
  server_->Post(kGatewayPath, [this](const httplib::Request& request, httplib::Response& response) {
    Caller caller{sessionCookie(request.get_header_value("Cookie")), request.remote_addr};
    const std::string reply = handler_(request.body, caller);
    // Read only after the handler has returned, since the handler is what sets the flag and
    // replaces the secret.
    if (caller.secretIssued) response.set_header("Set-Cookie", setSessionCookie(caller.secret));
    response.set_content(reply, "application/x-amf");
  });
  server_->Get(R"(/static/m(32|64)/([^/]+))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 // The route's pattern lets through just 32 or 64, so the other branch means 64.
                 const int width = request.matches[1] == "32" ? 32 : 64;
                 const auto file = patches_.archive(width, request.matches[2].str());
                 const auto bytes = file ? readFile(*file) : std::nullopt;
                 // A refused name, an unreadable file and an oversized one all get the same 404.
                 if (!bytes || bytes->size() > kMaxArchiveBytes) {
                   response.status = 404;
                   return;
                 }
                 if (request.has_header("Range")) ++rangedArchiveRequests_;
                 response.set_content(*bytes, "application/zip");
               });
}

bool Gateway::bind(int port) {
  port_ = bindPatientHttpServer(*server_, kLoopbackHost, port);
  // With port 0 requested, port_ holds the port actually bound, so port() is meaningful only after
  // this.
  return port_ > 0;
}

void Gateway::run() {
  server_->listen_after_bind();
}

void Gateway::start() {
  thread_ = std::thread([this] { run(); });
  // The socket already listens; waiting for the loop keeps stop() from racing its start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // The deadline keeps start() from hanging if the loop never comes up.
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
}

void Gateway::stop() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace hm::realm
