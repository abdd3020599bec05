// A newcomer's way through the whole content (see NewcomerCampaign): for every stage, trial,
// time door difficulty and tower floor in the order it opens, the power of the line-up that
// fought it and the share of ten seeded fights it won there; then the stages not won at all
// and the time the whole way took.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Bench.h"
#include "balance/NewcomerCampaign.h"

namespace {

constexpr int kRateFights = 10;

}  // namespace

HM_BENCH(newcomerCampaign) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("hm_bench_newcomer_" + std::to_string(::getpid()));
  hm::balance::CampaignOptions options;
  options.folder = folder;
  options.rateFights = kRateFights;
  const auto start = std::chrono::steady_clock::now();
  auto played = hm::balance::NewcomerCampaign::play(options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  if (!played) {
    std::fprintf(stderr, "newcomerCampaign: %s\n", played.error().c_str());
    return;
  }
  int notWon = 0;
  for (const hm::balance::StageReport& stage : *played) {
    const std::string name = "newcomer_" + stage.key;
    report.figure(name + "_enemy_level", stage.enemyLevel, "level");
    report.figure(name + "_power", static_cast<double>(stage.power), "power");
    report.figure(name + "_win_rate", 100 * stage.winRate(), "%");
    notWon += stage.won() ? 0 : 1;
  }
  report.figure("newcomer_stages", static_cast<double>(played->size()), "stages");
  report.figure("newcomer_stages_not_won", notWon, "stages");
  report.figure("newcomer_campaign_seconds", seconds, "s");
}
