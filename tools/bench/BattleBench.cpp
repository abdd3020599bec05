#include <chrono>
#include <filesystem>

#include "Bench.h"
#include "base/Random.h"
#include "battle/BattleLoop.h"
#include "battle/FightCore.h"
#include "battle/StandardUnit.h"
#include "tables/HeroCatalog.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Six heroes a side in one line, tough enough that the fight runs to the time limit: the
// frames measured are those of a long, crowded fight, and no presenter draws anything.
hm::BattleRecord sixAgainstSix(const hm::HeroCatalog& tables, uint64_t seed) {
  hm::Random r(seed);
  std::vector<int> pool;
  for (int id = 1; id <= 30; ++id) pool.push_back(id);
  r.shuffle(pool);
  hm::BattleRecord record;
  record.attacks.emplace_back();
  record.defences.emplace_back();
  for (int i = 0; i < 12; ++i) {
    hm::BattleUnitRecord unit =
        hm::StandardUnit::record(*tables.hero(pool[static_cast<size_t>(i)]), 40, i % 6 + 1, 5);
    unit.attributes[1] *= 40;
    (i < 6 ? record.attacks : record.defences)[0].list.push_back(std::move(unit));
  }
  record.attacks[0].list[0].x = 200;
  record.defences[0].list[0].x = 760;
  return record;
}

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
    auto fight = hm::FightCore::create(sixAgainstSix(**tables, seed), setup);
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
