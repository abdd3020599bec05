// Start-up of the real game binary against the real local realm, each in a fresh folder: the
// time from exec to the first drawn frame, and the resident memory once the sign-in screen
// is up, with software rendering, and the share of a core it takes while that screen stands
// still. The game says when it got there on its log; nothing else of it is touched.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Bench.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr double kSettleSeconds = 1.0;  // the sign-in screen drawn and idle before measuring
constexpr double kStillSeconds = 5.0;   // how long the still screen's processor time is taken

// A child process whose stdout and stderr come back through one pipe.
class Child {
 public:
  Child(const std::string& program, const std::vector<std::string>& args,
        const std::vector<std::string>& extraEnvironment) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env(extraEnvironment);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the first of a name wins
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    started_ = Clock::now();
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }

  // Reads output until a line holds `text`; the moment it arrived, or nothing on time-out.
  std::optional<Clock::time_point> waitFor(const std::string& text, double seconds,
                                           std::string* line = nullptr) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      for (size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
        const std::string next = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (next.find(text) != std::string::npos) {
          if (line) *line = next;
          return Clock::now();
        }
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd fd{out_, POLLIN, 0};
      if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char chunk[4096];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // Processor time (user and system) spent so far, in seconds.
  double cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks: count fields after its end.
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14 || i == 15) ticks += std::strtod(field.c_str(), nullptr);  // utime, stime
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }

  // Resident memory in MiB, from the kernel's account of the process.
  double residentMiB() const { return hm::bench::statusMiB("VmRSS", std::to_string(pid_)); }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  Clock::time_point started_;
};

struct Startup {
  double firstFrameMs = -1;
  double signInMiB = -1;
  double stillCorePercent = -1;
};

std::optional<Startup> startOnce(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder / "config/hearthmarch");
  Child realm(HM_REALM_BINARY, {"--port", "0", "--db", (folder / "realm.sqlite").string()}, {});
  std::string address;
  if (!realm.waitFor("realm at http://", 10, &address)) return std::nullopt;
  const size_t from = address.find("http://") + 7;
  const std::string host = address.substr(from, address.find('/', from) - from);
  std::ofstream(folder / "config/hearthmarch/settings.json")
      << R"({"serverHost": ")" << host << "\"}\n";

  std::vector<std::string> environment = {
      "XDG_CONFIG_HOME=" + (folder / "config").string(),
      "XDG_DATA_HOME=" + (folder / "data").string(), "SDL_RENDER_DRIVER=software",
      "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"};
  if (!std::getenv("DISPLAY")) environment.emplace_back("SDL_VIDEODRIVER=offscreen");
  Child game(HM_GAME_BINARY, {}, environment);
  Startup figures;
  if (auto drawn = game.waitFor("first frame drawn", 10)) {
    figures.firstFrameMs =
        std::chrono::duration<double, std::milli>(*drawn - game.started()).count();
  }
  if (game.waitFor("the account panel is open", 20)) {
    const auto settled = Clock::now() + std::chrono::duration<double>(kSettleSeconds);
    while (Clock::now() < settled) game.waitFor("\x01", kSettleSeconds);  // drains the log
    figures.signInMiB = game.residentMiB();
    const double before = game.cpuSeconds();
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration<double>(kStillSeconds);
    while (Clock::now() < until) game.waitFor("\x01", kStillSeconds);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double after = game.cpuSeconds();
    if (before >= 0 && after >= 0) figures.stillCorePercent = (after - before) * 100 / wall;
  }
  return figures;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

HM_BENCH(startup) {
  const fs::path folder = fs::temp_directory_path() / ("hm-startup-" + std::to_string(::getpid()));
  std::vector<double> frames, memory, still;
  for (int run = 0; run < kRuns; ++run) {
    const auto figures = startOnce(folder);
    if (!figures) continue;
    if (figures->firstFrameMs >= 0) frames.push_back(figures->firstFrameMs);
    if (figures->signInMiB >= 0) memory.push_back(figures->signInMiB);
    if (figures->stillCorePercent >= 0) still.push_back(figures->stillCorePercent);
  }
  fs::remove_all(folder);
  report.figure("startup_first_frame", median(frames), "ms");
  report.figure("startup_signin_resident", median(memory), "MiB");
  report.figure("still_screen_cpu", median(still), "%core");
}
