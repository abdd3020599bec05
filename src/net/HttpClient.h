#pragma once
// HTTP for the game: posts with a time-out, and downloads that stream into a file and resume
// a partial one. It runs on libcurl's multi interface, driven by poll() once per frame from
// the main loop, so no call ever blocks a frame. Every handler runs inside poll(), on the main
// thread, and only while the owner it was bound to lives. Only http and https are spoken,
// also after a redirect, so an address from a server can reach no other kind of resource.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Lifetime.h"

namespace hm {

enum class HttpError {
  None,
  TimedOut,       // no whole answer within the time-out, or a download stalled
  CannotConnect,  // no server at that address, or the name did not resolve
  TooLarge,       // the answer passed its size limit
  WriteFailed,    // a download's file could not be written
  Failed,         // any other failure of the exchange
};

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Post;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 3;
  size_t maxReplyBytes = size_t{32} << 20;
};

struct HttpResponse {
  int status = 0;  // 0 when no answer arrived
  HttpError error = HttpError::None;
  std::string body;
  std::string detail;  // what went wrong, for logs
};

struct DownloadRequest {
  std::string url;
  // The file to write; its folder is made when missing. A partial file already there is
  // resumed with a Range request when `resume` is set.
  std::filesystem::path file;
  bool resume = true;
  int64_t expectedSize = -1;  // when known, a file that would grow past it is refused
  int64_t maxBytes = int64_t{1} << 30;
  double connectTimeoutSeconds = 10;
  double stallSeconds = 20;  // gives up when nothing arrives for this long
};

struct DownloadProgress {
  int64_t fileBytes = 0;  // bytes of the file so far, an earlier part included
  int64_t totalBytes = -1;
};

// A download ends with the server's status: 200 (the whole file written), 206 (the rest
// appended to the partial file) or 416 (the partial file was already whole, or the server
// refuses its size: a checksum tells which). Any other status leaves the file as it was.
struct DownloadResult {
  int status = 0;
  HttpError error = HttpError::None;
  int64_t fileBytes = 0;
  std::string detail;
};

using HttpRequestId = uint64_t;

class HttpClient {
 public:
  using ResponseHandler = std::function<void(const HttpResponse&)>;
  using ProgressHandler = std::function<void(const DownloadProgress&)>;
  using DownloadHandler = std::function<void(const DownloadResult&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequestId send(HttpRequest request, const Lifetime& owner, ResponseHandler done);
  HttpRequestId download(DownloadRequest request, const Lifetime& owner, ProgressHandler progress,
                         DownloadHandler done);
  // Ends a request; none of its handlers is called any more.
  void cancel(HttpRequestId id);
  // Posts keep the cookies their answers set, in memory only, and send them back with every
  // later post to the same host; this forgets them all.
  void forgetCookies();

  // Moves every exchange on as far as it can without waiting, then reports progress and
  // completions. Called once per frame.
  void poll();
  size_t active() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hm
