#include <chrono>
#include <filesystem>

#include "Bench.h"
#include "BenchFights.h"
#include "battle/BattleLoop.h"
#include "battle/FightCore.h"
#include "tables/HeroCatalog.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

}  // namespace

// Frames a second of one battle core, and how the cost of a frame late in a fight compares
// with one early on (a route or a list that grows would show here).
HM_BENCH(battleSixAgainstSix) {
  const fs::path tablesFolder =
      fs::path(__FILE__).parent_path().parent_path().parent_path() / "languages/zh_CN/tables";
  auto tables = hm::HeroCatalog::load(tablesFolder);
  if (!tables) return;
  double early = 0;
  double late = 0;
  long frames = 0;
  double seconds = 0;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    hm::BattleSetup setup;
    setup.catalog = tables->get();
    setup.seed = seed;
    setup.config.setType(hm::BattleType::Arena);
    auto fight = hm::FightCore::create(hm::bench::sixAgainstSix(**tables, seed), setup);
    if (!fight) return;
    hm::BattleLoop loop(std::move(fight).value());
    const int limit = loop.fight().config().MAX_FRAME;
    const auto start = Clock::now();
    while (!loop.over()) {
      const auto before = Clock::now();
      loop.step();
      const double spent = std::chrono::duration<double>(Clock::now() - before).count();
      if (loop.frame() <= limit / 3) early += spent;
      if (loop.frame() > 2 * limit / 3) late += spent;
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    frames += loop.frame();
  }
  report.figure("battle_6v6_frames_per_second", frames / seconds, "frames/s");
  report.figure("battle_6v6_times_real_time", frames / seconds / 30, "x");
  report.figure("battle_6v6_late_to_early_frame_cost", early > 0 ? late / early : 0, "ratio");
}
