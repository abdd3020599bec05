#include "realm/PatientHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace hm::realm {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A connection's socket, read against the deadline of the request under way. Reads are
// buffered, as the request parser asks for one byte at a time; what a read brings beyond one
// request stays for the next.
class DeadlineStream final : public httplib::Stream {
 public:
  // `listening` is the server's socket, which turns invalid when the server stops: a wait for
  // a request ends then, rather than at its deadline.
  DeadlineStream(int socket, const HttpServerLimits& limits, const std::atomic<int>& listening)
      : socket_(socket), limits_(limits), listening_(listening) {}

  void startRequest() {
    deadline_ = SteadyClock::now() + limits_.wholeRequest;
    late_ = false;
    read_ = 0;
  }
  // True once a read of this request waited past its deadline or its size.
  bool late() const { return late_; }

  bool is_readable() const override {
    if (begin_ < end_) return true;
    while (listening_ != INVALID_SOCKET) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - SteadyClock::now());
      if (left.count() <= 0) break;
      if (wait(POLLIN, std::min(left, kStopCheck))) return true;
    }
    late_ = true;
    return false;
  }
  bool is_writable() const override { return wait(POLLOUT, limits_.writeStall); }

  ssize_t read(char* ptr, size_t size) override {
    if (begin_ == end_) {
      if (!is_readable()) return -1;
      ssize_t got = -1;
      do {
        got = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) return got;
      begin_ = 0;
      end_ = static_cast<size_t>(got);
    }
    const size_t n = std::min(size, end_ - begin_);
    if (read_ + n > limits_.requestBytes) {
      late_ = true;  // a request that would not end: its connection goes too
      return -1;
    }
    std::copy_n(buffer_.data() + begin_, n, ptr);
    begin_ += n;
    read_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent = -1;
    do {
      sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    address(::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    address(::getsockname, ip, port);
  }
  int socket() const override { return socket_; }

 private:
  bool wait(short event, std::chrono::milliseconds timeout) const {
    pollfd fd{socket_, event, 0};
    const int ms = static_cast<int>(std::clamp<int64_t>(timeout.count(), 0, 60000));
    int ready = -1;
    do {
      ready = ::poll(&fd, 1, ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (fd.revents & (event | POLLHUP | POLLERR)) != 0;
  }

  template <typename Query>
  void address(Query query, std::string& ip, int& port) const {
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    ip.clear();
    port = 0;
    if (query(socket_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) return;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (storage.ss_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(&storage);
      ::inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size());
      port = ntohs(in->sin_port);
    } else if (storage.ss_family == AF_INET6) {
      const auto* in = reinterpret_cast<const sockaddr_in6*>(&storage);
      ::inet_ntop(AF_INET6, &in->sin6_addr, text.data(), text.size());
      port = ntohs(in->sin6_port);
    }
    ip = text.data();
  }

  // How often a wait for a request looks whether the server is stopping.
  static constexpr std::chrono::milliseconds kStopCheck{100};

  int socket_;
  const HttpServerLimits& limits_;
  const std::atomic<int>& listening_;
  SteadyClock::time_point deadline_;
  mutable bool late_ = false;
  std::array<char, 4096> buffer_{};
  size_t begin_ = 0;
  size_t end_ = 0;
  size_t read_ = 0;  // bytes of the request under way
};

// A thread for each connection, up to a bound; beyond it, connections wait for a thread.
class ConnectionThreads final : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(size_t most) : most_(std::max<size_t>(1, most)) {}
  ~ConnectionThreads() override { shutdown(); }

  void enqueue(std::function<void()> work) override {
    std::lock_guard lock(mutex_);
    reap();
    if (workers_.size() >= most_) {
      waiting_.push_back(std::move(work));
      return;
    }
    Worker& worker = workers_.emplace_back();
    worker.thread = std::thread(
        [this, &worker, work = std::move(work)]() mutable { run(worker, std::move(work)); });
  }

  void shutdown() override {
    std::list<Worker> all;
    {
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return waiting_.empty(); });
      all.swap(workers_);
    }
    for (Worker& worker : all) {
      if (worker.thread.joinable()) worker.thread.join();
    }
  }

 private:
  struct Worker {
    std::thread thread;
    bool done = false;
  };

  void run(Worker& worker, std::function<void()> work) {
    while (work) {
      work();
      std::lock_guard lock(mutex_);
      work = nullptr;
      if (!waiting_.empty()) {
        work = std::move(waiting_.front());
        waiting_.pop_front();
      } else {
        worker.done = true;
      }
      idle_.notify_all();
    }
  }

  // Joins the threads whose connections have ended. Called with the lock held.
  void reap() {
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (!it->done) {
        ++it;
        continue;
      }
      it->thread.join();
      it = workers_.erase(it);
    }
  }

  const size_t most_;
  std::mutex mutex_;
  std::condition_variable idle_;
  std::list<Worker> workers_;
  std::deque<std::function<void()>> waiting_;
};

// Connections that may wait to be accepted; beyond, a new one is refused and its client tries
// again only a second later.
constexpr int kBacklog = 512;

class PatientHttpServer final : public httplib::Server {
 public:
  explicit PatientHttpServer(const HttpServerLimits& limits) : limits_(limits) {
    new_task_queue = [this] { return new ConnectionThreads(limits_.connections); };
  }
  // A listening socket takes a new backlog when it is told to listen again.
  void widenBacklog() { ::listen(svr_sock_, kBacklog); }

 private:
  bool process_and_close_socket(int socket) override {
    DeadlineStream stream(socket, limits_, svr_sock_);
    bool served = false;
    for (size_t count = 0; count < limits_.requestsPerConnection; ++count) {
      if (svr_sock_ == INVALID_SOCKET) break;
      stream.startRequest();
      bool closed = false;
      const bool last = count + 1 == limits_.requestsPerConnection;
      served = process_request(stream, last, closed, nullptr);
      // A request that did not arrive in time was answered 400 at most; its connection goes.
      if (!served || closed || stream.late()) break;
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return served;
  }

  HttpServerLimits limits_;
};

}  // namespace

std::unique_ptr<httplib::Server> makePatientHttpServer(const HttpServerLimits& limits) {
  return std::make_unique<PatientHttpServer>(limits);
}

int bindPatientHttpServer(httplib::Server& server, const char* host, int port) {
  int bound = port;
  if (port == 0) {
    bound = server.bind_to_any_port(host);
  } else if (!server.bind_to_port(host, port)) {
    bound = 0;
  }
  if (bound > 0) static_cast<PatientHttpServer&>(server).widenBacklog();
  return std::max(bound, 0);
}

}  // namespace hm::realm
