// hearthmarch-bake: turns the project's sources (SVG art, scores, zh_CN texts) into the
// files the game reads, in build/<preset>/baked. It runs as a step of every build and
// bakes only what changed since the last run.
//
//   hearthmarch-bake --source DIR --out DIR [--jobs N] [--only STAGE,...] [--verbose]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "base/Strings.h"
#include "tools/bake/Baker.h"
#include "tools/bake/Palette.h"
#include "tools/bake/Stage.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: hearthmarch-bake --source DIR --out DIR [--jobs N] [--only STAGE,...] "
               "[--verbose]\n");
  return 2;
}

int bake(int argc, char** argv) {
  using namespace hm::bake;
  BakeContext context;
  int jobs = 0;
  bool verbose = false;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--source" && hasValue) {
      context.source = argv[++i];
    } else if (arg == "--out" && hasValue) {
      context.out = argv[++i];
    } else if (arg == "--jobs" && hasValue) {
      jobs = static_cast<int>(hm::toInteger(argv[++i], 0));
    } else if (arg == "--only" && hasValue) {
      only = hm::split(argv[++i], ',');
    } else if (arg == "--verbose") {
      verbose = true;
    } else {
      return usage();
    }
  }
  if (context.source.empty() || context.out.empty()) return usage();
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  auto palette = Palette::load((context.source / "res/palette.json").string());
  if (!palette) {
    std::fprintf(stderr, "bake: %s\n", palette.error().c_str());
    return 1;
  }
  context.palette = &*palette;

  Baker baker(context, registeredStages());
  baker.setJobs(jobs);
  baker.setVerbose(verbose);
  baker.setOnly(only);
  const BakeReport report = baker.run();
  for (const std::string& error : report.errors) std::fprintf(stderr, "bake: %s\n", error.c_str());
  if (report.baked > 0 || report.removed > 0 || verbose) {
    std::fprintf(stderr, "bake: %d baked, %d up to date, %d removed\n", report.baked,
                 report.upToDate, report.removed);
  }
  return report.ok() ? 0 : 1;
}

}  // namespace

// A failed allocation or file system call ends the bake with its reason, not with an abort.
int main(int argc, char** argv) {
  try {
    return bake(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "bake: %s\n", failure.what());
    return 1;
  }
}
