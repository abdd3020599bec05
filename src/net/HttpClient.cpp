#include "net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

namespace hm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
// An error page answering a download is read no further than this.
constexpr int64_t kMaxDiscardedBytes = int64_t{1} << 20;

long milliseconds(double seconds) {
  return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000);
}

// "Content-Range: bytes 100-199/200" gives 100.
std::optional<int64_t> rangeStart(std::string_view line) {
  constexpr std::string_view kName = "content-range:";
  if (line.size() < kName.size()) return std::nullopt;
  for (size_t i = 0; i < kName.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return std::nullopt;
  }
  const size_t bytes = line.find("bytes", kName.size());
  if (bytes == std::string_view::npos) return std::nullopt;
  size_t pos = bytes + 5;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  int64_t start = 0;
  size_t digits = 0;
  for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos, ++digits) {
    if (start > (INT64_MAX - 9) / 10) return std::nullopt;
    start = start * 10 + (line[pos] - '0');
  }
  if (digits == 0) return std::nullopt;
  return start;
}

HttpError errorOf(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::TimedOut;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpError::CannotConnect;
    default:
      return HttpError::Failed;
  }
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Where a download's bytes go, decided by the status of the answer that carries them.
enum class Sink { Undecided, Append, Replace, Discard };

}  // namespace

// One exchange in flight: its curl handle and what its callbacks fill in.
struct Transfer {
  HttpRequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  LifetimeWatch owner;
  char errorText[CURL_ERROR_SIZE] = {};
  // Why one of our callbacks ended the exchange, when one did.
  HttpError abortedFor = HttpError::None;
  std::string abortDetail;
  bool cancelled = false;

  // A post.
  std::string requestBody;
  std::string replyBody;
  size_t maxReplyBytes = 0;
  HttpClient::ResponseHandler done;

  // A download.
  bool isDownload = false;
  DownloadRequest download;
  std::FILE* file = nullptr;
  Sink sink = Sink::Undecided;
  int64_t offset = 0;   // bytes of the file kept from an earlier attempt
  int64_t written = 0;  // bytes this attempt received
  std::optional<int64_t> answeredRange;
  bool progressed = false;
  HttpClient::ProgressHandler progress;
  HttpClient::DownloadHandler downloadDone;

  ~Transfer() {
    if (file) std::fclose(file);
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
  int64_t limit() const {
    return download.expectedSize >= 0 ? std::min(download.expectedSize, download.maxBytes)
                                      : download.maxBytes;
  }
  int64_t fileBytes() const { return sink == Sink::Discard ? offset : offset + written; }
};

namespace {

// Ends the exchange from inside a curl callback, which returns the result of this.
size_t abort(Transfer& transfer, HttpError error, std::string detail) {
  transfer.abortedFor = error;
  transfer.abortDetail = std::move(detail);
  return 0;
}

size_t collectReply(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (transfer.replyBody.size() + n > transfer.maxReplyBytes) {
    return abort(transfer, HttpError::TooLarge, "the answer is larger than allowed");
  }
  transfer.replyBody.append(data, n);
  return n;
}

size_t readHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  // A new answer (after a redirect) starts with its status line.
  if (line.rfind("HTTP/", 0) == 0) transfer.answeredRange.reset();
  if (auto start = rangeStart(line)) transfer.answeredRange = start;
  return size * count;
}

// Opens the file as the answer's status asks: 206 continues the partial file when the range
// starts where it ends, 200 replaces it, anything else leaves it alone.
bool chooseSink(Transfer& transfer) {
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  const char* mode = nullptr;
  if (status == 206) {
    if (transfer.answeredRange != transfer.offset) {
      // Not the bytes asked for, so the partial file is not trusted either: the next
      // attempt starts afresh.
      std::error_code ec;
      fs::resize_file(transfer.download.file, 0, ec);
      abort(transfer, HttpError::Failed, "the server sent another part of the file");
      return false;
    }
    transfer.sink = Sink::Append;
    mode = "ab";
  } else if (status == 200) {
    transfer.sink = Sink::Replace;
    transfer.offset = 0;
    mode = "wb";
  } else {
    transfer.sink = Sink::Discard;
    return true;
  }
  transfer.file = std::fopen(transfer.download.file.c_str(), mode);
  if (!transfer.file) abort(transfer, HttpError::WriteFailed, "cannot open the file");
  return transfer.file != nullptr;
}

size_t writeDownload(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (transfer.sink == Sink::Undecided && !chooseSink(transfer)) return 0;
  const auto bytes = static_cast<int64_t>(n);
  if (transfer.sink == Sink::Discard) {
    transfer.written += bytes;
    return transfer.written <= kMaxDiscardedBytes ? n : 0;
  }
  if (transfer.offset + transfer.written + bytes > transfer.limit()) {
    return abort(transfer, HttpError::TooLarge, "the file is larger than expected");
  }
  if (std::fwrite(data, 1, n, transfer.file) != n) {
    return abort(transfer, HttpError::WriteFailed, "cannot write the file");
  }
  transfer.written += bytes;
  transfer.progressed = true;
  return n;
}

// Settings every exchange shares: its protocols, redirects, error text and signals.
void setCommonOptions(Transfer& transfer) {
  CURL* easy = transfer.easy;
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  // The posts' cookie jar, shared by their handles; never written to a file.
  CURLSH* cookies = nullptr;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
  // Finished in this poll and being reported; a handler may still cancel one of them.
  std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finishing;
  HttpRequestId nextId = 1;
  bool polling = false;

  Impl() {
    static CurlGlobal global;
    multi = curl_multi_init();
    cookies = curl_share_init();
    curl_share_setopt(cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  }
  ~Impl() {
    for (auto& [id, transfer] : transfers) curl_multi_remove_handle(multi, transfer->easy);
    transfers.clear();
    curl_multi_cleanup(multi);
    curl_share_cleanup(cookies);
  }

  HttpRequestId start(std::unique_ptr<Transfer> transfer) {
    const HttpRequestId id = nextId++;
    transfer->id = id;
    curl_multi_add_handle(multi, transfer->easy);
    transfers.emplace(id, std::move(transfer));
    return id;
  }
  std::unique_ptr<Transfer> detach(HttpRequestId id) {
    auto found = transfers.find(id);
    if (found == transfers.end()) return nullptr;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers.erase(found);
    curl_multi_remove_handle(multi, transfer->easy);
    return transfer;
  }
  void takeFinished();
  void reportProgress();
  static void finish(Transfer& transfer, CURLcode code);
};

void HttpClient::Impl::takeFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    const CURLcode code = message->data.result;
    if (transfer) finishing.emplace_back(detach(transfer->id), code);
  }
}

void HttpClient::Impl::reportProgress() {
  std::vector<HttpRequestId> moved;
  for (auto& [id, transfer] : transfers) {
    if (transfer->progressed) moved.push_back(id);
  }
  for (HttpRequestId id : moved) {
    // A handler may have cancelled a later transfer, so each is looked up again.
    auto found = transfers.find(id);
    if (found == transfers.end()) continue;
    Transfer& transfer = *found->second;
    transfer.progressed = false;
    if (!transfer.owner.alive() || !transfer.progress) continue;
    transfer.progress({transfer.fileBytes(), transfer.download.expectedSize});
  }
}

void HttpClient::Impl::finish(Transfer& transfer, CURLcode code) {
  if (transfer.file) {
    std::fclose(transfer.file);
    transfer.file = nullptr;
  }
  if (transfer.cancelled || !transfer.owner.alive()) return;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  HttpError error = errorOf(code);
  std::string detail = code == CURLE_OK ? "" : transfer.errorText;
  if (detail.empty() && code != CURLE_OK) detail = curl_easy_strerror(code);
  if (transfer.abortedFor != HttpError::None) {
    error = transfer.abortedFor;
    detail = transfer.abortDetail;
  }
  if (!transfer.isDownload) {
    if (transfer.done) {
      transfer.done({static_cast<int>(status), error, std::move(transfer.replyBody), detail});
    }
    return;
  }
  // A whole file of no bytes calls no writer, yet replaces the part that was there.
  if (code == CURLE_OK && status == 200 && transfer.sink == Sink::Undecided) {
    if (std::FILE* empty = std::fopen(transfer.download.file.c_str(), "wb")) std::fclose(empty);
  }
  if (transfer.progressed && transfer.progress) {
    transfer.progress({transfer.fileBytes(), transfer.download.expectedSize});
  }
  std::error_code ec;
  const auto size = fs::file_size(transfer.download.file, ec);
  if (!transfer.owner.alive()) return;
  if (transfer.downloadDone) {
    transfer.downloadDone(
        {static_cast<int>(status), error, ec ? 0 : static_cast<int64_t>(size), detail});
  }
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::send(HttpRequest request, const Lifetime& owner, ResponseHandler done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = curl_easy_init();
  transfer->owner = LifetimeWatch(owner);
  transfer->done = std::move(done);
  transfer->maxReplyBytes = request.maxReplyBytes;
  transfer->requestBody = std::move(request.body);
  CURL* easy = transfer->easy;
  setCommonOptions(*transfer);
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(request.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectReply);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // An empty cookie file turns the cookie engine on without reading or writing any file.
  curl_easy_setopt(easy, CURLOPT_SHARE, impl_->cookies);
  curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer->requestBody.size()));
  }
  // No "Expect: 100-continue": servers that do not answer it would cost a second per post.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  for (const auto& [name, value] : request.headers) {
    std::string line = name;
    line.append(": ").append(value);
    transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  return impl_->start(std::move(transfer));
}

HttpRequestId HttpClient::download(DownloadRequest request, const Lifetime& owner,
                                   ProgressHandler progress, DownloadHandler done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = curl_easy_init();
  transfer->owner = LifetimeWatch(owner);
  transfer->isDownload = true;
  transfer->progress = std::move(progress);
  transfer->downloadDone = std::move(done);
  transfer->download = std::move(request);
  const DownloadRequest& d = transfer->download;
  std::error_code ec;
  if (d.file.has_parent_path()) fs::create_directories(d.file.parent_path(), ec);
  const auto existing = fs::file_size(d.file, ec);
  // A partial file is continued; one larger than the whole is fetched anew.
  if (d.resume && !ec && existing > 0 && static_cast<int64_t>(existing) <= transfer->limit()) {
    transfer->offset = static_cast<int64_t>(existing);
  }
  CURL* easy = transfer->easy;
  setCommonOptions(*transfer);
  curl_easy_setopt(easy, CURLOPT_URL, d.url.c_str());
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(d.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, milliseconds(d.stallSeconds) / 1000));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeDownload);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // The range is asked for by hand, so that the answer's status decides what happens to the
  // partial file (curl's own resuming refuses a server that sends the whole file instead).
  const std::string range = std::to_string(transfer->offset) + "-";
  if (transfer->offset > 0) curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
  return impl_->start(std::move(transfer));
}

void HttpClient::cancel(HttpRequestId id) {
  impl_->detach(id);
  for (auto& [transfer, code] : impl_->finishing) {
    if (transfer->id == id) transfer->cancelled = true;
  }
}

void HttpClient::forgetCookies() {
  CURL* easy = curl_easy_init();
  if (!easy) return;
  curl_easy_setopt(easy, CURLOPT_SHARE, impl_->cookies);
  curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
  curl_easy_cleanup(easy);
}

size_t HttpClient::active() const {
  return impl_->transfers.size();
}

void HttpClient::poll() {
  if (impl_->polling) return;  // a handler that polls again would deliver twice
  impl_->polling = true;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  impl_->takeFinished();
  impl_->reportProgress();
  // By index: a handler may start new exchanges, which never land in this list.
  for (size_t i = 0; i < impl_->finishing.size(); ++i) {
    Impl::finish(*impl_->finishing[i].first, impl_->finishing[i].second);
  }
  impl_->finishing.clear();
  impl_->polling = false;
}

}  // namespace hm
