#pragma once
// The bench: each figure is a function registered with HM_BENCH that reports one or more
// "name value unit" lines. Figures are measured on the release build only.
//
// A group whose figures are the memory of this process registers with HM_BENCH_ALONE: the
// bench runs it in a fresh process of its own, so that what the groups before it built up
// (caches, fonts, the allocator's free pages) is no part of its peak or its level.
#include <functional>
#include <string>
#include <vector>

namespace hm::bench {

class Report {
 public:
  void figure(const std::string& name, double value, const std::string& unit);
};

enum class Isolation { SameProcess, OwnProcess };

struct Group {
  std::string name;
  std::function<void(Report&)> run;
  Isolation isolation = Isolation::SameProcess;
};

struct Registration {
  Registration(const char* name, std::function<void(Report&)> run,
               Isolation isolation = Isolation::SameProcess);
};

std::vector<Group>& registry();

// A field of the kernel's account of a process, in MiB ("VmRSS", "VmHWM"); -1 when the
// account has no such field. `process` is a process id, or "self".
double statusMiB(const std::string& field, const std::string& process = "self");

}  // namespace hm::bench

#define HM_BENCH_REGISTER(name, isolation)                                                 \
  static void name(::hm::bench::Report& report);                                           \
  static const ::hm::bench::Registration name##_registration{#name, &(name), (isolation)}; \
  static void name(::hm::bench::Report& report)

#define HM_BENCH(name) HM_BENCH_REGISTER(name, ::hm::bench::Isolation::SameProcess)
#define HM_BENCH_ALONE(name) HM_BENCH_REGISTER(name, ::hm::bench::Isolation::OwnProcess)
