#pragma once
// The bench: each figure is a function registered with HM_BENCH that reports one or more
// "name value unit" lines. Figures are measured on the release build only.
#include <functional>
#include <string>
#include <vector>

namespace hm::bench {

class Report {
 public:
  void figure(const std::string& name, double value, const std::string& unit);
};

struct Registration {
  Registration(const char* name, std::function<void(Report&)> run);
};

std::vector<std::pair<std::string, std::function<void(Report&)>>>& registry();

}  // namespace hm::bench

#define HM_BENCH(name)                                                        \
  static void name(::hm::bench::Report& report);                              \
  static const ::hm::bench::Registration name##_registration{#name, &(name)}; \
  static void name(::hm::bench::Report& report)
