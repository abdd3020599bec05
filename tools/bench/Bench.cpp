#include "Bench.h"

#include <cstdio>
#include <cstring>

namespace hm::bench {

std::vector<std::pair<std::string, std::function<void(Report&)>>>& registry() {
  static std::vector<std::pair<std::string, std::function<void(Report&)>>> all;
  return all;
}

Registration::Registration(const char* name, std::function<void(Report&)> run) {
  registry().emplace_back(name, std::move(run));
}

void Report::figure(const std::string& name, double value, const std::string& unit) {
  std::printf("%s %.3f %s\n", name.c_str(), value, unit.c_str());
  std::fflush(stdout);
}

}  // namespace hm::bench

// ./run bench [FILTER]: runs every figure whose name contains FILTER.
int main(int argc, char** argv) {
  hm::bench::Report report;
  for (auto& [name, run] : hm::bench::registry()) {
    if (argc > 1 && std::strstr(name.c_str(), argv[1]) == nullptr) continue;
    run(report);
  }
  return 0;
}
