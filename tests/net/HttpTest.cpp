/*
 * Runs the HTTP client, and the remoting transport on top of it, against small servers started by
 * the tests themselves. A test starts a transfer, polls the client until the completion handler
 * has stored a result, and compares that result with what the server was set to send. One fixture
 * covers remoting calls: answers, session cookies, kinds of failure and abandoned handlers. The
 * other covers downloads, where the file left on disk by one fetch decides how the next one goes
 * on. Routes are registered before the server starts, and they run alongside the polling test
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "base/SearchPaths.h"
#include "net/AmfHttpTransport.h"
#include "net/AmfPacket.h"
#include "net/HttpClient.h"
#include "net/support/CannedServer.h"
#include "net/support/LoopbackServer.h"
#include "net/support/NetTestSupport.h"
#include "platform/support/TempFolder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Polls as the frame loop would, until `done` or a few seconds pass.
template <class Done>
bool pollUntil(HttpClient& http, Done done, double seconds = 5) {
  // The default of five seconds is longer than the three that call() gives a request, so a stuck
  // request reports its own timeout before this loop gives up. The steady clock keeps the wait
  // independent of changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the first poll, so one that already holds returns true without
  // touching the client.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Makes repeatable content in which misplaced pieces show up: bytes 0, 1 and 2 are 0x00, 0xDD and
// 0xBB. The pattern repeats after 2048 bytes, so a piece shifted by a multiple of that would go
// unnoticed; the part sizes used below, 1000 and 5000, are not multiples.
std::string patchBytes(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7919) >> 3);
  return data;
}

void reply(httplib::Response& response, const AmfPacket& packet) {
  response.set_content(encodeAmfPacket(packet), "application/x-amf");
}

class Gateway : public ::testing::Test {
 protected:
  Gateway() {
    auto& routes = server_.routes();
    // Echoes the call: its target, content type and argument.
    routes.Post("/amfphp/gateway.php", [](const httplib::Request& req, httplib::Response& res) {
      Result<AmfPacket> call = decodeAmfPacket(req.body);
      // Checked before messages[0] is read. A call that does not decode, or that is empty, comes
      // back to the test as status 400 instead of an echo.
      if (!call.ok() || call->messages.empty()) {
        res.status = 400;
        return;
      }
      const AmfMessage& message = call->messages[0];
      const Value retval{{"target", message.target},
                         {"type", req.get_header_value("Content-Type")},
                         {"cookie", req.get_header_value("Cookie")},
                         {"echo", firstArgument(message)}};
      // Addressed to the response URI the caller sent, because an answer under another URI is not
      // accepted, as "/other" shows.
      reply(res, AmfPacket::reply(message.response, Value{{"message", Value{{"retval", retval}}}},
                                  ReplyKind::Result));
    });
    // Only "hm_session=abc123" is expected back in later requests; Path and HttpOnly are
    // instructions to the client and are not part of the Cookie header.
    routes.Post("/sign-in", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", "hm_session=abc123; Path=/; HttpOnly");
      reply(res, AmfPacket::reply("/1", Value{{"message", Value::record()}}, ReplyKind::Result));
    });
    routes.Post("/broken",
                [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // Status 200 with a body that is not a packet: the HTTP exchange succeeds and only decoding
    // can fail.
    routes.Post("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>not remoting</html>", "text/html");
    });
    routes.Post("/fault", [](const httplib::Request&, httplib::Response& res) {
      reply(res, AmfPacket::reply("/1", Value{{"code", "Server.Error"}}, ReplyKind::Status));
    });
    // A well-formed packet, but for response URI "/9", which the call did not use. It has to be
    // told apart from a real answer.
    routes.Post("/other", [](const httplib::Request&, httplib::Response& res) {
      reply(res, AmfPacket::reply("/9", Value{{"message", 1}}, ReplyKind::Result));
    });
    // Sleeps three times as long as the 0.2 seconds its caller allows. The text is not a packet
    // either, so a client that waited for it would report Undecodable and not TimedOut.
    routes.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      res.set_content("late", "text/plain");
    });
    server_.start();
  }

  // Turns the asynchronous send into a blocking call. The handler copies its result into a local
  // optional, and polling goes on until that is filled; if nothing arrives in time, the
  // expectation fails and a default CallResult is returned.
  CallResult call(const std::string& path, Value body, double timeout = 3,
                  DecodeLimits limits = {}) {
    // A new transport for each call, over the one http_ of the fixture. What lasts from call to
    // call, such as the session cookie, therefore does not depend on a transport staying alive.
    AmfHttpTransport transport(http_, limits);
    std::optional<CallResult> result;
    transport.send({server_.url(path), "loginService1.account.login", std::move(body), timeout},
                   owner_, [&result](const CallResult& r) { result = r; });
    EXPECT_TRUE(pollUntil(http_, [&result] { return result.has_value(); }));
    return result.value_or(CallResult{});
  }

  // Members are destroyed in reverse order: the owner of the handlers goes first, then the client,
  // and the server last, so the client never outlives the server it talks to.
  test::LoopbackServer server_;
  HttpClient http_;
  Lifetime owner_;
};

TEST_F(Gateway, PostsACallAndDecodesItsAnswer) {
  const Value body{{"name", "勇者"}, {"locale", "zh_CN"}, {"guid", 7}};
  const CallResult result = call("/amfphp/gateway.php", body);
  ASSERT_EQ(result.outcome, CallOutcome::Answered) << result.detail;
  EXPECT_EQ(result.status, 200);
  const Value& retval = result.reply["message"]["retval"];
  EXPECT_EQ(retval["target"].text(), "loginService1.account.login");
  // The body is a binary packet, yet the request has to announce it as XML text; this pins the
  // exact header value.
  EXPECT_EQ(retval["type"].text(), "text/xml; charset=utf-8");
  EXPECT_EQ(retval["echo"], body);
}

TEST_F(Gateway, KeepsTheSessionCookieOfASignInUntilToldToForgetIt) {
  const auto cookie = [this] {
    return call("/amfphp/gateway.php", Value{{"x", 1}}).reply["message"]["retval"]["cookie"].text();
  };
  EXPECT_EQ(cookie(), "");
  ASSERT_EQ(call("/sign-in", Value{{"x", 1}}).outcome, CallOutcome::Answered);
  EXPECT_EQ(cookie(), "hm_session=abc123");
  EXPECT_EQ(cookie(), "hm_session=abc123") << "every later call carries it";
  // Done through a temporary transport, which still has to clear the cookie for the transports
  // created after it.
  AmfHttpTransport(http_).forgetSession();
  EXPECT_EQ(cookie(), "");
}

TEST_F(Gateway, TellsEachKindOfFailureApart) {
  struct Case {
    const char* path;
    CallOutcome outcome;
    int status;
    double timeout;
  };
  // An outcome alone is not enough, so the status is checked too: an answer that arrived but could
  // not be used keeps its 200, while a timeout has no response and reports 0. "/missing" has no
  // route, which gives the 404.
  const std::vector<Case> cases = {
      {"/broken", CallOutcome::HttpStatus, 500, 3},   {"/missing", CallOutcome::HttpStatus, 404, 3},
      {"/garbage", CallOutcome::Undecodable, 200, 3}, {"/other", CallOutcome::Undecodable, 200, 3},
      {"/fault", CallOutcome::Fault, 200, 3},         {"/slow", CallOutcome::TimedOut, 0, 0.2},
  };
  for (const Case& c : cases) {
    const CallResult result = call(c.path, Value{{"x", 1}}, c.timeout);
    EXPECT_EQ(result.outcome, c.outcome) << c.path << ": " << result.detail;
    EXPECT_EQ(result.status, c.status) << c.path;
  }
  // A fault still hands over the decoded body, so the caller can read the server's error code.
  EXPECT_EQ(call("/fault", Value()).reply["code"].text(), "Server.Error");
  // An answer larger than the decoder's limit is not read.
  EXPECT_EQ(call("/amfphp/gateway.php", Value(std::string(5000, 'x')), 3, {.maxInputBytes = 1000})
                .outcome,
            CallOutcome::Undecodable);
  // Has to come after the other calls, since they need the server running.
  server_.stop();
  EXPECT_EQ(call("/amfphp/gateway.php", Value()).outcome, CallOutcome::Unreachable);
}

TEST_F(Gateway, HandlersDieWithTheirOwnerOrTheirCall) {
  AmfHttpTransport transport(http_);
  int calls = 0;
  // Held by pointer so that its lifetime can end in the middle of the test, while its call is
  // still outstanding.
  auto owner = std::make_unique<Lifetime>();
  transport.send({server_.url("/amfphp/gateway.php"), "a.b", Value()}, *owner,
                 [&calls](const CallResult&) { ++calls; });
  const CallId cancelled = transport.send({server_.url("/amfphp/gateway.php"), "a.b", Value()},
                                          owner_, [&calls](const CallResult&) { ++calls; });
  bool last = false;
  transport.send({server_.url("/amfphp/gateway.php"), "a.b", Value()}, owner_,
                 [&last](const CallResult&) { last = true; });
  // Both calls are given up before the first poll, so neither handler has had a chance to run
  // through pollUntil().
  owner.reset();
  transport.cancel(cancelled);
  // Waiting for the third answer shows that the client still delivers. Waiting for active() to
  // reach 0 as well means no abandoned call is left that could raise the count after the check.
  EXPECT_TRUE(pollUntil(http_, [this, &last] { return last && http_.active() == 0; }));
  EXPECT_EQ(calls, 0);
}

// Serves a patch archive with ranges, the way the realm does; the first request of "/cut"
// breaks off halfway, as a lost connection would.
class Downloads : public ::testing::Test {
 protected:
  Downloads() : data_(patchBytes(300000)) {
    auto& routes = server_.routes();
    routes.Get("/static/m64/patch.zip", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(data_, "application/zip");
    });
    routes.Get("/cut/patch.zip", [this](const httplib::Request& req, httplib::Response& res) {
      // The counter is raised on each request, but only the first one sees 0 and goes on to the
      // broken transfer. Later requests get the full content, from which httplib serves the range
      // asked for.
      if (cuts_++ > 0) {
        res.set_content(data_, "application/zip");
        return;
      }
      (void)req;
      // The full 300000 bytes are announced, but the first round sends 150000 and the next, at
      // offset 150000, returns false. That ends the connection with half the body missing.
      res.set_content_provider(data_.size(), "application/zip",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= data_.size() / 2) return false;
                                 sink.write(data_.data() + offset, data_.size() / 2);
                                 return true;
                               });
    });
    server_.start();
  }

  DownloadResult fetch(const std::string& path, int64_t expectedSize = -1) {
    return fetchUrl(server_.url(path), expectedSize);
  }
  // Fetches into file_ and waits for the result. The file is not cleared first, so whatever an
  // earlier fetch or writePart() left there is the part to resume. An expectedSize of -1 is the
  // default for callers that promise no size.
  DownloadResult fetchUrl(const std::string& url, int64_t expectedSize = -1) {
    std::optional<DownloadResult> result;
    DownloadRequest request{url, file_};
    request.expectedSize = expectedSize;
    // Progress is collected per fetch, so that the checks on its order and its first value do not
    // see numbers from an earlier one.
    progress_.clear();
    http_.download(
        request, owner_, [this](const DownloadProgress& p) { progress_.push_back(p.fileBytes); },
        [&result](const DownloadResult& r) { result = r; });
    EXPECT_TRUE(pollUntil(http_, [&result] { return result.has_value(); }));
    return result.value_or(DownloadResult{});
  }
  std::string fileContent() const { return readFile(file_).value_or("<missing>"); }
  // Leaves the first bytes of the content on disk, as a download that broke off would. It returns
  // void because ASSERT_TRUE leaves the function with a bare return.
  void writePart(size_t bytes) {
    ASSERT_TRUE(writeFileAtomically(file_, std::string_view(data_).substr(0, bytes)));
  }

  // The route handlers read data_ and cuts_ from the server's threads, so both are declared before
  // server_ and outlive it; cuts_ is atomic for the same reason. file_ is built from folder_ and
  // has to follow it.
  std::string data_;
  std::atomic<int> cuts_ = 0;
  test::LoopbackServer server_;
  test::TempFolder folder_{"downloads"};
  fs::path file_ = folder_.path() / "caches" / "patch.zip";
  HttpClient http_;
  Lifetime owner_;
  std::vector<int64_t> progress_;
};

TEST_F(Downloads, FetchesAWholeFileWithProgress) {
  const DownloadResult result = fetch("/static/m64/patch.zip");
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.error, HttpError::None) << result.detail;
  EXPECT_EQ(result.fileBytes, static_cast<int64_t>(data_.size()));
  // Compared inside EXPECT_TRUE so that a mismatch does not print 300000 bytes of binary data.
  EXPECT_TRUE(fileContent() == data_);
  ASSERT_FALSE(progress_.empty());
  EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
  EXPECT_EQ(progress_.back(), static_cast<int64_t>(data_.size()));
}

TEST_F(Downloads, ResumesAPartialFileAndKnowsAWholeOne) {
  writePart(1000);
  DownloadResult result = fetch("/static/m64/patch.zip", static_cast<int64_t>(data_.size()));
  EXPECT_EQ(result.status, 206) << result.detail;
  EXPECT_TRUE(fileContent() == data_);
  ASSERT_FALSE(progress_.empty());
  EXPECT_GT(progress_.front(), 1000);  // counts the part that was already there

  // The file is now complete, so a range from byte 300000 starts past the last byte, 299999, and
  // the server answers 416. With the size as promised this counts as success, and the file stays
  // untouched.
  result = fetch("/static/m64/patch.zip", static_cast<int64_t>(data_.size()));
  EXPECT_EQ(result.status, 416);
  EXPECT_EQ(result.error, HttpError::None);
  EXPECT_TRUE(fileContent() == data_);
}

TEST_F(Downloads, AnInterruptedDownloadContinuesWhereItStopped) {
  DownloadResult result = fetch("/cut/patch.zip");
  EXPECT_NE(result.error, HttpError::None);
  const std::string part = fileContent();
  ASSERT_GT(part.size(), 0u);
  // Only bounds are checked, because how much of the 150000 bytes sent reaches the disk before the
  // break is not fixed. What did arrive must be an exact prefix, or resuming would build on wrong
  // data.
  ASSERT_LT(part.size(), data_.size());
  EXPECT_TRUE(part == data_.substr(0, part.size()));

  result = fetch("/cut/patch.zip");
  EXPECT_EQ(result.status, 206) << result.detail;
  EXPECT_TRUE(fileContent() == data_);
}

TEST_F(Downloads, RefusesWhatWouldCorruptOrOverfillTheFile) {
  // A server that ignores the range sends the whole file, which replaces the part.
  writePart(5000);
  const std::string length = "Content-Length: " + std::to_string(data_.size()) + "\r\n";
  // The temporary server lives until the end of the full expression, so it is still there while
  // fetchUrl() polls.
  DownloadResult result = fetchUrl(
      test::CannedServer("HTTP/1.1 200 OK\r\n" + length + "Connection: close\r\n\r\n" + data_)
          .url("/patch.zip"));
  EXPECT_EQ(result.status, 200) << result.detail;
  EXPECT_TRUE(fileContent() == data_);

  // A whole file of no bytes replaces the part too.
  writePart(5000);
  // No body byte arrives here, so the old part has to be emptied even though there is nothing to
  // write.
  result = fetchUrl(
      test::CannedServer("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
          .url("/patch.zip"));
  EXPECT_EQ(result.status, 200) << result.detail;
  EXPECT_TRUE(fileContent().empty());

  // Another part than the one asked for: refused, and the part is dropped for a fresh start.
  writePart(5000);
  // The part holds 5000 bytes, so the range has to start there. This answer covers bytes 0 to 9,
  // and appending them would put the start of the file at offset 5000.
  result = fetchUrl(test::CannedServer("HTTP/1.1 206 Partial Content\r\n"
                                       "Content-Range: bytes 0-9/300000\r\n"
                                       "Content-Length: 10\r\nConnection: close\r\n\r\n" +
                                       data_.substr(0, 10))
                        .url("/patch.zip"));
  EXPECT_EQ(result.error, HttpError::Failed);
  EXPECT_TRUE(fileContent().empty());

  // More bytes than the patch list promised: stopped at the promise.
  fs::remove(file_);
  // Starts with no part on disk, so the 300000 bytes on offer against the 1000 promised are the
  // only cause of the error.
  result = fetch("/static/m64/patch.zip", 1000);
  EXPECT_EQ(result.error, HttpError::TooLarge);
  EXPECT_LE(fs::file_size(file_), 1000u);

  // A missing file leaves the part alone.
  writePart(5000);
  // The 404 response must not be written into the file, or a later resume would continue from the
  // wrong content.
  result = fetch("/static/m64/absent.zip");
  EXPECT_EQ(result.status, 404);
  EXPECT_TRUE(fileContent() == data_.substr(0, 5000));

  // Only web addresses are fetched.
  result = fetch("/static/m64/patch.zip");
  std::optional<DownloadResult> local;
  // Calls the client directly because fetchUrl() writes to file_ and this needs a target of its
  // own.
  http_.download({"file:///etc/hostname", folder_.path() / "stolen"}, owner_, nullptr,
                 [&local](const DownloadResult& r) { local = r; });
  ASSERT_TRUE(pollUntil(http_, [&local] { return local.has_value(); }));
  EXPECT_NE(local->error, HttpError::None);
  // The target may exist after the refusal, but it must not hold a single byte.
  EXPECT_FALSE(fs::exists(folder_.path() / "stolen") && fs::file_size(folder_.path() / "stolen"));
}

}  // namespace
}  // namespace hm
