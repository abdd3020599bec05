#include "Bench.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

namespace hm::bench {

std::vector<Group>& registry() {
  static std::vector<Group> all;
  return all;
}

Registration::Registration(const char* name, std::function<void(Report&)> run,
                           Isolation isolation) {
  registry().push_back({name, std::move(run), isolation});
}

double statusMiB(const std::string& field, const std::string& process) {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
    }
  }
  return -1;
}

void Report::figure(const std::string& name, double value, const std::string& unit) {
  std::printf("%s %.3f %s\n", name.c_str(), value, unit.c_str());
  std::fflush(stdout);
}

namespace {

constexpr std::string_view kAlone = "--alone";

// Runs the group in a fresh copy of this program, which prints its figures to the same output;
// false when that copy could not start or did not end well.
bool runInOwnProcess(const Group& group) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    std::string program = "hearthmarch-bench";
    std::string flag(kAlone);
    std::string name = group.name;
    char* const argv[] = {program.data(), flag.data(), name.data(), nullptr};
    ::execv("/proc/self/exe", argv);
    std::perror("hearthmarch-bench: re-executing itself");
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

}  // namespace hm::bench

// ./run bench [FILTER]: runs every group whose name contains FILTER, those that measure their
// own memory each in a process of its own. `--alone NAME` runs the one group NAME here.
int main(int argc, char** argv) {
  using hm::bench::Isolation;
  hm::bench::Report report;
  const bool alone = argc > 2 && std::string_view(argv[1]) == hm::bench::kAlone;
  const char* filter = alone ? argv[2] : (argc > 1 ? argv[1] : nullptr);
  int failed = 0;
  for (const hm::bench::Group& group : hm::bench::registry()) {
    if (alone ? group.name != filter
              : filter != nullptr && std::strstr(group.name.c_str(), filter) == nullptr) {
      continue;
    }
    if (alone || group.isolation == Isolation::SameProcess) {
      group.run(report);
    } else if (!hm::bench::runInOwnProcess(group)) {
      std::fprintf(stderr, "hearthmarch-bench: %s did not finish\n", group.name.c_str());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
