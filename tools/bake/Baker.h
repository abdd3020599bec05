#pragma once
// Runs the stages: finds each stage's inputs, skips those whose input, dependencies, shared
// files and stage version hash as they did when their outputs were last written, bakes the
// rest in parallel, and removes outputs whose sources are gone. What was baked is kept in a
// manifest in the baked folder, with the size, time and content hash of every file read, so
// a build in which nothing changed reads no file twice and writes nothing.
#include <string>
#include <vector>

#include "tools/bake/Stage.h"

namespace hm::bake {

struct BakeReport {
  int baked = 0;
  int upToDate = 0;
  int removed = 0;
  std::vector<std::string> errors;  // "input: what is wrong"
  bool ok() const { return errors.empty(); }
};

class Baker {
 public:
  Baker(BakeContext context, std::vector<Stage> stages);

  void setJobs(int jobs) { jobs_ = jobs; }
  void setVerbose(bool verbose) { verbose_ = verbose; }
  // Only the stages of these names; all when empty.
  void setOnly(std::vector<std::string> names) { only_ = std::move(names); }

  BakeReport run();

  static std::filesystem::path manifestPath(const std::filesystem::path& out) {
    return out / ".bake" / "manifest.json";
  }

 private:
  BakeContext context_;
  std::vector<Stage> stages_;
  std::vector<std::string> only_;
  int jobs_ = 1;
  bool verbose_ = false;
};

}  // namespace hm::bake
